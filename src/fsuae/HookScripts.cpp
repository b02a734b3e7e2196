/*
 * Finds the user's script for a game event, decides whether the next step waits for it, and builds
 * the command that runs it. Nothing is started here; the caller gets a file path, a yes or no, and
 * a `ChildCommand`.
 */
#include "fsuae/HookScripts.h"

#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>

namespace FSUAE {

namespace {

// The order gives the numbers in script file names, so "game-closed" is 3 and its file may be
// called "3-game-closed".
const char* const kHookEvents[]
    = {"game-start", "game-started", "game-closed", "game-stopped", "game-uploaded"};

bool HookSameEvent(const QString& event, const char* name)
{
    return event.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

} // namespace

int HookNumber(const QString& event)
{
    for (int i = 0; i < 5; ++i) {
        if (HookSameEvent(event, kHookEvents[i]))
            return i + 1;
    }
    return 0;
}

QString HookFileIn(const QString& scriptsFolder, const QString& event)
{
    if (scriptsFolder.isEmpty() || !QFileInfo(scriptsFolder).isDir() || event.isEmpty())
        return {};
    QStringList names;
    // A word outside the five events has number 0 and is looked for by its plain name only.
    if (const int number = HookNumber(event); number >= 1)
        names.append(QString::number(number) + QLatin1Char('-') + event);
    names.append(event);
    const QDir folder(scriptsFolder);
    // The first file found settles the search: if it is refused, the result is empty and later
    // names are not tried. A folder with a fitting name is passed over.
    for (const QString& name : names) {
        for (const QString& ending : Platform::ScriptEndings()) {
            const QString file = folder.filePath(name + ending);
            const QFileInfo item(file);
            // A script another user could replace is never run as the person.
            if (item.exists() && !item.isDir())
                return Platform::OthersCanReplace(file, scriptsFolder).isEmpty() ? file : QString();
        }
    }
    return {};
}

QString ScriptsFolder()
{
    // Without this test an empty home would give "/Scripts" at the root of the file system.
    const QString home = Home();
    return home.isEmpty() ? QString() : home + QStringLiteral("/Scripts");
}

QString HookFile(const QString& event)
{
    return HookFileIn(ScriptsFolder(), event);
}

bool ScriptWaits(const QString& event, bool scriptOptionsOn)
{
    if (HookSameEvent(event, "game-stopped") || HookSameEvent(event, "game-uploaded"))
        return true;
    if (HookSameEvent(event, "game-closed"))
        return false;
    const QString fallback = HookSameEvent(event, "game-start") ? QStringLiteral("0") : QStringLiteral("1");
    if (!scriptOptionsOn)
        return fallback == QLatin1String("1");
    // "game-started" becomes `script_wait_game_started`. Only the exact value "1" means waiting.
    QString key = QStringLiteral("script_wait_") + event.toLower();
    key.replace(QLatin1Char('-'), QLatin1Char('_'));
    return Prefs::Read(key, fallback) == QLatin1String("1");
}

ChildCommand HookCommand(const QString& script, const HookEntry& entry, const QString& programFolder)
{
    QStringList runner = Platform::ScriptRunner(QDir::toNativeSeparators(script));
    // The runner's first entry is the program, so the list must not be empty. Its other entries
    // stay ahead of the script's four arguments.
    const QString program = runner.takeFirst();
    runner << entry.config << entry.game << entry.mode << QDir::toNativeSeparators(programFolder);
    return ChildCommand{program, runner};
}

} // namespace FSUAE
