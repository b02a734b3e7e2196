/*
 * Builds the window's subsystems in one constructor and joins them, so that most of them never
 * need to know each other. Each subsystem reaches the window through a host object made just
 * before it, and reports back by signals connected in the constructor body. A catalogue load runs
 * through here: the lists are marked for a refill, the loaded catalogue is put in the shared
 * pointer that the other parts read, and then links, filters and results are filled from it in
 * that order. Many of the remaining methods hand the call on to the subsystem that does the work.
 */
#include "mainwindow/controller/MainController.h"

#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/controller/ControllerBroadcastHost.h"
#include "mainwindow/controller/ControllerFilterHost.h"
#include "mainwindow/controller/ControllerGameViewHost.h"
#include "mainwindow/controller/ControllerLobbyHost.h"
#include "mainwindow/controller/ControllerMenuHost.h"
#include "mainwindow/controller/ControllerOptionHost.h"
#include "mainwindow/controller/ControllerOptionsPageHost.h"
#include "mainwindow/controller/ControllerPadHost.h"
#include "mainwindow/controller/ControllerPadNavHost.h"
#include "mainwindow/controller/ControllerPageHost.h"
#include "mainwindow/controller/ControllerResultsHost.h"
#include "mainwindow/controller/ControllerRoomHost.h"
#include "mainwindow/controller/ControllerRunHost.h"
#include "mainwindow/controller/ControllerServersHost.h"
#include "mainwindow/controller/ControllerSocialHost.h"
#include "mainwindow/controller/ControllerUpdateHost.h"
#include "mainwindow/controller/ControllerWarmUpHost.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageTabs.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/savesync/SaveSync.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/Friends.h"
#include "mainwindow/social/SocialClient.h"
#include "mainwindow/splash/SplashScreen.h"
#include "mainwindow/startup/StartTimes.h"
#include "mainwindow/stats/PlayStatistics.h"
#include "mainwindow/updates/SelfUpdate.h"
#include "options/NameTags.h"
#include "platform/platform.h"

#include <QLineEdit>

MainController::Times MainController::times;

namespace {

// Answers the questions of the tab strip by asking the controller at the time of the call, so
// nothing is cached here. It holds a plain reference and must not outlive the controller.
class ControllerTabsHost : public TabsHost {
public:
    explicit ControllerTabsHost(MainController& controller)
        : c(controller)
    {
    }

    bool Background(QPainter& g, const QWidget* control) override { return c.Look().BgBehind(g, control); }
    QColor SeeColor(const QColor& colour, int divisor) override { return c.Look().SeeColor(colour, divisor); }
    int Badge(Page page) const override
    {
        // With three pending entries the Friends tab gets 3, the Options tab gets the number of
        // setup steps still to do, and the other tabs get 0.
        return page == Page::Friends ? c.Social().Pending()
            : page == Page::Options  ? Options::SetupTodoCount()
                                     : 0;
    }
    // Both must hold: the pad's marker is showing and it stands in zone 0. A marker in another
    // zone leaves the tabs without focus.
    bool PadFocus() const override { return c.Pad().Visible() && c.Pad().Zone() == 0; }

private:
    MainController& c;
};

} // namespace

const QString MainController::ServiceName = WindowShell::ServiceName();

// Members are made in the order the header declares them, not the order written here, so keep the
// two the same. Hosts receive a controller that is still being built: when lobbyBridge is made,
// pad and results do not exist yet, so a host's constructor may keep the reference but must not
// call through it to later members. A new subsystem that takes another by reference, as ResultList
// takes the filters and favourites, has to be declared after it.
MainController::MainController()
    : ui(std::make_unique<PageControls>())
    , startTimes(std::make_unique<StartTimes>())
    , lobbyBridge(std::make_unique<ControllerLobbyHost>(*this))
    , lobby(std::make_unique<LobbyClient>(lobbyBridge.get()))
    , roomBridge(std::make_unique<ControllerRoomHost>(*this))
    , room(std::make_unique<LobbyRoom>(*roomBridge, *lobby))
    , socialBridge(std::make_unique<ControllerSocialHost>(*this))
    , social(std::make_unique<Friends>(*socialBridge))
    , serversBridge(std::make_unique<ControllerServersHost>(*this))
    , servers(std::make_unique<GameServers>(*ui, *serversBridge))
    , padBridge(std::make_unique<ControllerPadHost>(*this))
    , padNavBridge(std::make_unique<ControllerPadNavHost>(*this))
    , pad(std::make_unique<PadInput>(*ui, shell, *padBridge))
    , gamePageBridge(std::make_unique<ControllerGameViewHost>(*this))
    , gamePageView(std::make_unique<GameView>(*gamePageBridge))
    , cards(std::make_unique<GridParts>(*this))
    , runBridge(std::make_unique<ControllerRunHost>(*this))
    , running(std::make_unique<RunGames>(*runBridge))
    , syncView(std::make_unique<WindowSyncProgress>(Ui().ProgBar, shell))
    , sync(std::make_unique<SaveSync>(*syncView, [this] { return cat.data(); }))
    , plays(std::make_unique<PlayStatistics>())
    , splash(std::make_unique<SplashScreen>(
          [this](QPainter& g, const QWidget* control) { return Look().BgBehind(g, control); }))
    , catalogue(std::make_unique<CatalogueUpdates>(shell, static_cast<CatalogueHost&>(*this)))
    , filterHost(std::make_unique<ControllerFilterHost>(*this))
    , filters(std::make_unique<FilterBox>(shell, *filterHost))
    , tabsHost(std::make_unique<ControllerTabsHost>(*this))
    , tabs(std::make_unique<PageTabs>(shell, *tabsHost))
    , pageHost(std::make_unique<ControllerPageHost>(*this))
    , pages(std::make_unique<PageSwitch>(shell, *pageHost))
    , warmUpHost(std::make_unique<ControllerWarmUpHost>(*this))
    , warmUp(std::make_unique<PageWarmUp>(shell, *warmUpHost))
    , favourites(std::make_unique<FavouriteGames>(shell))
    , resultsHost(std::make_unique<ControllerResultsHost>(*this))
    , results(std::make_unique<ResultList>(shell, *resultsHost, *filters, *favourites))
    , twitchBridge(std::make_unique<ControllerBroadcastHost>(*this))
    , twitch(std::make_unique<Broadcast>(shell, *pages, *ui, *twitchBridge))
    , updateBridge(std::make_unique<ControllerUpdateHost>(*this))
    , updates(std::make_unique<SelfUpdate>(*updateBridge))
{
    connect(favourites.get(), &FavouriteGames::changed, this, [this] { results->ShowFavouriteChange(); });
    pad->Navigate(*padNavBridge, GamePad::SdlSource());
    connect(tabs.get(), &PageTabs::pressed, this, [this] { pad->PadFollowMouse(0, nullptr); });
    connect(tabs.get(), &PageTabs::chosen, this, &MainController::SetMode);
    connect(running.get(), &RunGames::gameLaunched, pad.get(), &PadInput::StartRumble);
    connect(running.get(), &RunGames::coreEnded, pad.get(), &PadInput::StopRumble);
    // Receiver is the pad, so the connection ends with it. A game's end stops the rumble here as
    // well as through coreEnded, before the pad is told that the game is over.
    connect(running.get(), &RunGames::gameEnded, pad.get(), [this] {
        pad->StopRumble();
        pad->GameEnded();
    });
    connect(running.get(), &RunGames::gameEnded, lobby.get(), &LobbyClient::GameEnded);
    connect(running.get(), &RunGames::gameEnded, servers.get(), &GameServers::NetworkGameEnded);
    connect(running.get(), &RunGames::busyChanged, this, [this] { social->Client().StatusMayHaveChanged(); });
    connect(lobby.get(), &LobbyClient::lobbyEntered, social.get(), &Friends::LobbyEntered);
    // A toast can change before BuildUI has made the layout engine, when Layout() is still null.
    connect(social.get(), &Friends::toastChanged, this, [this] {
        if (Layout())
            Layout()->LayoutChanged();
    });
    connect(servers.get(), &GameServers::lightsChanged, room.get(), &LobbyRoom::RepaintHealth);
    connect(twitch.get(), &Broadcast::twitchChanged, this, [this] {
        social->SyncFriendsArea();
        if (twitch->TwitchSignedIn())
            social->Client().Soon();
    });
    connect(filters.get(), &FilterBox::changed, this, &MainController::RefreshResults);
    // Runs as a load begins, before ShowCatalogue: lists are marked for a refill and remembered
    // names dropped, since both belong to the catalogue about to be replaced.
    connect(catalogue.get(), &CatalogueUpdates::loadStarting, this, [this] {
        results->RefillAll();
        results->ForgetNames();
    });
    connect(catalogue.get(), &CatalogueUpdates::catalogueLoaded, this, &MainController::ShowCatalogue);
    // The start-up chain waits for the load to end and goes on after a short delay, 30 ms by
    // default, rather than inside the signal.
    connect(catalogue.get(), &CatalogueUpdates::startUpLoadEnded, this,
        [this] { Later(times.chainStep, &MainController::StartUp2b); });
    connect(catalogue.get(), &CatalogueUpdates::checkEnded, this, &MainController::FinishSplash);
    connect(plays.get(), &PlayStatistics::countsChanged, this, &MainController::StatsLoaded);
    connect(plays.get(), &PlayStatistics::playCounted, this, &MainController::PlayCounted);
    connect(running.get(), &RunGames::busyChanged, this, &MainController::EmulatorBusyChanged);
    // Has to follow the connections' targets: MakeOptions connects the option panel to pad,
    // updates, lobby and the cards' prefetch, which must all exist by then.
    MakeOptions();
    MakeOptionsPage();
}

// Defined here and not in the header because the unique_ptr members need the complete types to
// delete them. They go in reverse order of declaration, so lobby is destroyed before the
// lobbyBridge it points to.
MainController::~MainController() = default;

SplashScreen& MainController::Splash() const
{
    return *splash;
}

ResultList& MainController::Results() const
{
    return *results;
}

void MainController::SetCurrentGame(const CatGamePtr& game)
{
    // Compares the pointers, so another object for the same game counts as a change, and so does
    // going to or from null. The shell is told first; during that call CurrentGame() still returns
    // the previous game.
    if (game != currentGame)
        shell.OtherGameShown();
    currentGame = game;
}

QStringList MainController::GameHeaders()
{
    return results->GameHeaders();
}

void MainController::RefreshResults()
{
    results->RefreshResults();
}

QString MainController::ShowName(const QString& name)
{
    return results->ShowName(name);
}

void MainController::FillVersionMenu(const CatGamePtr& game)
{
    results->FillVersionMenu(game);
}

void MainController::OnVersionChanged()
{
    results->OnVersionChanged();
}

void MainController::OnFavPressed()
{
    results->OnFavPressed();
}

void MainController::OnSimilarPressed()
{
    results->OnSimilarPressed();
}

PageTabs& MainController::Tabs() const
{
    return *tabs;
}

PageSwitch& MainController::Pages() const
{
    return *pages;
}

PageWarmUp& MainController::WarmUp() const
{
    return *warmUp;
}

void MainController::SetMode(Page page)
{
    pages->SetMode(page);
}

void MainController::OnClearPressed()
{
    pages->OnClearPressed();
}

FavouriteGames& MainController::Favourites() const
{
    return *favourites;
}

FilterBox& MainController::Filters() const
{
    return *filters;
}

CatalogueUpdates& MainController::Catalogue() const
{
    return *catalogue;
}

void MainController::CheckForNewDatabase()
{
    catalogue->CheckForNewDatabase();
}

void MainController::DbCheckAfterGame()
{
    catalogue->DbCheckAfterGame();
}

bool MainController::HasCatalogue() const
{
    return bool(cat);
}

// One true condition is enough to hold the check back: a running emulator, any of the three lobby
// states, an open local room, or an update in progress.
bool MainController::CheckMustWait() const
{
    return running->EmuBusy() || lobby->InLobby() || lobby->Launching() || lobby->Picking()
        || room->LocalOpen() || UpdateBusy();
}

void MainController::KeepViewState()
{
    // Without a catalogue or a search box there is no view to save. The state is stored under
    // LastCatMode(), the same key ShowCatalogue restores from after a reload.
    if (cat && Ui().SearchBox)
        pages->SaveModeState(pages->LastCatMode());
}

void MainController::SplashStep(double fraction, const QString& caption)
{
    splash->Step(fraction, caption);
}

void MainController::StartMark(const QString& label)
{
    startTimes->MarkAt(label, Platform::MicrosecondClock());
}

// For a moment measured earlier. The value must come from the same clock as
// Platform::MicrosecondClock(), because StartMark puts its readings in the same record.
void MainController::StartMarkAt(const QString& label, double at)
{
    startTimes->MarkAt(label, at);
}

void MainController::ShowCatalogue(QSharedPointer<Catalog> loaded, bool reload)
{
    // The shared pointer is replaced before the null test, so a null load leaves HasCatalogue()
    // false while the lists and menus stay untouched. Everything below reads the new catalogue
    // through cat and must come after this line.
    cat = std::move(loaded);
    if (!cat)
        return;
    StartMark(QStringLiteral("games loaded"));
    servers->FillServers();
    FillLinks();
    filters->FillPresets();
    // Filters are filled before the results are refreshed, since the result list works from the
    // filter box.
    filters->FillFilters();
    StartMark(QStringLiteral("menus and filters"));
    RefreshResults();
    StartMark(QStringLiteral("list filled"));
    if (reload) {
        cards->thumbs.State().CatalogReloaded();
        // New thumbnails are looked for only when the prefetch has a total of 0, and then after a
        // delay, 20 seconds by default, to keep clear of the reload.
        if (cards->prefetch.Total() == 0)
            Later(times.newThumbs, &MainController::UpdateNewThumbs);
        // Saved page states were taken with the previous catalogue, so they are remapped before
        // one is restored. A page with no saved state is left as RefreshResults filled it.
        pages->RemapModeStates();
        if (pages->ModeStates().contains(pages->LastCatMode()))
            pages->RestoreModeState(pages->LastCatMode());
    }
}
