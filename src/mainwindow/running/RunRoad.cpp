/*
 * Carries a start from the chosen game to a launched FS-UAE. StartOffline fetches the
 * configuration text and gathers its lines, RunGame goes on at once or parks the request while
 * scripts are busy, RunGameNow prepares and writes the configuration, and LaunchNow starts the
 * emulator and hands over to the watch. The waits are timers that return to the event loop, so
 * what a later step needs is kept in members such as pending, launch and launchFile. lastRunOK is
 * also true for a start that is still waiting.
 */
#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/CatalogAddress.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/ChatFont.h"
#include "fsuae/CleanUp.h"
#include "fsuae/ConfigText.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/Launch.h"
#include "fsuae/OptionLines.h"
#include "fsuae/PadVersions.h"
#include "fsuae/PathLimits.h"
#include "fsuae/RunLines.h"
#include "fsuae/Shortcuts.h"
#include "mainwindow/gamepage/ConfigSource.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/running/RunHost.h"

#include <QDir>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTimer>

#include <exception>

namespace {

// The configuration's file name without ".fs-uae"; the game's name when that names no folder of its
// own ("", "." or ".."): the game's saved-state folder is named after it.
QString RoadConfigBase(const CatGame& game)
{
    QString base = game.FileName;
    // The ending is 7 characters: "Turrican.fs-uae" becomes "Turrican".
    if (base.endsWith(QLatin1String(".fs-uae"), Qt::CaseInsensitive))
        base.chop(7);
    return FSUAE::PlainName(FSUAE::SafeName(base)) ? base : game.Name;
}

template <typename Step> void RoadTry(Step step)
{
    try {
        step();
    } catch (const std::exception&) {
        // A failed preparation step never stops the start.
    }
}

} // namespace

void RunGames::StartPressed()
{
    LAST_STEP("RunGames.StartPressed");
    if (emuBusy) {
        host.Tell(QStringLiteral("A game is still running in FS-UAE: close it first."));
        return;
    }
    StartOffline();
}

void RunGames::StartOffline()
{
    LAST_STEP("RunGames.StartOffline");
    const CatGamePtr game = host.CurrentGame();
    if (!game) {
        host.Tell(QStringLiteral("Pick a game first."));
        return;
    }
    QStringList setupLines;
    bool nobody = false;
    const bool setup = host.LocalSetupLines(setupLines, nobody);
    if (setup && nobody) {
        host.Tell(QStringLiteral("Choose a controller for at least one player first."));
        return;
    }
    // An own configuration is read from disk, so the status line does not speak of a download.
    const bool own = !game->LocalPath.isEmpty();
    host.ShowStatus((own ? QStringLiteral("Starting ") : QStringLiteral("Downloading "))
        + host.ShowName(game->Name) + QStringLiteral("..."));
    int status = 0;
    const QString text = FetchConfig(*game, status);
    // FetchConfig answers 200 for a local file too, so one test serves both sources; an empty text
    // counts as a failure even with 200.
    if (status != 200 || text.isEmpty()) {
        host.ShowStatus(
            QStringLiteral("Could not download the game's configuration %1.").arg(Net::AnswerNote(status)));
        return;
    }
    host.ConfigFetched(game, text);
    if (BlockMissing(text))
        return;
    QStringList lines = FSUAE::UserSettingLines(false);
    // State 0 is a real choice, the beginning, so the test is for 0 or more and just the resting
    // value -1 falls back to the state menu.
    lines += FSUAE::OfflineStartLines(text, Prefs::IsOn(QStringLiteral("autoswitch"), true),
        host.SelectedController(), host.SelectedMouse(),
        offlineState >= 0 ? offlineState : host.SelectedState());
    if (setup) {
        // The setup's players take every port in place of the one chosen controller.
        static const QRegularExpression portLine(QStringLiteral("^\\s*joystick_port_\\d+\\s*="));
        // This drops a line like "joystick_port_1 = ..." but keeps "joystick_port_1_mode = ...",
        // because the equals sign must follow the number. It has to come before the setup's own
        // lines are added, or those would go as well.
        lines.removeIf([](const QString& line) { return portLine.match(line).hasMatch(); });
        lines += setupLines;
    }
    // RunGame copies this into its request, so it can be cleared right after the call. An own
    // configuration leaves it null and its play is not reported as a catalogue game's.
    starting = own ? CatGamePtr() : game;
    RunGame(RoadConfigBase(*game), text, lines, host.ShowName(game->Name));
    starting.reset();
    // A start that waits for scripts also counts as made, so the setup closes then too.
    if (setup && lastRunOK)
        host.CloseLocalSetup();
}

void RunGames::StartOfflineFrom(qint64 state)
{
    offlineState = state;
    // The guard puts -1 back on each way out, including StartOffline's early returns; otherwise
    // the next ordinary start would load this state again.
    const auto restore = qScopeGuard([this] { offlineState = -1; });
    StartOffline();
}

void RunGames::RunGame(const QString& name, const QString& config, QStringList& lines, const QString& shown)
{
    LAST_STEP("RunGames.RunGame");
    const QString named = shown.isEmpty() ? name : shown;
    if (!HooksBusy()) {
        // The request's own lines stay empty here because the caller's list is passed beside it
        // and grows in place. The waiting path below stores a copy instead, since the caller's
        // list may be gone by the retry.
        RunGameNow({name, config, {}, host.Mode(), starting, named}, lines);
        return;
    }
    // One request waits: a later one takes its place, and one retry chain serves it.
    pending = {name, config, lines, host.Mode(), starting, named};
    lastRunOK = true;
    // Being busy already disables the start button while the request waits.
    SetEmulatorBusy(true);
    host.ShowStatus(
        QStringLiteral("Waiting for the last game's scripts to finish before starting FS-UAE..."));
    if (!requestWaiting) {
        requestWaiting = true;
        QTimer::singleShot(times.retryMs, this, &RunGames::RunGameWhenFree);
    }
}

void RunGames::RunGameWhenFree()
{
    LAST_STEP("RunGames.RunGameWhenFree");
    if (HooksBusy()) {
        QTimer::singleShot(times.retryMs, this, &RunGames::RunGameWhenFree);
        return;
    }
    requestWaiting = false;
    // Busy is released before the attempt, so that a refusal in RunGameNow leaves the start button
    // usable; a start that goes ahead sets it again.
    SetEmulatorBusy(false);
    QStringList lines = pending.lines;
    try {
        RunGameNow(pending, lines);
    } catch (const std::exception& failure) {
        // The person who asked for this start is no longer waiting on the call: tell them here.
        SetEmulatorBusy(false);
        const QString message
            = QStringLiteral("FS-UAE could not be started: ") + QString::fromUtf8(failure.what());
        host.ShowStatus(message);
        host.Tell(message);
    }
}

void RunGames::RunGameNow(const Request& request, QStringList& lines)
{
    LAST_STEP("RunGames.RunGameNow");
    const QString& name = request.name;
    const QString& config = request.config;
    const Page mode = request.mode;
    socialGame = name;
    const bool online = mode != Page::Play;
    if (FSUAE::Emulator().isEmpty()) {
        // Nothing is prepared and no script runs for a start that cannot happen.
        lastRunOK = false;
        const QString missing = FSUAE::MissingMessage();
        host.ShowStatus(missing);
        host.Tell(missing);
        return;
    }
    host.EnsureOptions();
    // Each step has its own RoadTry, so a failed clean-up does not skip the chat font or the
    // player file.
    RoadTry([&] { FSUAE::CleanBeforeStart(name, online); });
    RoadTry([] { FSUAE::ApplyChatFont(); });
    if (online)
        RoadTry([&] { WritePlayerFile(name, config); });
    // The lines must be complete before WriteConfig, which takes them into the file.
    AddOwnLines(name, config, lines);
    DownloadScoreFiles(name, config, online);
    QStringList unread;
    launchFileFailure.clear();
    const QString file = FSUAE::WriteConfig(name, config, lines, online, &unread, &launchFileFailure);
    // A path longer than FS-UAE keeps would end it or open another file: no start is made.
    const QString tooLong = FSUAE::ConfigPathsTooLong(file);
    if (!tooLong.isEmpty()) {
        lastRunOK = false;
        host.ShowStatus(tooLong);
        host.Tell(tooLong);
        return;
    }
    unreadNote.clear();
    for (const QString& reason : unread)
        unreadNote += QLatin1Char(' ') + reason + QLatin1Char('.');
    // These three are set before RunHook, which puts them into the script's entry.
    hookGame = name;
    hookConfig = file.isEmpty() ? QString() : QDir::toNativeSeparators(file);
    hookMode = ModeWord(mode);
    RunHook(QStringLiteral("game-start"));
    // LaunchNow may run from a timer after this request is gone, so what it needs is kept here.
    // The lines are left out because WriteConfig has already had them.
    launch = {name, config, {}, mode, request.played, request.shown};
    launchFile = file;
    // The launch is held back just for a script that exists and is one to wait for; otherwise
    // FS-UAE starts at once, beside the script if there is one.
    if (FSUAE::ScriptWaits(QStringLiteral("game-start"), ScriptOptionsOn())
        && !FSUAE::HookFile(QStringLiteral("game-start")).isEmpty()) {
        host.ShowStatus(QStringLiteral("Waiting for Scripts/1-game-start before starting FS-UAE..."));
        lastRunOK = true;
        SetEmulatorBusy(true);
        QTimer::singleShot(times.retryMs, this, &RunGames::LaunchAfterHooks);
        return;
    }
    LaunchNow();
}

void RunGames::AddOwnLines(const QString& name, const QString& config, QStringList& lines)
{
    const CatGamePtr selected = host.CurrentGame();
    const bool lower
        = Prefs::Read(QStringLiteral("screenshots_name"), QStringLiteral("game")) == QLatin1String("lower");
    // The screenshots carry the selected game's display name; the request's name serves when
    // nothing is selected.
    lines.append(FSUAE::ScreenshotPrefixLine(selected ? host.ShowName(selected->Name) : name, lower));
    FSUAE::TitleSources sources{name, {}, {}, {}};
    // The Twitch name and the tag are asked for only when a mode uses them, while the custom text
    // is read anew for each key so that the subtitle does not inherit the title's.
    for (const QString& key : {QStringLiteral("title"), QStringLiteral("sub_title")}) {
        const QString mode = Prefs::Read(key + QStringLiteral("_mode"), QString());
        if (mode == QLatin1String("twitch"))
            sources.twitch = host.TwitchName();
        else if (mode == QLatin1String("tag"))
            sources.tag = host.NameTag();
        sources.custom = Prefs::Read(key + QStringLiteral("_custom"), QString());
        const QString line = FSUAE::TitleLine(key, mode, sources);
        if (!line.isEmpty())
            lines.append(line);
    }
    // A key of the chosen controller's keyboard version wins over a shortcut: the status line says so.
    QStringList gaveWay;
    // The keys in use are read from the lines gathered so far, so the controller's lines must
    // already be among them.
    lines += FSUAE::ShortcutLines(config, FSUAE::PadVersionKeys(lines), &gaveWay);
    keysNote = gaveWay.isEmpty()
        ? QString()
        : QStringLiteral(" The controller's keyboard keys take the place of the shortcuts ")
            + gaveWay.join(QStringLiteral(", ")) + QLatin1Char('.');
    lines += FSUAE::FloppySwapLines(FSUAE::FloppyCount(config));
}

QString RunGames::ModeWord(Page mode)
{
    if (mode == Page::Play)
        return QStringLiteral("offline");
    if (mode == Page::Host)
        return QStringLiteral("host");
    // On the remaining pages any seat other than "s" is a player's.
    return host.SelectedSlot() == QLatin1String("s") ? QStringLiteral("spectator") : QStringLiteral("join");
}

void RunGames::LaunchAfterHooks()
{
    LAST_STEP("RunGames.LaunchAfterHooks");
    // A hanging script stops counting as busy at its limit, so it delays the launch but does not
    // block it for good.
    if (HooksBusy()) {
        QTimer::singleShot(times.retryMs, this, &RunGames::LaunchAfterHooks);
        return;
    }
    LaunchNow();
}

void RunGames::LaunchNow()
{
    LAST_STEP("RunGames.LaunchNow");
    // This tells the watch to run "game-started" once it sees FS-UAE running; a failed launch
    // takes it back below.
    hookStartPending = true;
    qint64 processId = 0;
    QString error = FSUAE::Launch(launchFile, &processId, &emulatorChild);
    // The general message is recognised by its text and replaced with one that names the reason
    // WriteConfig gave.
    if (error == FSUAE::ConfigNotWritten() && !launchFileFailure.isEmpty())
        error = FSUAE::ConfigNotWritten(launchFileFailure);
    lastRunOK = error.isEmpty();
    if (!lastRunOK) {
        hookStartPending = false;
        // Without a hook game the watch runs no "game-closed" or "game-stopped" script for a game
        // that never ran.
        hookGame.clear();
        launch.played.reset();
        SetEmulatorBusy(false);
        host.ShowStatus(error);
        host.Tell(error);
        return;
    }
    // GameOver takes these over for the upload after the game. They are set after a successful
    // launch only, so a failed one brings no upload of its own.
    scoreGame = launch.name;
    scoreCfg = launch.config;
    scoreMultiplayer = launch.mode != Page::Play;
    launched = Platform::ProcessHandleOf(processId);
    emit gameLaunched(launch.config, launched);
    // For 25,000,000 microseconds, 25 seconds by default, the game counts as running even if the
    // process list does not show it. Otherwise the first watch, due after 4 seconds, could declare
    // a slow start over.
    emuGraceUntil = Platform::MicrosecondClock() + times.graceUs;
    SetEmulatorBusy(true);
    // A watch that is already due, or whose pass is running, is left as it is and picks this game
    // up.
    if (!emuScheduled) {
        const bool startedScript = !FSUAE::HookFile(QStringLiteral("game-started")).isEmpty();
        ScheduleWatch(startedScript ? times.firstWatchHookMs : times.firstWatchMs);
    }
    // FollowGameStatus compares the status line with "Starting", this name and "in FS-UAE...", so
    // the wording here and there must change together.
    statusGame = launch.shown;
    host.ShowStatus(
        QStringLiteral("Starting ") + launch.shown + QStringLiteral(" in FS-UAE...") + keysNote + unreadNote);
    // The play is reported only now that FS-UAE was launched; own configurations and requests
    // without a catalogue game have nothing here.
    if (launch.played)
        host.PlayStarted(*launch.played);
    launch.played.reset();
}

void RunGames::WritePlayerFile(const QString& name, const QString&)
{
    host.WritePlayerFile(name);
}

void RunGames::DownloadScoreFiles(const QString& name, const QString& config, bool network)
{
    host.DownloadScoreFiles(name, config, network);
}

void RunGames::UploadScoreFiles(const QString& name, const QString& config, bool multiplayer)
{
    host.UploadScoreFiles(name, config, multiplayer);
}

QString RunGames::ConfigUrl(const CatGame& game) const
{
    return CatalogAddress::ConfigUrl(host.Catalogue().data(), game);
}

QString RunGames::FetchConfig(const CatGame& game, int& status) const
{
    if (!game.LocalPath.isEmpty()) {
        QByteArray content;
        // The result is put in the web's terms, 200 or 404, so that callers treat a file and a
        // download alike. kLongest is passed as the limit for the read.
        status = LocalDB::ReadFile(game.LocalPath, content, ConfigSource::kLongest) ? 200 : 404;
        return QString::fromUtf8(content);
    }
    return QString::fromUtf8(Net::Fetch(ConfigUrl(game), status));
}

QString RunGames::LocalConfigFolder()
{
    const QString folder = FSUAE::Folder();
    return folder.isEmpty() ? QString() : folder + QStringLiteral("/Configurations");
}
