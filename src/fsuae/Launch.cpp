#include "fsuae/Launch.h"

#include "core/Prefs.h"
#include "fsuae/DownloadMarks.h"
#include "fsuae/EmptyFolder.h"
#include "fsuae/Folders.h"
#include "platform/platform.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

namespace FSUAE {

namespace {

const QString kRunFolder = QStringLiteral("Cache/fs-uae-00000000");

const QString kCannotStart = QStringLiteral("FS-UAE Launcher could not be started: ");
const QString kSystemCannotStart = QStringLiteral("FS-UAE could not be started: ");

// The run folder's path below the program folder, "/" between the levels; "" when it does not lie
// inside the program folder.
QString BelowProgramFolder(const QString& runFolder)
{
    const QString home = AppHome();
    if (home.isEmpty())
        return {};
    const QString base = QDir::toNativeSeparators(QDir::cleanPath(home));
    const QString run = QDir::toNativeSeparators(QDir::cleanPath(runFolder));
    const QChar separator = QDir::separator();
    const QString prefix = base.endsWith(separator) ? base : base + separator;
    if (!run.startsWith(prefix, Platform::FileNameCase()))
        return {};
    QString relative = run.mid(prefix.size());
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return relative;
}

// Creates the run folder and names it in `FS_GAMESYS_RUN_DIR`: for FS-UAE's launcher relative to the
// program folder, which then becomes its working folder, when the run folder lies inside it; else by
// its full path. A folder that cannot be made leaves the variable as this program has it.
void PrepareRunFolder(ChildCommand& command, bool ownLauncher)
{
    const QString folder = Folder();
    if (folder.isEmpty())
        return;
    const QString run = folder + QLatin1Char('/') + kRunFolder;
    if (!QDir().mkpath(run) || !QFileInfo(run).isDir())
        return;
    QString value = QDir::toNativeSeparators(run);
    const QString relative = ownLauncher ? BelowProgramFolder(run) : QString();
    if (!relative.isEmpty() && WorkIn(command, AppHome()))
        value = relative;
    command.environment.insert(QStringLiteral("FS_GAMESYS_RUN_DIR"), value);
}

QString StartDetached(const ChildCommand& command, qint64* processId = nullptr)
{
    QProcess process;
    command.ApplyTo(process);
    if (!process.startDetached(processId))
        return kCannotStart + process.errorString();
    return {};
}

} // namespace

QString Launch(const QString& configFile, qint64* processId, EmulatorChild* child)
{
    const QString launcher = Emulator();
    if (launcher.isEmpty())
        return MissingMessage();
    if (configFile.isEmpty() || !QFileInfo::exists(configFile))
        return ConfigNotWritten();
    ClearBlocks(false);
    ChildCommand command{launcher, {QDir::toNativeSeparators(QFileInfo(configFile).absoluteFilePath())}};
    const bool ownLauncher = launcher == Launcher();
    PrepareRunFolder(command, ownLauncher);
    ApplySdlEnv(command.environment);
    if (ownLauncher)
        return StartDetached(command, processId);
    // FS-UAE looks for a relative file name in its working folder first, before the media folders:
    // neither this program's folder nor the configuration's, so that a game's names find nothing there.
    QString tried;
    if (!WorkIn(command, EmptyWorkFolder(&tried)))
        return kSystemCannotStart
            + QStringLiteral("its working folder %1 could not be made empty.").arg(tried);
    if (child)
        return child->Start(command, processId);
    return StartDetached(command, processId);
}

QString ConfigNotWritten(const QString& why)
{
    const QString said = QStringLiteral("The game's configuration could not be written");
    return why.isEmpty() ? said + QLatin1Char('.') : said + QStringLiteral(": ") + why + QLatin1Char('.');
}

QString OpenLauncher()
{
    const QString launcher = Launcher();
    if (!launcher.isEmpty())
        return StartDetached(ChildCommand{launcher, {}});
    const QString system = SystemEmulator();
    if (system.isEmpty())
        return MissingMessage();
    return QStringLiteral("Games run with FS-UAE installed on this computer: ")
        + QDir::toNativeSeparators(system)
        + QStringLiteral(
            ". It has no launcher window; choose an FS-UAE folder that holds FS-UAE's launcher on "
            "the Options tab to open one.");
}

void ApplySdlEnv(QProcessEnvironment& environment)
{
    const auto flag = [](const char* key) {
        return Prefs::IsOn(QLatin1String(key), true) ? QStringLiteral("1") : QStringLiteral("0");
    };
    environment.insert(QStringLiteral("SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS"), flag("sdl_background"));
    environment.insert(QStringLiteral("SDL_XINPUT_ENABLED"), flag("sdl_xinput"));
}

bool WorkIn(ChildCommand& command, const QString& folder)
{
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        return false;
    command.workingFolder = folder;
    return true;
}

} // namespace FSUAE
