/*
 * Finds a game's settings file by trying several spellings of its name, then reads it as raw bytes
 * or as setting lines. GameSettingsFile tests each candidate name as written and then against a
 * lower-case index of the folder. SettingLines goes through ReadSettingsFile, so a file that fails
 * the check on who can replace it gives no lines.
 */
#include "fsuae/GameSettings.h"

#include "core/LocalDB.h"
#include "fsuae/Folders.h"
#include "fsuae/TextRules.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>

namespace FSUAE {

namespace {

// The ending goes first, then the prefix: "np_Turrican.fs-uae" gives "Turrican".
QString BaseName(const QString& name)
{
    QString base = name;
    if (base.endsWith(QLatin1String(".fs-uae"), Qt::CaseInsensitive))
        base.chop(7);
    if (base.startsWith(QLatin1String("np_"), Qt::CaseInsensitive))
        base.remove(0, 3);
    return base;
}

QString Underscored(QString name)
{
    return name.replace(QLatin1Char(' '), QLatin1Char('_'));
}

QString Without(QString name, QLatin1String characters)
{
    for (QChar c : characters)
        name.remove(c);
    return name;
}

// The order matters, as GameSettingsFile takes the first spelling with a file. Repeats do no harm.
QStringList Candidates(const QString& name)
{
    const QString base = BaseName(name);
    const QString stripped = Without(base, QLatin1String("!'&"));
    const QString bare = Without(stripped, QLatin1String("()"));
    QString blanks = base;
    blanks.replace(QLatin1Char('_'), QLatin1Char(' '));
    // Taking "&" out of "Cats & Dogs" leaves two blanks in a row; this spelling, "Cats Dogs",
    // closes the gap.
    QString single = bare;
    single.replace(QLatin1String("  "), QLatin1String(" "));
    return {
        base, Underscored(base), blanks, stripped, Underscored(stripped), bare, Underscored(bare), single};
}

// Files written on a system that ignores letter case in names are found here by their lower-case name.
QHash<QString, QString> FilesByLowerName(const QString& folder)
{
    QHash<QString, QString> files;
    const QFileInfoList entries = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
    // Names that differ only in letter case share one key, and the later entry replaces the
    // earlier.
    for (const QFileInfo& entry : entries)
        files.insert(entry.fileName().toLower(), entry.fileName());
    return files;
}

} // namespace

QString GameSettingsFile(const QString& name, const QString& suffix)
{
    const QString folder = GameSettingsFolder();
    if (folder.isEmpty())
        return {};
    const QHash<QString, QString> files = FilesByLowerName(folder);
    for (const QString& candidate : Candidates(name)) {
        const QString fileName = candidate + suffix;
        // Tested before the name is joined to the folder, so a name with path parts is not looked
        // up.
        if (!PlainName(fileName))
            continue;
        // The spelling as written goes before the index, which keeps just one of several files
        // that differ in letter case.
        const QFileInfo exact(folder + QLatin1Char('/') + fileName);
        if (exact.exists() && !exact.isDir())
            return exact.filePath();
        const auto found = files.constFind(fileName.toLower());
        if (found != files.cend())
            return folder + QLatin1Char('/') + *found;
    }
    return {};
}

bool ReadSettingsFile(const QString& file, QByteArray& content, QString* failure)
{
    // Cleared first, so a refused file leaves no bytes of an earlier read with the caller.
    content.clear();
    const QString problem = Platform::OthersCanReplace(file, QFileInfo(file).path());
    if (problem.isEmpty())
        return LocalDB::ReadSmallFile(file, content, failure);
    if (failure)
        *failure = QFileInfo(file).fileName() + QStringLiteral(" was not read: ") + problem;
    return false;
}

QStringList SettingLines(const QString& file, QString* failure)
{
    QByteArray content;
    if (!ReadSettingsFile(file, content, failure))
        return {};
    QStringList lines;
    for (const QString& raw : Rules::SplitLines(QString::fromUtf8(content))) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(QLatin1Char('#')) || line.startsWith(QLatin1Char(';'))
            || line.startsWith(QLatin1Char('[')))
            continue;
        lines.append(line);
    }
    return lines;
}

} // namespace FSUAE
