#pragma once

// The one object that holds the main window's whole state and behaviour. Each subsystem's
// operations are defined in the .cpp files of its own folder; its state is grouped here under one
// comment line per subsystem.

#include "catalogue/Catalog.h"
#include "mainwindow/catalogue/CatalogueHost.h"
#include "mainwindow/pages/PageState.h"
#include "mainwindow/pages/PageTimes.h"
#include "mainwindow/shell/WindowShell.h"

#include <QColor>
#include <QHash>
#include <QImage>
#include <QLineEdit>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QVariant>

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <optional>

class AmigaCheck;
class CatalogueUpdates;
class ControllerFilterHost;
class FavouriteGames;
class FilterBox;
class ControllerResultsHost;
class ResultList;
class PageTabs;
class PageSwitch;
struct PageControls;
class PageWarmUp;
class WarmUpHost;
class PageHost;
class TabsHost;
class Anchors;
class Canvas;
class ControllerGameViewHost;
class ControllerLayoutHost;
class ControllerMenuHost;
class ControllerOptionHost;
class ControllerOptionsPageHost;
class ControllerRunHost;
class GameView;
class GridParts;
class LayoutEditHost;
class LayoutEditor;
class OptionsPage;
class ListBox;
class LookHost;
class MainMenus;
class MainLook;
class OptionPanel;
class PanelLayout;
class PlayStatistics;
class SaveSync;
class WindowSyncProgress;
class QAction;
class QComboBox;
class QLabel;
class QMainWindow;
class QMenu;
class QPainter;
class QProgressBar;
class QPushButton;
class QRect;
class QScrollBar;
class QTextEdit;
class QWidget;
class RunGames;
class SplashScreen;
class StartTimes;
class Broadcast;
class Friends;
class GameServers;
class LobbyClient;
class LobbyRoom;
class PadInput;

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

    // The display name of the maker's web service in messages.
    static const QString ServiceName;

    // What every part of the window shares: the window, the page, the status line, the redraw freeze,
    // the busy mark, delayed calls and the controls the layout engine places.
    WindowShell Shell;
    // The page shown.
    Page Mode() const { return Shell.CurrentPage(); }
    void ShowStatus(const QString& text) { Shell.ShowStatus(text); }

    // Application shell: construction, window events, start-up chain, splash end.
    void Constructor(QMainWindow* window);
    bool DarkUI();
    void LinuxTheme();
    void LinuxDesktopEntry();
    void OnMenuBarSelected();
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
    void BringToFront();
    void AlertUser();

    const QSharedPointer<Catalog>& Cat() const { return cat; }
    void SetCat(const QSharedPointer<Catalog>& loaded) { cat = loaded; }
    bool SkipAutoRefresh() const { return skipAutoRefresh; }
    bool Ready() const { return ready; }
    void SetReady(bool value) { ready = value; }
    bool LayoutUnlocked() const { return layoutUnlocked; }
    void SetLayoutUnlocked(bool unlocked) { layoutUnlocked = unlocked; }
    bool SplashWaiting() const { return splashWaiting; }

    // The catalogue load and the check for a newer one.
    CatalogueUpdates& Catalogue() const;
    void CheckForNewDatabase();
    void DbCheckAfterGame();

    // Main window, pages and view state.
    // Delays of the pages' own chains; tests shorten them.
    using PageTimes = ::PageTimes;
    static PageTimes& pageTimes;
    // The size the controls are placed in; the window's content has it when they are built.
    static constexpr int DesignWidth = 1200;
    static constexpr int DesignHeight = 760;

    // Building the window.
    void BuildUI();
    void CompactLinuxControls();
    void IconButton(QPushButton* button);
    void Place(QWidget* control, int x, int y, int w, int h, bool lockLeft, bool lockRight, bool lockBottom);
    void PlaceBottom(QWidget* control, int x, int y, int w, int h);
    void Role(QWidget* control, const QString& role);
    ListBox* OtherList() const;
    // A result list's key in DirtyLists and ResultKeys: Play for ListPlay, Host for ListHost, none otherwise.
    std::optional<Page> ListId(const ListBox* list) const;

    // Page switching and the tab bar; the view state of the game-list pages and their view kind.
    void SetMode(Page page);
    void OnClearPressed();
    PageTabs& Tabs() const;
    PageSwitch& Pages() const;

    // List chrome.
    bool ListDirty() const;
    void RefreshListChrome();

    // List cell painting.
    bool OnListPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    bool OnListPaintText(ListBox* list, QPainter& g, const QRect& cell, int row, int column, int x, int y);
    bool OnDeepPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int column);
    bool OnDeepPaintText(ListBox* list, QPainter& g, const QRect& cell, int row, int column, int x, int y);

    // The splash, its tips and the logo.
    SplashScreen& Splash() const;

    // The options page built late, and the warm-up of the other pages.
    PageWarmUp& WarmUp() const;

    // Visibility.
    static void SetVis(QWidget* control, bool visible);

    // The pages' controls.
    PageControls& Ui() const { return *ui; }

    // What the pages use of subsystems not built yet; their bodies are seams in each subsystem's folder
    // (grep "Completed with"), each to move into its group here when that subsystem is built.
    // Game page and card grid:
    void ShowGame(const CatGamePtr& game);
    void OnClearThumbsPressed();
    void OnAllThumbsPressed();
    void UpdateShotNav();
    void OnGameSelected(ListBox* list);
    void OnGameDoublePressed(ListBox* list);
    void ShowBigPicture();
    // Appearance of the main window:
    // Option controls and the options page:
    void UpdateTagLock();
    void BuildOptionsPage();
    void LayoutOptions();
    // Controllers and gamepad input:
    PadInput& Pad() const { return *pad; }
    void CreateOverlays();
    // Servers, sessions and hosting:
    GameServers& Servers() const { return *servers; }
    void OnActionPressed();
    // Lobby protocol and lobby room:
    LobbyClient& Lobby() const { return *lobby; }
    LobbyRoom& Room() const { return *room; }
    // Twitch and broadcasting:
    Broadcast& Twitch() const { return *twitch; }
    // Friends and chat:
    Friends& Social() const { return *social; }
    // Menus, self-updater:
    static bool IsBetaBuild();

    // Panel layout engine.
    void FitToScreen();
    void Relayout();
    PanelLayout* Layout() const { return layout; }
    ControllerLayoutHost* LayoutBridge() const { return layoutBridge; }

    // Result list and game versions.
    ResultList& Results() const;
    // Forwarders to the result list for the window's other parts.
    QStringList GameHeaders();
    void RefreshResults();
    QString ShowName(const QString& name);
    void FillVersionMenu(const CatGamePtr& game);
    void OnVersionChanged();
    void OnFavPressed();
    void OnSimilarPressed();
    // Favourites.
    FavouriteGames& Favourites() const;
    // Import from an older installation.
    void OnImportPressed();
    void OpenImport();
    virtual void RestartAfterImport();

    // What the result list uses of subsystems not built yet; their bodies are seams in each subsystem's
    // folder (grep "Completed with"), each to move into its group here when that subsystem is built.
    void SuggestChanges(const CatGamePtr& game);
    void EditGameSettings();
    void ReportProblem(bool aboutGame);

    // Game page, card grid and pictures.
    GameView& GamePageView() const { return *gamePageView; }
    bool CloseOverlay(bool quitting);
    int ThumbsAgeDays();
    void UpdateNewThumbs();
    // The card grid, its thumbnails, their cache and prefetch.
    GridParts& Cards() const { return *cards; }
    void GridMetrics(int width, int& columns, int& cardWidth, int& cardHeight, int& imageHeight) const;
    void UpdateGridScroll();
    void GameDoublePressed();
    const CatGamePtr& CurrentGame() const { return currentGame; }
    void SetCurrentGame(const CatGamePtr& game) { currentGame = game; }

    // FS-UAE integration and running games: forwarders to Running for the window's other parts.
    void EmulatorBusyChanged(bool busy);
    void OnScriptsCheckChanged();
    void ScanLocalGames(bool forgetThumbs);
    RunGames& Running() const { return *running; }
    // Score and save files and lobby player files (savesync/SaveSync.h).
    SaveSync& Sync() const { return *sync; }

    // The filter panel, the search box and the preset menu.
    FilterBox& Filters() const;

    // Appearance and themes: the look of the main window, made on first use.
    MainLook& Look();

    // Option controls and the options page.
    void MakeOptions();
    void SyncOptions();
    OptionPanel* OptionsPanel() const { return optionsPanel.get(); } // none before MakeOptions
    void MakeOptionsPage();
    OptionsPage* OptionsPageUi() const { return optionsPageUi.get(); } // none before MakeOptionsPage

    // Controllers and gamepad input.

    // Servers, sessions, hosting and saved states.

    // Lobby protocol and lobby room.

    // Twitch and broadcasting.

    // Menus, links and statistics: the menu bar, made on first use.
    MainMenus& Menus();
    void BuildMenus();
    void FillLinks();
    void FetchStats();
    void StatsLoaded();
    qint64 PlaysFor(const CatGame& game);
    QString PlaysHeader() const;
    QString PlaysText(const CatGame& game) const;
    PlayStatistics& Plays() const { return *plays; }

    // Split bars and drag grips.
    void MakeLayoutEditor();
    void HideMainGrips();
    LayoutEditor* LayoutEdit() const { return layoutEdit.get(); } // none before MakeLayoutEditor

    // Self-updater.
    void AutoUpdateCheck();
    // An update is being downloaded or installed.
    bool UpdateBusy() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSharedPointer<Catalog> cat;
    bool skipAutoRefresh = false;
    bool ready = false;
    bool layoutUnlocked = false;
    bool splashWaiting = false;
    CatGamePtr currentGame;
    // Options page, lobby, friends and menu bar state kept here until those parts are built.

    std::unique_ptr<PageControls> ui;
    std::unique_ptr<StartTimes> startTimes;
    // Subsystems not built yet: their seams and the marks the others read.
    std::unique_ptr<LobbyClient> lobby;
    std::unique_ptr<LobbyRoom> room;
    std::unique_ptr<Friends> social;
    std::unique_ptr<GameServers> servers;
    std::unique_ptr<PadInput> pad;
    // Declared in the order they are made: each bridge before the subsystem that keeps a reference to it.
    std::unique_ptr<ControllerGameViewHost> gamePageBridge; // what the game page asks of the window
    std::unique_ptr<GameView> gamePageView;
    std::unique_ptr<GridParts> cards; // the card grid, its thumbnails, their cache and prefetch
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
    std::unique_ptr<Broadcast> twitch;

    // What the catalogue updates ask of the window.
    bool HasCatalogue() const override;
    bool CheckMustWait() const override;
    void KeepViewState() override;
    void SplashStep(double fraction, const QString& caption) override;
    void StartMark(const QString& label) override;
    void StartMarkAt(const QString& label, double at) override;
    // Shows a catalogue just loaded, or none.
    void ShowCatalogue(QSharedPointer<Catalog> loaded, bool reload);

    void AttachMenuBarHandler();
    static QString SetupTodoWords();

    // Runs a controller operation later on the user-interface thread.
    template <typename Operation> void Later(int ms, Operation operation)
    {
        Shell.Later(ms, this, operation);
    }
};
