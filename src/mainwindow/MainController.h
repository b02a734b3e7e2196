#pragma once

// The one object that holds the main window's whole state and behaviour. Each subsystem's
// operations are defined in the .cpp files of its own folder; its state is grouped here under one
// comment line per subsystem.

#include "catalogue/CatalogLoader.h"
#include "catalogue/DbDownloader.h"

#include <QFutureWatcher>
#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QTimer>
#include <QVariant>

#include <memory>
#include <optional>

class AmigaCheck;
class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QWidget;

namespace SQLite {
class Database;
}

class MainController : public QObject, public DbDownloadOwner {
    Q_OBJECT
public:
    MainController();
    ~MainController() override;

    // Delays of the start-up chain and the background jobs, in milliseconds; tests shorten them.
    struct Times {
        int startUp = 50;
        int chainStep = 30;
        int recheckControllers = 20;
        int splashTimeout = 10'000;
        int splashRetry = 5'000;
        int finishSplash2 = 30;
        int hideSplash = 500;
        int buildOptionsIdle = 2'500;
        int reminders = 9'000;
        int refreshSessions = 150;
        int fetchStats = 1'500;
        int closeLobbies = 4'000;
        int autoUpdateCheck = 5'000;
        int startupTwitch = 800;
        int streamerAutoStart = 6'000;
        int padTick = 500;
        int periodicCheck = 1'800'000;
        int refusedCheck = 180'000;
        // Longer than the download's own time-out, so that a slow download can finish.
        int dbWatchdog = 185'000;
        int dbDownloadSeconds = 180;
        int pendingAnswer = 300;
        int newThumbs = 20'000;
    };
    static Times times;

    // The display name of the maker's web service in messages.
    static const QString ServiceName;

    // Application shell: construction, window events, start-up chain, splash end.
    void Constructor(QMainWindow* window);
    bool DarkUI();
    void LinuxTheme();
    void LinuxDesktopEntry();
    void OnMenuBarSelected();
    void EnableAll(QMenu* menu);
    void OnWindowActivated();
    void OpenLauncherNow();
    void OnLauncherPressed();
    void WriteInstanceWindow();
    void StartUp();
    void StartUp2();
    void StartUp2b();
    void StartUp3();
    void StartupReminders();
    void SplashTimeout();
    void FinishSplash();
    void FinishSplash2();
    void HideSplash();
    void PreloadOtherTab();
    void ListDirtyAll();
    void StartMark(const QString& label);
    void StartMarkAt(const QString& label, double at);
    void WriteStartTimes();
    void BringToFront();
    void AlertUser();

    QMainWindow* Win = nullptr;
    int Mode = 0;
    bool Busy = false;
    QSharedPointer<Catalog> Cat;
    int LastCatMode = 0;
    bool SkipAutoRefresh = false;
    int SortCol = 0;
    bool SortDesc = false;
    bool Ready = false;
    bool LayoutUnlocked = false;
    double ControllersCheckedAt = 0;
    bool SplashWaiting = false;
    double SplashFrac = -1.0;
    QString SplashText;
    QStringList StartTimes;
    double StartT0 = 0;
    double StartTLast = 0;
    bool StartTimesDone = false;

    // Catalogue loading and the catalogue check.
    void LoadCatalog(int mode, const QString& file = {});
    void CatalogLoaded();
    void CatalogContinue();
    void CheckForNewDatabase();
    void PeriodicDbCheck();
    bool DbCheckNow();
    void DbCheckAfterGame();
    void DbWatchdog(qint64 check);
    void DatabaseDownloaded(int status, const QString& file) override;
    void DatabaseDownloadedLater();
    void DatabaseDownloadedNow(int status, const QString& file);
    void DatabaseDownloadFailed(const QString& message) override;
    void OfflineMessage(const QString& reason);
    QString DatabaseAddress() const;

    std::unique_ptr<SQLite::Database> DB;
    CatalogLoadResult CatalogNew;
    QString CatalogError;
    bool CatalogLoading = false;
    qint64 CatalogNext = 0;
    QString CatalogFile; // a downloaded catalogue being loaded before it replaces the local one
    QFutureWatcher<CatalogLoadResult>* CatalogThread = nullptr;
    std::shared_ptr<DbDownloader> Downloader;
    qint64 DbLastAt = 0;
    qint64 DbAsked = 0;
    qint64 DbAnswered = 0;
    qint64 DbRetried = 0;
    bool DbQuiet = false;
    qint64 PendingDbStatus = 0;
    QString PendingDbFile;

    // Main window, pages and view state.
    void BuildUI();
    void OnWinClosing();
    void ConfigureLists();
    int SavedViewIndex();
    void ApplyView();
    void LoadSavedFilters();
    void SaveModeState(int page);
    void RestoreModeState(int page);
    void RemapModeStates();
    void SetMode(int page);
    void RefreshListChrome();
    void FreezeDrawing(bool on);
    void SplashStep(double fraction, const QString& caption);
    void BuildOptionsIdle();
    void ShowStatus(const QString& text);
    QString StatusText() const;

    QPointer<QLabel> StatusLabel;
    QPointer<QWidget> Splash;
    QPointer<QWidget> SearchBox;
    QPointer<QComboBox> ViewMenu;
    QPointer<AmigaCheck> StreamCheck;
    QPointer<QWidget> TabBar;
    QPointer<QWidget> LogoCanvas;
    QHash<int, QVariant> ModeStates;
    bool OptionsBuilt = false;
    bool Grouped = true;

    // Panel layout engine.
    void FitToScreen();
    void Relayout();

    // Result list and game versions.
    void RefreshResults();
    std::optional<QSet<int>> DirtyLists; // none: every list must be refilled
    std::optional<QHash<QString, QString>> NameCache;
    QHash<int, QString> ResultKeys;

    // Game page, card grid and pictures.
    bool CloseOverlay(bool quitting);
    int ThumbsAgeDays();
    void UpdateNewThumbs();
    QHash<QString, QImage> Thumbs;
    QHash<QString, int> ThumbMissing;
    QHash<QString, bool> KeptChecked;
    QHash<QString, bool> ThumbRetried;
    int PrefetchTotal = 0;
    CatGamePtr CurrentGame;

    // FS-UAE integration and running games.
    void WatchEmulator();
    bool EmuScheduled = false;
    bool EmuBusy = false;

    // Filters, presets and lists.
    void LoadCollapsed();
    void FillPresets();
    void FillFilters();

    // Appearance and themes.
    void LoadBgPicture();
    void ApplyTheme();
    bool HasBgPicture = false;

    // Option controls and the options page.
    void SyncOptions();
    static QString CleanTag(const QString& text);

    // Controllers and gamepad input.
    void RecheckControllers();
    void FillControllersFrom(const QStringList& devices);
    void PadTick();

    // Servers, sessions, hosting and saved states.
    void FillServers();
    void FillStates();
    void RefreshSessions();
    QPointer<QComboBox> StateMenu;

    // Lobby protocol and lobby room.
    void CloseAbandonedLobbies();
    bool InLobby = false;
    bool LobbyLaunching = false;
    bool LobbyPicking = false;
    bool LocalOpen = false;

    // Twitch and broadcasting.
    void StartupTwitch();
    bool TwitchSignedIn();
    bool IsStreamerClient();
    void StreamerAutoStart();

    // Menus, links and statistics.
    void BuildMenus();
    void FillLinks();
    void FetchStats();
    QPointer<QMenu> ThemeMenu;
    QPointer<QMenu> LinksMenu;
    QPointer<QMenu> HelpMenu;
    QPointer<QAction> UpdateDbItem;
    QPointer<QAction> StopEmuItem;
    QPointer<QAction> StopSrvItem;
    QPointer<QAction> ImportItem;

    // Split bars and drag grips.
    void HideMainGrips();

    // Self-updater.
    void AutoUpdateCheck();
    bool UpdateBusy = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void AttachMenuBarHandler();
    static QString SetupTodoWords();

    // Posts a controller operation to run later on the user-interface thread.
    template <typename Operation> void Later(int ms, Operation operation)
    {
        QTimer::singleShot(ms, this, operation);
    }
};
