/*
 * Finds the older installation's settings file and takes the custom setting lines out of it. The
 * choice of the file and the reading of its text share one size limit, and files passed over for
 * their size are noted when the caller gives a list. The normal form and the key of a line serve
 * the merge: equal forms mean the same line, equal keys with different forms mean a conflict.
 */
#include "import/OldSettings.h"

#include "app/App.h"
#include "core/LocalDB.h"
#include "fsuae/TextRules.h"
#include "import/Windows1252.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace Import {

namespace {

const QString kPrefix = QStringLiteral("CustomSetting:");
const QString kIniName = QStringLiteral("Pelloquin.ini");

// A file of exactly `kMaxIniBytes` is still read.
bool TooLarge(const Tree& tree, const Item& file, Refusals* refused)
{
    if (QFile(file.path).size() <= kMaxIniBytes)
        return false;
    if (refused)
        refused->append({Shown(tree.Relative(file.path)), QStringLiteral("larger than 1 MiB: not read")});
    return true;
}

bool Comment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';')) || trimmed.startsWith(QLatin1Char('#'));
}

} // namespace

std::optional<QString> ReadText(const Tree& tree, const QString& path)
{
    LAST_STEP("ImportWindow.ReadText");
    const Item item = tree.Look(path);
    if (item.kind != Kind::File)
        return std::nullopt;
    QFile file(item.path);
    if (file.size() > kMaxIniBytes || !LocalDB::OpenToRead(file))
        return std::nullopt;
    // Asks for one byte more than allowed, so a file that has grown since the size check is
    // noticed and not cut short.
    const QByteArray bytes = file.read(kMaxIniBytes + 1);
    if (bytes.size() > kMaxIniBytes || file.error() != QFileDevice::NoError)
        return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    // One invalid sequence sends all the bytes through Windows-1252, never just a part. A lone
    // byte E9 before a plain letter is such a case: invalid as UTF-8, an accented e in
    // Windows-1252.
    return utf8.hasError() ? FromWindows1252(bytes) : text;
}

QString OldIniFile(const Tree& tree, Refusals* refused)
{
    LAST_STEP("ImportWindow.OldIniFile");
    const Item root = tree.Root();
    const Item own = tree.Child(root, kIniName);
    // When this file is too large it is noted, and the search goes on among the other ".ini"
    // files.
    if (own.kind == Kind::File && !TooLarge(tree, own, refused))
        return own.path;
    QList<Item> entries;
    tree.Entries(root, {}, entries);
    for (const Item& entry : entries) {
        const QString name = QFileInfo(entry.path).fileName();
        // The size is tested last, so only real candidates are noted as too large. Leaving out
        // `kIniName` keeps that file from being noted a second time.
        if (entry.kind != Kind::File || !name.endsWith(QLatin1String(".ini"), Qt::CaseInsensitive)
            || name.compare(QLatin1String("Portable.ini"), Qt::CaseInsensitive) == 0
            || name.compare(kIniName, Qt::CaseInsensitive) == 0 || TooLarge(tree, entry, refused))
            continue;
        const std::optional<QString> text = ReadText(tree, entry.path);
        // The prefix may stand anywhere in the text, whereas `OldCustomLines` takes only lines
        // that start with it, so the chosen file can still yield none.
        if (text && text->contains(kPrefix, Qt::CaseInsensitive))
            return entry.path;
    }
    return {};
}

QStringList OldCustomLines(const Tree& tree, Refusals* refused)
{
    LAST_STEP("ImportWindow.OldCustomLines");
    const QString file = OldIniFile(tree, refused);
    if (file.isEmpty())
        return {};
    QStringList lines;
    int number = 0;
    for (const QString& line : FSUAE::Rules::SplitLines(ReadText(tree, file).value_or(QString()))) {
        // Counted before any line is skipped, so a refusal names the line's place in the file,
        // from 1.
        ++number;
        if (!line.startsWith(kPrefix, Qt::CaseInsensitive))
            continue;
        const QString setting = line.mid(kPrefix.size()).trimmed();
        if (setting.size() > kMaxLineChars) {
            if (refused)
                refused->append(
                    {Shown(tree.Relative(file)) + QStringLiteral(", line ") + QString::number(number),
                        QStringLiteral("a custom setting longer than %1 characters").arg(kMaxLineChars)});
            continue;
        }
        if (!setting.isEmpty())
            lines.append(setting);
    }
    return lines;
}

// "Floppy_Speed = Turbo" becomes "floppy_speed=Turbo". Only the first "=" divides, so the value of
// "a=b=c" is "b=c".
QString NormLine(const QString& line)
{
    LAST_STEP("ImportWindow.NormLine");
    const QString trimmed = line.trimmed();
    if (trimmed.isEmpty() || Comment(trimmed))
        return trimmed;
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (equals < 0)
        return trimmed.toLower();
    if (equals == 0)
        return QLatin1Char('=') + trimmed.mid(1).trimmed();
    return trimmed.left(equals).trimmed().toLower() + QLatin1Char('=') + trimmed.mid(equals + 1).trimmed();
}

// Trims and lowers the key just as `NormLine` does, and the two must stay alike: "A = 1" and "a=2"
// both give "a" and so meet as a conflict. A line starting with "=" has no key.
QString LineKey(const QString& line)
{
    LAST_STEP("ImportWindow.LineKey");
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (trimmed.isEmpty() || Comment(trimmed) || equals <= 0)
        return {};
    return trimmed.left(equals).trimmed().toLower();
}

} // namespace Import
