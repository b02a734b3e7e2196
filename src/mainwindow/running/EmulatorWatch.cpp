#include "app/App.h"
#include "fsuae/Census.h"
#include "fsuae/Folders.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/running/RunHost.h"

#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QWidget>
#include <QtConcurrent>

#include <exception>

namespace {

// FS-UAE's run folder holds nothing (or is not there): FS-UAE is done with its files.
bool WatchRunFolderEmpty()
{
    const QString folder = FSUAE::Folder();
    if (folder.isEmpty())
        return true;
    const QString run = folder + QStringLiteral("/Cache/fs-uae-00000000");
    if (!QFileInfo(run).isDir())
        return true;
    return QDir(run).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

} // namespace

RunGames::Times RunGames::times;

RunGames::RunGames(RunHost& host, QObject* parent)
    : QObject(parent)
    , host(host)
{
    censusWorker.setMaxThreadCount(1);
    watchTimer.setSingleShot(true);
    connect(&watchTimer, &QTimer::timeout, this, &RunGames::WatchEmulator);
    connect(&census, &QFutureWatcher<FSUAE::WatchCount>::finished, this, &RunGames::WatchCounted);
    // Queued: the launch in progress sets its grace first, which the child's end then clears.
    connect(
        &emulatorChild, &FSUAE::EmulatorChild::ended, this, &RunGames::EmulatorEnded, Qt::QueuedConnection);
}

// A pass may still read a table a test put in place: it ends before anything of this goes.
RunGames::~RunGames()
{
    census.waitForFinished();
}

void RunGames::WatchIfIdle()
{
    if (!emuScheduled)
        WatchEmulator();
}

void RunGames::ScheduleWatch(int ms)
{
    emuScheduled = true;
    watchTimer.start(ms);
}

// The FS-UAE this program started as its child has ended: no grace holds the game any more, and the
// watch looks now in place of the one due.
void RunGames::EmulatorEnded(const QString& problem)
{
    LAST_STEP("RunGames.EmulatorEnded");
    if (emuBusy) {
        emuGraceUntil = 0;
        launched = {};
        ScheduleWatch(0);
    }
    if (problem.isEmpty())
        return;
    host.ShowStatus(problem.section(QLatin1Char('\n'), 0, 0));
    host.Tell(problem);
}

// The status line moves on from "starting" or "running" for the game started last, and from nothing
// else that was said since.
void RunGames::FollowGameStatus(const QString& text)
{
    const QString now = host.StatusText();
    if (!statusGame.isEmpty()
        && (now == QStringLiteral("Starting ") + statusGame + QStringLiteral(" in FS-UAE...")
            || now == statusGame + QStringLiteral(" is running in FS-UAE.")))
        host.ShowStatus(text);
}

// Whether anything of FS-UAE runs, and its core: the system's FS-UAE this program started as its
// child, or the FS-UAE folder's programs the pass found. A process list that cannot be read ends no game
// that is in its grace or whose program still runs.
bool RunGames::CensusRunning(const FSUAE::WatchCount& found, bool& core)
{
    const bool child = emulatorChild.Running();
    core = child;
    if (!found.readable)
        return child || Platform::MicrosecondClock() < emuGraceUntil
            || (launched.id != 0 && Platform::ProcessRunning(launched));
    if (found.programs <= 0)
        return child;
    core = child || found.cores > 0;
    return true;
}

// The process list is read away from the window's thread: on a busy computer one pass takes seconds.
void RunGames::WatchEmulator()
{
    LAST_STEP("RunGames.WatchEmulator");
    emuScheduled = true;
    if (watchPass) {
        watchAgain = true;
        return;
    }
    watchPass = true;
    watchAgain = false;
    const QStringList places = FSUAE::EmulatorPlaces();
    const QStringList cores = FSUAE::CorePlaces();
    census.setFuture(
        QtConcurrent::run(&censusWorker, [places, cores] { return FSUAE::CountForWatch(places, cores); }));
}

void RunGames::WatchCounted()
{
    LAST_STEP("RunGames.WatchCounted");
    watchPass = false;
    if (watchAgain) {
        WatchEmulator();
        return;
    }
    emuScheduled = false;
    bool core = false;
    bool running = CensusRunning(census.result(), core);
    if (core)
        emuCoreSeen = true;
    if (emuCoreSeen && !core) {
        emuCoreSeen = false;
        emit coreEnded();
        if (!hookGame.isEmpty())
            RunHook(QStringLiteral("game-closed"));
    }
    if (running && hookStartPending) {
        hookStartPending = false;
        FollowGameStatus(statusGame + QStringLiteral(" is running in FS-UAE."));
        RunHook(QStringLiteral("game-started"));
    }
    if (!running && Platform::MicrosecondClock() < emuGraceUntil)
        running = true;
    SetEmulatorBusy(running);
    if (running) {
        ScheduleWatch(hookStartPending || emuCoreSeen ? times.watchFastMs : times.watchSlowMs);
        return;
    }
    GameOver();
}

void RunGames::GameOver()
{
    emuGraceUntil = 0;
    launched = {};
    FollowGameStatus(QStringLiteral("FS-UAE has closed ") + statusGame + QLatin1Char('.'));
    statusGame.clear();
    emit gameEnded();
    if (!hookGame.isEmpty()) {
        hookStartPending = false;
        RunHook(QStringLiteral("game-stopped"));
        hookGame.clear();
    }
    if (scoreGame.isEmpty())
        return;
    afterGameName = scoreGame;
    afterGameCfg = scoreCfg;
    afterGameMulti = scoreMultiplayer;
    afterGameHook = scoreGame;
    scoreGame.clear();
    if (host.IsStreamerClient() || !FSUAE::HookFile(QStringLiteral("game-uploaded")).isEmpty()) {
        afterGamePending = true;
        afterGameUntil = Platform::MicrosecondClock() + times.afterGameLimitUs;
        QTimer::singleShot(times.afterGameMs, this, &RunGames::AfterGameTick);
    }
}

void RunGames::SetEmulatorBusy(bool busy)
{
    if (emuBusy == busy)
        return;
    emuBusy = busy;
    if (QWidget* start = host.StartButton()) {
        start->setEnabled(!busy);
        start->setToolTip(busy
                ? QStringLiteral(
                    "FS-UAE is running a game started from Pelloquin: close it to start another one")
                : QString());
    }
    emit busyChanged(busy);
    SyncStopButton();
}

void RunGames::AfterGameTick()
{
    LAST_STEP("RunGames.AfterGameTick");
    if (!WatchRunFolderEmpty() && Platform::MicrosecondClock() < afterGameUntil) {
        host.ShowStatus(QStringLiteral("Waiting for FS-UAE to finish with its files..."));
        QTimer::singleShot(times.afterGameMs, this, &RunGames::AfterGameTick);
        return;
    }
    QTimer::singleShot(times.uploadMs, this, &RunGames::AfterGameUpload);
}

void RunGames::AfterGameUpload()
{
    LAST_STEP("RunGames.AfterGameUpload");
    try {
        UploadScoreFiles(afterGameName, afterGameCfg, afterGameMulti);
    } catch (const std::exception&) {
        // A failed upload never holds back the script or the next game.
    }
    const QString kept = hookGame;
    hookGame = afterGameHook;
    RunHook(QStringLiteral("game-uploaded"));
    hookGame = kept;
    afterGamePending = false;
}
