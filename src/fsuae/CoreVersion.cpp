/*
 * Finds the installed core's version text and compares it number by number. CoreVersion asks for
 * Plugin.ini first and turns to Info.plist only when SystemFile gives no path for it.
 * VersionAtLeast splits the text at its dots, and ButtonTwoTarget picks a button name from the
 * answer. An unknown version is empty text, which fails every comparison.
 */
#include "fsuae/CoreVersion.h"

#include "core/LocalDB.h"
#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"

namespace FSUAE {

namespace {

QString FromPluginIni(const QString& text)
{
    for (const QString& raw : Rules::SplitLines(text)) {
        const QString line = raw.trimmed();
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        // The first line that fits decides: "Version = 3.2.35" gives "3.2.35".
        if (line.startsWith(QLatin1String("version"), Qt::CaseInsensitive) && equals >= 0)
            return line.mid(equals + 1).trimmed();
    }
    return {};
}

QString FromInfoPlist(const QString& text)
{
    // Both tags are searched for from the key on, so the strings of earlier entries are passed
    // over.
    const qsizetype key = text.indexOf(QLatin1String("CFBundleShortVersionString"), 0, Qt::CaseInsensitive);
    if (key < 0)
        return {};
    const QLatin1String open("<string>");
    const qsizetype start = text.indexOf(open, key, Qt::CaseInsensitive);
    const qsizetype end = text.indexOf(QLatin1String("</string>"), key, Qt::CaseInsensitive);
    // A missing closing tag gives -1, which is below any found start, so this test covers it too.
    if (start < 0 || end < start)
        return {};
    return text.mid(start + open.size(), end - start - open.size()).trimmed();
}

QString ReadText(const QString& file, bool& read)
{
    QByteArray content;
    read = LocalDB::ReadSmallFile(file, content);
    return QString::fromUtf8(content);
}

} // namespace

QString CoreVersion()
{
    bool read = false;
    const QString plugin = SystemFile({QStringLiteral("FS-UAE"), QStringLiteral("Plugin.ini")});
    if (!plugin.isEmpty()) {
        const QString text = ReadText(plugin, read);
        // A Plugin.ini that is there but cannot be read ends the search; Info.plist is not tried.
        return read ? FromPluginIni(text) : QString();
    }
    const QString plist = SystemFile(
        {QStringLiteral("FS-UAE.app"), QStringLiteral("Contents"), QStringLiteral("Info.plist")});
    if (plist.isEmpty())
        return {};
    const QString text = ReadText(plist, read);
    return read ? FromInfoPlist(text) : QString();
}

bool VersionAtLeast(qint64 major, qint64 minor, qint64 patch)
{
    const QString version = CoreVersion();
    if (version.isEmpty())
        return false;
    // Parts the text lacks stay 0: "3.2" counts as 3.2.0 and so is below 3.2.35.
    qint64 numbers[3] = {0, 0, 0};
    const QStringList parts = version.split(QLatin1Char('.'));
    for (qsizetype i = 0; i < parts.size() && i < 3; ++i)
        numbers[i] = Rules::LeadingDigits(parts[i]);
    // The first number that differs settles it: 4.0.0 passes for 3.2.35 because 4 > 3, and its 0.0
    // is never compared.
    if (numbers[0] != major)
        return numbers[0] > major;
    if (numbers[1] != minor)
        return numbers[1] > minor;
    return numbers[2] >= patch;
}

QString ButtonTwoTarget()
{
    return VersionAtLeast(3, 2, 35) ? QStringLiteral("east_button") : QStringLiteral("west_button");
}

} // namespace FSUAE
