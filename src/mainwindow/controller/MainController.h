#pragma once

// The main window's owner: it makes the subsystems, hands each the references it needs, connects
// their signals and keeps the sequences that span several of them (the start-up chain, the splash's
// end, a page switch, the catalogue shown). The subsystems' own headers declare what they do; this one
// declares them, the coordinating operations and the forwarders that many callers use.

#include "catalogue/CatGame.h"
#include "mainwindow/catalogue/CatalogueHost.h"
#include "mainwindow/pages/PageTimes.h"
#include "mainwindow/shell/WindowShell.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <memory>
#include <optional>

class Broadcast;
class Canvas;
class Catalog;
class CatalogueUpdates;
class ControllerBroadcastHost;
class ControllerFilterHost;
class ControllerGameViewHost;
class ControllerLayoutHost;
class ControllerLobbyHost;
class ControllerSocialHost;
class ControllerMenuHost;
class ControllerOptionHost;
class ControllerOptionsPageHost;
class ControllerPadHost;
class ControllerPadNavHost;
class ControllerResultsHost;
class ControllerRoomHost;
class ControllerRunHost;
class ControllerUpdateHost;
class ControllerServersHost;
class FavouriteGames;
class FilterBox;
class Friends;
class GameServers;
class GameView;
class GridParts;
class LayoutEditHost;
class LayoutEditor;
class ListBox;
class LobbyClient;
class LobbyRoom;
class LookHost;
class MainLook;
class MainMenus;
class OptionPanel;
class OptionsPage;
class PadInput;
class PageHost;
class PageSwitch;
class PageTabs;
class PageWarmUp;
class PanelLayout;
class PlayStatistics;
class QMainWindow;
class QPainter;
class QPushButton;
class QRect;
class QWidget;
class ResultList;
class RunGames;
class SaveSync;
class SelfUpdate;
class SplashScreen;
class StartTimes;
class TabsHost;
class WarmUpHost;
class WindowSyncProgress;
struct PageControls;

class MainController : public QObject, private CatalogueHost {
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
        int warmAfterStats = 2'500;
        int closeLobbies = 4'000;
        int autoUpdateCheck = 5'000;
        int startupTwitch = 800;
        int streamerAutoStart = 6'000;
        int padTick = 500;
        int newThumbs = 20'000;
    };
    static Times times;
    // Delays of the pages' own chains; tests shorten them.
    using PageTimes = ::PageTimes;
    static PageTimes& pageTimes;

    // The display name of the maker's web service in messages.
    static const QString ServiceName;
    // The size the controls are placed in; the window's content has it when they are built.
    static constexpr int DesignWidth = 1200;
    static constexpr int DesignHeight = 760;

    // What every part of the window shares: the window, the page, the status line, the redraw freeze,
    // the busy mark, delayed calls and the controls the layout engine places.
    WindowShell& Shell() { return shell; }
    const WindowShell& Shell() const { return shell; }
    Page Mode() const { return shell.CurrentPage(); }
    void ShowStatus(const QString& text) { shell.ShowStatus(text); }
    // The pages' controls, made by the page builders.
    PageControls& Ui() const { return *ui; }
    // The catalogue shown; null before the first load.
    const QSharedPointer<Catalog>& Cat() const { return cat; }
    void SetCat(const QSharedPointer<Catalog>& loaded) { cat = loaded; }
    // The game the window works on: selected in a list and shown on the game page; null when none.
    const CatGamePtr& CurrentGame() const { return currentGame; }
    void SetCurrentGame(const CatGamePtr& game);

    // The subsystems.
    CatalogueUpdates& Catalogue() const;
    SplashScreen& Splash() const;
    PageTabs& Tabs() const;
    PageSwitch& Pages() const;
    PageWarmUp& WarmUp() const;
    FilterBox& Filters() const;
    ResultList& Results() const;
    FavouriteGames& Favourites() const;
    GameView& GamePageView() const { return *gamePageView; }
    GridParts& Cards() const { return *cards; } // the card grid, its thumbnails, their cache and prefetch
    RunGames& Running() const { return *running; }
    SaveSync& Sync() const { return *sync; } // score and save files and lobby player files
    PlayStatistics& Plays() const { return *plays; }
    MainLook& Look(); // made on first use
    MainMenus& Menus(); // made on first use
    OptionPanel* OptionsPanel() const { return optionsPanel.get(); } // none before MakeOptions
    OptionsPage* OptionsPageUi() const { return optionsPageUi.get(); } // none before MakeOptionsPage
    PanelLayout* Layout() const { return layout; } // none before BuildUI
    LayoutEditor* LayoutEdit() const { return layoutEdit.get(); } // none before MakeLayoutEditor
    // Subsystems not built yet: their seams and the marks the others read.
    PadInput& Pad() const { return *pad; }
    GameServers& Servers() const { return *servers; }
    LobbyClient& Lobby() const { return *lobby; }
    LobbyRoom& Room() const { return *room; }
    Friends& Social() const { return *social; }
    Broadcast& Twitch() const { return *twitch; }

    // The start: the window's construction, then the chain of delayed steps, then the splash's end.
    void Constructor(QMainWindow* window);
    void StartUp();
    void StartUp2();
    void StartUp3();
    void FinishSplash();
    void HideSplash();
    void PreloadOtherTab();
    bool Ready() const { return ready; }
    void SetReady(bool value) { ready = value; }
    bool SplashWaiting() const { return splashWaiting; }
    bool SkipAutoRefresh() const { return skipAutoRefresh; }
    bool LayoutUnlocked() const { return layoutUnlocked; }
    void SetLayoutUnlocked(bool unlocked) { layoutUnlocked = unlocked; }

    // Window events and attention.
    void OnWindowActivated();
    void OnLauncherPressed();
    void AlertUser();
    bool DarkUI();
    static bool IsBetaBuild();

    // Building the window: the builders place the controls in design coordinates with their anchors.
    void BuildUI();
    void IconButton(QPushButton* button);
    void Place(QWidget* control, int x, int y, int w, int h, bool lockLeft, bool lockRight, bool lockBottom);
    void PlaceBottom(QWidget* control, int x, int y, int w, int h);
    void Role(QWidget* control, const QString& role);
    static void SetVis(QWidget* control, bool visible);
    void CreateOverlays();
    void FitToScreen();
    void Relayout();
    bool CloseOverlay(bool quitting);

    // The page switch and the lists of the game-list pages.
    void SetMode(Page page);
    void OnClearPressed();
    ListBox* OtherList() const;
    // A result list's key: Play for ListPlay, Host for ListHost, none otherwise.
    std::optional<Page> ListId(const ListBox* list) const;
    bool ListDirty() const;
    void ListDirtyAll();
    void RefreshListChrome();
    bool OnListPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    bool OnListPaintText(ListBox* list, QPainter& g, const QRect& cell, int row, int column, int x, int y);
    bool OnDeepPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    bool OnDeepPaintText(ListBox* list, QPainter& g, const QRect& cell, int row, int column, int x, int y);

    // The catalogue: the check for a newer one, and the import from an older installation.
    void CheckForNewDatabase();
    void DbCheckAfterGame();
    void OnImportPressed();
    void OpenImport();
    virtual void RestartAfterImport();

    // Forwarders to the result list, the game page and the card grid for the window's other parts.
    QStringList GameHeaders();
    void RefreshResults();
    QString ShowName(const QString& name);
    void FillVersionMenu(const CatGamePtr& game);
    void OnVersionChanged();
    void OnFavPressed();
    void OnSimilarPressed();
    void ShowGame(const CatGamePtr& game);
    void UpdateShotNav();
    void ShowBigPicture();
    void OnGameSelected(ListBox* list);
    void OnGameDoublePressed(ListBox* list);
    void GameDoublePressed();
    void GridMetrics(int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const;
    void UpdateGridScroll();
    void OnClearThumbsPressed();
    void OnAllThumbsPressed();
    int ThumbsAgeDays();
    void UpdateNewThumbs();

    // Running games: the start button and the user's own configurations.
    void OnActionPressed();
    void ScanLocalGames(bool forgetThumbs);

    // The options and their page.
    void SyncOptions();
    void UpdateTagLock();
    void BuildOptionsPage();
    void LayoutOptions();

    // The menu bar, its links and commands, and the play statistics.
    void FillLinks();
    void SuggestChanges(const CatGamePtr& game);
    void EditGameSettings();
    void ReportProblem(bool aboutGame);
    void FetchStats();
    qint64 PlaysFor(const CatGame& game);
    QString PlaysHeader() const;
    QString PlaysText(const CatGame& game) const;

    // The split bars and drag grips.
    void HideMainGrips();

    // Self-updater.
    SelfUpdate& Updates() const { return *updates; }
    void AutoUpdateCheck();
    // An update is being downloaded or installed.
    bool UpdateBusy() const;

signals:
    // The start-up chain has ended: the window shows its first page with the catalogue read.
    void StartedUp();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowShell shell;
    QSharedPointer<Catalog> cat;
    CatGamePtr currentGame;
    bool skipAutoRefresh = false;
    bool ready = false;
    bool layoutUnlocked = false;
    bool splashWaiting = false;

    std::unique_ptr<PageControls> ui;
    std::unique_ptr<StartTimes> startTimes;
    std::unique_ptr<ControllerLobbyHost> lobbyBridge; // what the lobby client asks of the window
    std::unique_ptr<LobbyClient> lobby;
    std::unique_ptr<ControllerRoomHost> roomBridge; // what the lobby room asks of the window
    std::unique_ptr<LobbyRoom> room;
    std::unique_ptr<ControllerSocialHost> socialBridge;
    std::unique_ptr<Friends> social;
    std::unique_ptr<ControllerServersHost> serversBridge;
    std::unique_ptr<GameServers> servers;
    std::unique_ptr<ControllerPadHost> padBridge;
    std::unique_ptr<ControllerPadNavHost> padNavBridge; // what gamepad navigation asks of the window
    std::unique_ptr<PadInput> pad;
    // Declared in the order they are made: each bridge before the subsystem that keeps a reference to it.
    std::unique_ptr<ControllerGameViewHost> gamePageBridge; // what the game page asks of the window
    std::unique_ptr<GameView> gamePageView;
    std::unique_ptr<GridParts> cards;
    std::unique_ptr<ControllerRunHost> runBridge;
    std::unique_ptr<RunGames> running;
    std::unique_ptr<WindowSyncProgress> syncView;
    std::unique_ptr<SaveSync> sync;
    std::unique_ptr<ControllerOptionHost> optionBridge;
    std::unique_ptr<OptionPanel> optionsPanel;
    std::unique_ptr<ControllerOptionsPageHost> optionsPageBridge;
    std::unique_ptr<OptionsPage> optionsPageUi;
    std::unique_ptr<PlayStatistics> plays;
    std::unique_ptr<LayoutEditHost> layoutEditBridge;
    std::unique_ptr<LayoutEditor> layoutEdit;
    PanelLayout* layout = nullptr; // made by BuildUI; works on the window through layoutBridge
    ControllerLayoutHost* layoutBridge = nullptr;
    std::unique_ptr<LookHost> lookBridge;
    std::unique_ptr<MainLook> look;
    std::unique_ptr<ControllerMenuHost> menuBridge;
    std::unique_ptr<MainMenus> menus;
    std::unique_ptr<SplashScreen> splash;
    std::unique_ptr<CatalogueUpdates> catalogue;
    std::unique_ptr<ControllerFilterHost> filterHost;
    std::unique_ptr<FilterBox> filters;
    std::unique_ptr<TabsHost> tabsHost;
    std::unique_ptr<PageTabs> tabs;
    std::unique_ptr<PageHost> pageHost;
    std::unique_ptr<PageSwitch> pages;
    std::unique_ptr<WarmUpHost> warmUpHost;
    std::unique_ptr<PageWarmUp> warmUp;
    std::unique_ptr<FavouriteGames> favourites;
    std::unique_ptr<ControllerResultsHost> resultsHost;
    std::unique_ptr<ResultList> results;
    std::unique_ptr<ControllerBroadcastHost> twitchBridge;
    std::unique_ptr<Broadcast> twitch;
    std::unique_ptr<ControllerUpdateHost> updateBridge;
    std::unique_ptr<SelfUpdate> updates;

    // The start-up chain's steps after the first, and what the splash's end runs.
    void StartUp2b();
    void StartupReminders();
    void SplashTimeout();
    void FinishSplash2();
    void WriteInstanceWindow();
    void BringToFront();
    void OpenLauncherNow();
    void OnMenuBarSelected();
    void AttachMenuBarHandler();
    void WatchWindowSurface();
    static QString SetupTodoWords();
    void LinuxTheme();
    void LinuxDesktopEntry();
    void CompactLinuxControls();
    // The subsystems made after the window's controls.
    void MakeOptions();
    void MakeOptionsPage();
    void MakeLayoutEditor();
    void BuildMenus();
    void StatsLoaded();
    void PlayCounted();
    void EmulatorBusyChanged(bool busy);

    // What the catalogue updates ask of the window.
    bool HasCatalogue() const override;
    bool CheckMustWait() const override;
    void KeepViewState() override;
    void SplashStep(double fraction, const QString& caption) override;
    void StartMark(const QString& label) override;
    void StartMarkAt(const QString& label, double at) override;
    // Shows a catalogue just loaded, or none.
    void ShowCatalogue(QSharedPointer<Catalog> loaded, bool reload);

    // Runs a controller operation later on the user-interface thread.
    template <typename Operation> void Later(int ms, Operation operation)
    {
        shell.Later(ms, this, operation);
    }
};
