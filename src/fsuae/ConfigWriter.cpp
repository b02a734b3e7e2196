#include "fsuae/ConfigWriter.h"

#include "core/LocalDB.h"
#include "fsuae/BootRom.h"
#include "fsuae/ConfigText.h"
#include "fsuae/CustomSettings.h"
#include "fsuae/Folders.h"
#include "fsuae/GameSettings.h"
#include "fsuae/PadVersions.h"
#include "fsuae/TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace FSUAE {

namespace {

const QLatin1String kEnding(".fs-uae");

struct Suffix {
    QLatin1String text;
    bool online;
    QLatin1String longerForm; // passed over when the game has a file with this suffix
};

const Suffix kSuffixes[] = {
    {QLatin1String(".local"), false, QLatin1String()},
    {QLatin1String(".loc"), false, QLatin1String(".local")},
    {QLatin1String(".netplay"), true, QLatin1String()},
    {QLatin1String(".net"), true, QLatin1String(".netplay")},
};

class Text {
public:
    // Every line below the game's own text is added here. A line that holds a line break would
    // add lines of its own, so it is left out whole.
    void Line(const QString& line)
    {
        if (Rules::BreaksLine(line))
            return;
        text += line;
        text += Rules::kCrLf;
    }
    void Lines(const QStringList& lines)
    {
        for (const QString& line : lines)
            Line(line);
    }
    void Section(const QString& head, const QStringList& lines)
    {
        Line(QString());
        Line(head);
        Lines(lines);
    }
    QString text;
};

bool IsOwnLaunchFolder(const QString& folder)
{
    const QString own = QFileInfo(LocalDB::DataFolder() + QStringLiteral("/Launch")).canonicalFilePath();
    return !own.isEmpty() && QFileInfo(folder).canonicalFilePath() == own;
}

// Only the program's own folder is cleared: in a shared temporary folder, other programs' files stay.
void ClearEarlier(const QString& folder, const QString& keep)
{
    if (!IsOwnLaunchFolder(folder))
        return;
    const QDir dir(folder);
    const QFileInfoList entries
        = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString fileName = entry.fileName();
        if (fileName.endsWith(kEnding, Qt::CaseInsensitive)
            && fileName.compare(keep, Qt::CaseInsensitive) != 0)
            QFile::remove(entry.filePath());
    }
}

// FS-UAE names the game's saved-state folder after the file: a name that leaves no folder of its own
// ("", ".", "..") is refused, and so is one the file system would cut short.
bool NamesOwnFolder(const QString& base)
{
    return !base.isEmpty() && base != QLatin1String(".") && base != QLatin1String("..")
        && !base.contains(QChar(0));
}

QStringList CallerLines(const QString& text, const QStringList& lines)
{
    QStringList kept;
    for (const QString& line : ResolvePadVersions(lines)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (equals > 0) {
            const QString key = line.left(equals).trimmed().toLower();
            if (GameDecides(key) && ConfigHasKey(text, key))
                continue;
        }
        kept.append(line);
    }
    return kept;
}

// The lines of a settings file; the reason it was not read, when it was not, goes into `unread`.
QStringList ReadSettingLines(const QString& file, QStringList& unread)
{
    QString failure;
    const QStringList lines = SettingLines(file, &failure);
    if (!failure.isEmpty())
        unread.append(failure);
    return lines;
}

void AddGameSettings(Text& out, const QString& name, bool online, QStringList& unread)
{
    const auto block = [&](const QString& suffix, bool cut) {
        const QString file = GameSettingsFile(name, suffix);
        if (file.isEmpty())
            return;
        const QStringList lines = ReadSettingLines(file, unread);
        out.Section(
            QStringLiteral("# --- Game-Settings/") + QFileInfo(file).fileName() + QStringLiteral(" ---"),
            cut ? OnlineLines(lines) : lines);
    };
    block(QStringLiteral(".ini"), false);
    for (const Suffix& suffix : kSuffixes) {
        if (suffix.online != online)
            continue;
        if (!suffix.longerForm.isEmpty() && !GameSettingsFile(name, suffix.longerForm).isEmpty())
            continue;
        block(suffix.text, online);
    }
}

// An online start's text is a game server's: a line of it that could not reach FS-UAE as it stands is
// left out whole, by the rule its rewrite keeps to.
QString GameText(const QString& text, bool online)
{
    QStringList lines = Rules::SplitLines(text);
    if (online)
        lines.removeIf([](const QString& line) { return !Rules::ServerLine(line); });
    return lines.join(Rules::kCrLf);
}

QString Compose(
    const QString& name, const QString& text, const QStringList& lines, bool online, QStringList& unread)
{
    Text out;
    out.text = GameText(text, online);
    out.Line(QString());
    // The system's FS-UAE reads its controller mappings and keyboards from the FS-UAE folder too.
    if (!SystemEmulator().isEmpty() && !Folder().isEmpty())
        out.Line(QStringLiteral("base_dir = ") + QDir::toNativeSeparators(Folder()));
    out.Lines(CallerLines(text, lines));
    const QStringList custom = CustomLines();
    if (!custom.isEmpty())
        out.Section(QStringLiteral("# --- custom settings (Options > Custom settings) ---"), custom);
    const QString modeFile = LocalDB::DataFolder() + QStringLiteral("/custom-settings.")
        + (online ? QStringLiteral("netplay") : QStringLiteral("local"));
    if (QFileInfo::exists(modeFile)) {
        const QStringList modeLines = ReadSettingLines(modeFile, unread);
        out.Section(QStringLiteral("# --- custom settings for playing ")
                + (online ? QStringLiteral("online") : QStringLiteral("alone"))
                + QStringLiteral(" (Options > Custom settings) ---"),
            online ? OnlineLines(modeLines) : modeLines);
    }
    AddGameSettings(out, name, online, unread);
    // Last, so that nothing before it, and nothing a saved state holds, turns UAE's boot ROM on where the
    // game does not need it: there it would let the state's Amiga programs reach this computer's files.
    // Where the game needs it, the start keeps to a state folder no network state reaches.
    if (online) {
        out.Line(BootRomMapped(out.text) ? QStringLiteral("state_dir_name = ") + BootRomStateFolderName(name)
                                         : QString(kBootRomOffLine));
    }
    return out.text;
}

} // namespace

QString ComposeConfig(
    const QString& name, const QString& text, const QStringList& lines, bool online, QStringList* unread)
{
    QStringList left;
    const QString composed = Compose(name, text, lines, online, left);
    if (unread)
        *unread = left;
    return composed;
}

QString WriteConfig(const QString& name, const QString& text, const QStringList& lines, bool online,
    QStringList* unread, QString* failure)
{
    const auto fail = [failure](const QString& reason) {
        if (failure)
            *failure = reason;
        return QString();
    };
    const QString base = StatePrefix(online) + SafeName(name);
    if (!NamesOwnFolder(base))
        return fail(QStringLiteral("the game's name \"%1\" makes no file name").arg(name));
    const QString folder = LocalDB::TempFolder();
    if (folder.isEmpty())
        return fail(QStringLiteral("there is no folder of your own for it"));
    const QString fileName = base + kEnding;
    const QString target = folder + QLatin1Char('/') + fileName;
    ClearEarlier(folder, fileName);
    const QByteArray content = ComposeConfig(name, text, lines, online, unread).toUtf8();

    // A dangling link counts as an earlier file too: it is removed, never written through.
    const QFileInfo existing(target);
    if ((existing.exists() || existing.isSymLink()) && !QFile::remove(target))
        return fail(QDir::toNativeSeparators(target) + QStringLiteral(" could not be replaced"));
    QFile out(target);
    // Holds the game password of online starts: for this user's eyes only.
    if (!out.open(
            QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return fail(QDir::toNativeSeparators(target) + QStringLiteral(": ") + out.errorString());
    if (out.write(content) == content.size() && out.flush()) {
        out.close();
        if (out.error() == QFileDevice::NoError)
            return QFileInfo(target).absoluteFilePath();
    }
    // A cut configuration is no game's: none is left for anything to start.
    out.close();
    QFile::remove(target);
    return fail(QDir::toNativeSeparators(target)
        + QStringLiteral(" could not be written whole (%1); is the disk full?").arg(out.errorString()));
}

QString StatePrefix(bool online)
{
    return online ? QStringLiteral("np_") : QString();
}

QString BootRomStateFolderName(const QString& name)
{
    return StatePrefix(true) + SafeName(name) + QStringLiteral(" boot ROM");
}

QString SafeName(const QString& name)
{
    QString safe = name;
    safe.replace(QLatin1Char(' '), QLatin1Char('_'));
    safe.replace(QLatin1Char('/'), QLatin1Char('_'));
    safe.replace(QLatin1Char('\\'), QLatin1Char('_'));
    return safe;
}

bool GameDecides(const QString& key)
{
    return Rules::EqualsAny(key,
        {QLatin1String("low_resolution"), QLatin1String("line_doubling"), QLatin1String("texture_filter"),
            QLatin1String("shader"), QLatin1String("zoom")});
}

} // namespace FSUAE
