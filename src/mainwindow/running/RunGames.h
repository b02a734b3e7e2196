#pragma once

// Running games: the road from a start request to a running FS-UAE and back. A request's
// configuration is cleaned for, completed with the program's own lines, written and launched; the
// user's hook scripts run at the game's five moments; a watch follows FS-UAE in the process list
// until it has ended, keeping the window busy meanwhile; the stop button and the stop command end
// FS-UAE at once. Also the start guards and the user's own configurations.
// User-interface thread only; every wait is a delayed call that posts itself again. The watch reads the
// process list on a worker and goes on with its result here; going away waits for a pass under way.

#include "fsuae/Census.h"
#include "fsuae/EmulatorChild.h"
#include "fsuae/HookScripts.h"
#include "mainwindow/running/OwnConfigs.h"
#include "mainwindow/shell/Page.h"
#include "platform/platform.h"

#include <QFutureWatcher>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QThreadPool>
#include <QTimer>

class QPainter;
class QWidget;
class RunHost;

class RunGames : public QObject {
    Q_OBJECT
public:
    // Every wait of the road, the watch and the scripts; tests shorten them and put `Times{}` back.
    struct Times {
        int retryMs = 300; // a start waiting for scripts looks again
        int firstWatchMs = 4'000; // the first watch after a launch
        int firstWatchHookMs = 1'000; // ... when a "game-started" script is there
        int watchFastMs = 500; // while FS-UAE is due or the core runs
        int watchSlowMs = 3'000;
        // A launch counts as running this long, seen or not; the end of an FS-UAE started as this
        // program's child cuts it short.
        double graceUs = 25'000'000;
        int afterGameMs = 500; // the wait for FS-UAE to finish with its files
        double afterGameLimitUs = 90'000'000;
        int uploadMs = 1'000;
        int stopWatchMs = 1'000; // the watch after a stop
        int hookPollMs = 500; // a waited script is looked at this often
        double hookLimitUs = 900'000'000; // and waited for at most this long
        int dbCheckAfterGameMs = 8'000;
    };
    static Times times;

    explicit RunGames(RunHost& host, QObject* parent = nullptr);
    ~RunGames() override;

    // The start button of the Play page: refused while a game runs, else StartOffline.
    void StartPressed();
    // Plays the selected game on this computer.
    void StartOffline();
    // The same from the given saved state (0: the beginning) in place of the state menu's choice.
    void StartOfflineFrom(qint64 state);
    // A start request: the configuration name, the game's text and the lines after it, for the page
    // shown, and the game's display name for the status line (empty: the configuration name). The lines
    // grow by the road's own. LastRunOK tells whether FS-UAE was launched or the start waits for
    // scripts.
    void RunGame(const QString& name, const QString& config, QStringList& lines, const QString& shown = {});
    bool LastRunOK() const { return lastRunOK; }

    // A game's configuration text: an own configuration read from its file (status 200, or 404 when it
    // cannot be read), else downloaded (the server's status, 0 without an answer).
    QString ConfigUrl(const CatGame& game) const;
    QString FetchConfig(const CatGame& game, int& status) const;
    // `Configurations` in the FS-UAE folder, whether it exists or not; none without an FS-UAE folder.
    static QString LocalConfigFolder();

    // FS-UAE runs a game started here, or a start is under way.
    bool EmuBusy() const { return emuBusy; }
    // The name of the game last started, which friends see while it runs.
    const QString& SocialGame() const { return socialGame; }
    // The watch has seen FS-UAE's core run since it last announced the core's end.
    bool CoreSeen() const { return emuCoreSeen; }
    // One tick of the watch (its result comes later); and the watch now unless one is already due.
    void WatchEmulator();
    void WatchIfIdle();

    // Scripts queued, a waited script running (less than its limit), or the after-game work pending.
    bool HooksBusy() const;
    bool ScriptOptionsOn();
    // The "Hide scripts" check box: the scripts run without their windows from now on, or with them.
    void SetScriptsHidden(bool hidden);
    // Queues the event's script; false when there is none.
    bool RunHook(const QString& event);

    // Asks, then ends FS-UAE (or the netplay server on this computer) and reports the outcome.
    void StopPrograms(bool server);
    // The stop button lies over the start button while a game runs, on every page but Options.
    void SyncStopButton();
    void PaintStop(QWidget* button, QPainter& g);
    bool StopDown(QWidget* button);
    void StopUp(QWidget* button, int x, int y);
    void StopExit(QWidget* button);

    // The start guards: each answers true after telling the person why the action stops.
    bool IsAdultGame(const CatGame* game) const;
    bool BlockAdultBroadcast(const CatGame* game);
    bool BlockMissing(const QString& configText);
    bool BlockMissingGame(const CatGame* game);
    bool LocalOnlyRefused(const CatGame* game);

    // The own configurations found by the last scan, and when it ended (microsecond clock).
    void ScanLocalGames();
    const QList<CatGamePtr>& LocalGames() const { return localGames; }
    double LocalScanned() const { return localScanned; }
    void SetBusyForTest(bool busy) { emuBusy = busy; }
    void SetLocalGamesForTest(const QList<CatGamePtr>& games) { localGames = games; }

signals:
    void busyChanged(bool busy);
    // FS-UAE was launched for the game with this configuration text (the game's own); the program it
    // launched.
    void gameLaunched(const QString& config, const Platform::ProcessHandle& launched);
    // The emulator core seen running has ended.
    void coreEnded();
    // Nothing of FS-UAE runs any more after a game.
    void gameEnded();

private:
    struct Request {
        QString name;
        QString config;
        QStringList lines;
        Page mode = Page::Play;
        CatGamePtr played; // a catalogue game whose play is counted once FS-UAE runs it
        QString shown; // the name the status line gives the game
    };

    void RunGameWhenFree();
    void RunGameNow(const Request& request, QStringList& lines);
    void WritePlayerFile(const QString& name, const QString& config);
    void DownloadScoreFiles(const QString& name, const QString& config, bool network);
    void UploadScoreFiles(const QString& name, const QString& config, bool multiplayer);
    void AddOwnLines(const QString& name, const QString& config, QStringList& lines);
    QString ModeWord(Page mode);
    void LaunchAfterHooks();
    void LaunchNow();
    void SetEmulatorBusy(bool busy);
    void ScheduleWatch(int ms);
    void EmulatorEnded(const QString& problem);
    void FollowGameStatus(const QString& text);
    void WatchCounted();
    bool CensusRunning(const FSUAE::WatchCount& found, bool& core);
    void GameOver();
    void AfterGameTick();
    void AfterGameUpload();
    void HookPump(bool now);
    void HookPumpLater();
    bool StartScript(const FSUAE::HookEntry& entry);
    void StopFinished(bool server, const FSUAE::CensusCount& count);
    void ShowMissing(const QStringList& missing);

    RunHost& host;

    bool lastRunOK = false;
    CatGamePtr starting; // the catalogue game StartOffline hands to the road
    qint64 offlineState = -1; // the state StartOfflineFrom asks for; -1: the state menu's
    bool requestWaiting = false;
    Request pending;
    Request launch;
    QString launchFile;
    QString launchFileFailure; // why no configuration was written; empty when one was

    bool emuBusy = false;
    bool emuScheduled = false; // a watch is due or its pass runs
    bool watchPass = false; // the watch's pass runs on its worker
    bool watchAgain = false; // a watch was asked for while the pass ran: its result is already old
    QTimer watchTimer;
    QThreadPool censusWorker; // its own: the shared pool may be busy loading a catalogue
    QFutureWatcher<FSUAE::WatchCount> census;
    bool emuCoreSeen = false;
    double emuGraceUntil = 0;
    Platform::ProcessHandle launched; // the program the last launch started
    FSUAE::EmulatorChild emulatorChild; // the system's FS-UAE, when the last launch started it
    QString statusGame; // the game the status line says is starting or running
    QString keysNote; // the shortcuts whose keys the chosen controller's keyboard version takes
    QString unreadNote; // the settings files the configuration left out, and why
    bool hookStartPending = false;
    QString scoreGame;
    QString scoreCfg;
    bool scoreMultiplayer = false;
    bool afterGamePending = false;
    double afterGameUntil = 0;
    QString afterGameName;
    QString afterGameCfg;
    bool afterGameMulti = false;
    QString afterGameHook;

    QList<FSUAE::HookEntry> hookQueue;
    Platform::ProcessHandle hookShell; // the waited script running now; id 0 when none
    double hookStartedAt = 0;
    bool hookPumpScheduled = false;
    QString hookGame;
    QString socialGame;
    QString hookConfig;
    QString hookMode;

    bool stopPressed = false;

    OwnConfigs own;
    QList<CatGamePtr> localGames;
    double localScanned = 0;
};
