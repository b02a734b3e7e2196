/*
 * Does the main window's share of a page switch: shows and hides controls for the kind of page,
 * keeps each page's view and brings it back, and refreshes what the new page shows. ViewNow takes
 * a snapshot of filters, search, game, results and scroll positions. On return, ShowListOf picks
 * the page's own list, PutBackView restores the filters and game, and PutBackScroll restores the
 * positions. ShowListOf must come before the scroll step, because GameList names whichever list is
 * in use.
 */
#include "mainwindow/controller/ControllerPageHost.h"

#include "appearance/AmigaCheck.h"
#include "catalogue/Catalog.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/broadcast/Broadcast.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/social/Friends.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <algorithm>

ControllerPageHost::ControllerPageHost(MainController& controller)
    : c(controller)
{
}

Catalog* ControllerPageHost::ShownCatalog() const
{
    // A borrowed pointer: it does not keep the catalogue alive, so do not store it beyond the
    // current call.
    return c.Cat().get();
}

bool ControllerPageHost::HasSearchBox() const
{
    return c.Ui().SearchBox;
}

void ControllerPageHost::PrepareOptionsPage()
{
    // The page is built once, on first need, but the name tag's lock is refreshed at each visit
    // because a lobby or a running game may have changed it since.
    if (!c.WarmUp().OptionsBuilt())
        c.WarmUp().EnsureOptionsPage(true);
    c.UpdateTagLock();
}

void ControllerPageHost::ShowPageControls(const PageKinds& p, bool thumbView)
{
    // With no layout yet the count is treated as having room; once there is a layout, it can hide
    // the count.
    const bool countRoom = !c.Layout() || !c.Layout()->CountNoRoom();
    c.SetVis(c.Ui().SearchBox, p.list);
    c.SetVis(c.Ui().PresetMenu, p.list);
    c.SetVis(c.Ui().ViewMenu, p.list);
    c.SetVis(c.Ui().CountLabel, p.list && countRoom);
    c.SetVis(c.Ui().FiltersTitle, p.list);
    c.SetVis(c.Ui().ClearButton, p.list);
    c.SetVis(c.Ui().FilterList, p.list);
    // List and grid exclude each other: thumbView picks the grid, otherwise the list, and off the
    // list pages both are hidden.
    c.SetVis(c.Ui().GameList, p.list && !thumbView);
    // The play and host pages have a list each. The one not in use is hidden here, or both could
    // be visible at once.
    c.SetVis(c.OtherList(), false);
    c.SetVis(c.Ui().Grid, p.list && thumbView);
    c.Look().SetBar(c.Ui().GridScroll, p.list && thumbView);
    c.SetVis(c.Ui().ServerHealthBar, p.join);
    c.Servers().SizeHealthBar();
    c.SetVis(c.Ui().RefreshButton, p.join);
    const bool streamer = p.join && c.Twitch().IsStreamerClient();
    c.SetVis(c.Ui().StreamerCheck, streamer);
    c.SetVis(c.Ui().ObsButton, streamer);
    c.SetVis(c.Ui().ScriptsCheck, p.join && c.Running().ScriptOptionsOn());
    c.SetVis(c.Ui().SessionList, p.join);
    // Tied to the Play page itself and not to a page kind, so the host page, which also shows
    // games, does not get it.
    c.SetVis(c.Ui().ControllerMore, c.Mode() == Page::Play);
    c.Pad().SyncMoreButton();
    const std::initializer_list<QWidget*> gamePage{c.Ui().Shot, c.Ui().PrevButton, c.Ui().NextButton,
        c.Ui().ShotLabel, c.Ui().TitleLabel, c.Ui().FactsArea, c.Ui().NotesArea, c.Ui().ControllerLabel,
        c.Ui().ControllerMenu, c.Ui().ActionButton};
    for (QWidget* control : gamePage)
        c.SetVis(control, p.game);
}

void ControllerPageHost::SyncPageAreas()
{
    c.Running().SyncStopButton();
    c.Room().SyncLobbyArea();
    c.Room().SyncLocalArea();
    c.Social().SyncFriendsArea();
    c.HideMainGrips();
}

void ControllerPageHost::Relayout()
{
    c.Relayout();
}

bool ControllerPageHost::LayoutUnlocked() const
{
    return c.LayoutUnlocked();
}

bool ControllerPageHost::TwitchSignedIn() const
{
    return c.Twitch().TwitchSignedIn();
}

void ControllerPageHost::ShowStartArea(const PageKinds& p)
{
    c.SetVis(c.Ui().FavButton, p.list);
    c.SetVis(c.Ui().SimilarButton, p.list);
    c.SetVis(c.Ui().SlotLabel, p.join || p.host);
    c.SetVis(c.Ui().SlotMenu, p.join || p.host);
    c.SetVis(c.Ui().PlayersLabel, p.host);
    c.SetVis(c.Ui().PlayersMenu, p.host);
    c.Pad().RefreshControllerMenu();
    c.Twitch().UpdateTwitchUI();
    c.SetVis(c.Ui().HostServerLabel, p.host);
    c.SetVis(c.Ui().HostServerMenu, p.host);
    // With hosting set to no server, the server menu above stays visible so that the choice can be
    // changed, while the visibility, stream and Twitch controls are hidden.
    const bool withServer = p.host && !c.Servers().HostNoServer();
    c.SetVis(c.Ui().HostVisPop, withServer);
    c.SetVis(c.Ui().StreamCheck, withServer);
    c.SetVis(c.Ui().TwitchButton, withServer);
    // An empty warning stays hidden even on a game page. The pointer is tested before its text is
    // read.
    c.SetVis(c.Ui().MapWarning, p.game && c.Ui().MapWarning && !c.Ui().MapWarning->text().isEmpty());

    c.Results().SyncVersionPlace();
    // The menu is enabled only when there is a choice, so one version leaves it disabled. On the
    // join page it is always disabled, and on other pages its state is left as it was.
    if (c.Ui().VersionMenu && p.list)
        c.Ui().VersionMenu->setEnabled(c.Results().VersionCount() > 1);
    else if (c.Ui().VersionMenu && p.join)
        c.Ui().VersionMenu->setEnabled(false);

    c.SetVis(c.Ui().StateLabel, p.list);
    c.SetVis(c.Ui().StateMenu, p.list);
    if (p.list)
        c.Servers().FillStates();
}

void ControllerPageHost::ShowOptionsPage(Page page)
{
    // The page is told about every switch, including the ones away from it, while the layout is
    // done just when Options is the page shown.
    if (OptionsPage* options = c.OptionsPageUi())
        options->FollowPage(page == Page::Options);
    if (page == Page::Options)
        c.LayoutOptions();
}

void ControllerPageHost::SetActionCaption(const QString& caption)
{
    if (c.Ui().ActionButton)
        c.Ui().ActionButton->setText(caption);
}

void ControllerPageHost::FillSlots(int players)
{
    c.Servers().FillSlots(players);
}

int ControllerPageHost::SessionRows() const
{
    return c.Ui().SessionList ? c.Ui().SessionList->RowCount() : 0;
}

bool ControllerPageHost::GameRunning() const
{
    return c.Running().EmuBusy();
}

bool ControllerPageHost::SkipAutoRefresh() const
{
    return c.SkipAutoRefresh();
}

bool ControllerPageHost::InLobby() const
{
    return c.Lobby().InLobby();
}

QString ControllerPageHost::HostCaption() const
{
    // The cases go from strongest to weakest: picking a game for the lobby, then hosting without a
    // server, then broadcasting, then plain hosting. With no server and the stream box ticked, the
    // caption is still "Start game".
    if (c.Lobby().InLobby() && c.Lobby().Picking() && c.Mode() == c.Lobby().Tab())
        return QStringLiteral("Use this game in the lobby");
    return c.Servers().HostNoServer()                       ? QStringLiteral("Start game")
        : c.Ui().StreamCheck && c.Ui().StreamCheck->Value() ? QStringLiteral("Host game and broadcast")
                                                            : QStringLiteral("Host game");
}

void ControllerPageHost::FillHostMenus()
{
    c.Servers().FillPlayersMenu();
    // The players menu is filled first, before the chosen number is read. At least one slot is
    // asked for, so 0 chosen counts as 1.
    c.Servers().FillSlots(std::max(1, c.Servers().PlayersChosen()));
    if (c.CurrentGame())
        c.Servers().SuggestPlayers(c.CurrentGame());
}

void ControllerPageHost::StreamerStatusTick()
{
    c.Twitch().StreamerStatusTick();
}

void ControllerPageHost::FinishSwitch(Page page)
{
    if (c.Lobby().InLobby() && page == c.Lobby().Tab())
        c.Room().SyncLobbyArea();
    // The layout may not exist yet, and then there are no boxes to hide.
    if (c.Layout()) {
        c.Layout()->ApplyBoxHiding();
        c.Layout()->CheckFAway();
    }
}

void ControllerPageHost::RefreshSessions()
{
    c.Servers().RefreshSessions();
}

PageState ControllerPageHost::ViewNow() const
{
    PageState state;
    // This shares the catalogue's filter states and does not copy them, so a snapshot stays intact
    // only if the catalogue is later given a new object instead of having this one cleared.
    state.States = c.Cat()->States;
    state.Query = c.Ui().SearchBox ? c.Ui().SearchBox->text() : QString();
    state.Preset = c.Filters().PresetTag();
    state.Game = c.CurrentGame();
    // The list's position is a row number, while the grid's is its scroll bar value. They are kept
    // apart because neither can be worked out from the other.
    state.Scroll = c.Ui().GameList ? c.Ui().GameList->ScrollPosition() : 0;
    state.Shown = c.Results().Shown();
    state.RowsKey = c.Results().RowsKey();
    state.GScroll = c.Ui().GridScroll ? c.Ui().GridScroll->value() : 0;
    return state;
}

void ControllerPageHost::ShowListOf(Page page, const PageState* state)
{
    // GameList is just a name for one of the two lists. From here on, code that uses it works on
    // the new page's list.
    c.Ui().GameList = page == Page::Host ? c.Ui().ListHost : c.Ui().ListPlay;
    // A snapshot may hold no results. It is then treated like no snapshot: an empty list with an
    // empty key replaces the results of the page just left.
    if (state && state->Shown)
        c.Results().KeepShown(*state->Shown, state->RowsKey);
    else
        c.Results().KeepShown(GameArray(), QString());
}

void ControllerPageHost::PutBackView(const PageState* state)
{
    // No snapshot means starting from defaults: no filters, no search text, the "all" preset and
    // no current game. The states are a new object, so those held by another page's snapshot are
    // not emptied.
    if (!state) {
        c.Cat()->States = CatFilterStatesPtr::create();
        if (c.Ui().SearchBox)
            c.Ui().SearchBox->clear();
        c.Filters().SelectPresetTag(QStringLiteral("all"));
        c.SetCurrentGame({});
        return;
    }
    c.Cat()->States = state->States;
    // Must follow the assignment above, since it works on the catalogue's states. A filter hidden
    // in the settings after the snapshot was taken would otherwise go on narrowing the results
    // with no row to switch it off.
    FilterPanel::DropHiddenStates(*c.Cat(), FilterPanel::ShownBySettings());
    if (c.Ui().SearchBox)
        c.Ui().SearchBox->setText(state->Query);
    c.SetCurrentGame(state->Game);
}

void ControllerPageHost::PutBackScroll(const PageState& state)
{
    // The list may be shorter than when the row was saved: row 40 in a list of 25 becomes 24. An
    // empty list gives -1 from the inner step, which the outer one raises to 0.
    if (c.Ui().GameList)
        c.Ui().GameList->SetScrollPosition(
            std::max(0, std::min(state.Scroll, c.Ui().GameList->RowCount() - 1)));
    if (c.Ui().GridScroll)
        c.Ui().GridScroll->setValue(std::min(state.GScroll, c.Ui().GridScroll->maximum()));
}

void ControllerPageHost::ShowPageGame()
{
    // If the page already shows this game with its pictures, the menus alone are refreshed and the
    // game is not loaded again. The player count is suggested just on the host page.
    if (c.CurrentGame() && c.GamePageView().ShowsWithPictures(c.CurrentGame())) {
        if (c.Mode() == Page::Host)
            c.Servers().SuggestPlayers(c.CurrentGame());
        c.FillVersionMenu(c.CurrentGame());
        c.Servers().FillStates();
    } else if (c.CurrentGame()) {
        c.ShowGame(c.CurrentGame());
    } else if (!c.Results().Shown().isEmpty()) {
        // With no current game the first result is taken, and its row is selected so that list and
        // game page agree. With no results either, nothing is done.
        if (c.Ui().GameList && c.Ui().GameList->RowCount() > 0)
            c.Ui().GameList->setCurrentItem(c.Ui().GameList->topLevelItem(0));
        c.ShowGame(c.Results().Shown().first());
    }
}

int ControllerPageHost::PresetRow(const QString& tag) const
{
    return c.Filters().PresetRow(tag);
}

bool ControllerPageHost::AnyFilterOn() const
{
    return c.Filters().AnyFilterOn();
}

void ControllerPageHost::SelectPresetTag(const QString& tag)
{
    c.Filters().SelectPresetTag(tag);
}

void ControllerPageHost::SyncFilterChecks()
{
    c.Filters().SyncFilterChecks();
}

void ControllerPageHost::SetGameHeadings()
{
    const QStringList headers = c.GameHeaders();
    // The list is tested in the loop's condition, so a missing list ends the loop before the first
    // heading.
    for (int column = 0; column < headers.size() && c.Ui().GameList; ++column)
        c.Ui().GameList->SetHeading(column, headers[column]);
}

void ControllerPageHost::ApplySearchText()
{
    // A missing search box counts as an empty search, which clears any query the catalogue still
    // had.
    c.Cat()->SetQuery(c.Ui().SearchBox ? c.Ui().SearchBox->text() : QString());
}

void ControllerPageHost::ClearSearch()
{
    if (c.Ui().SearchBox)
        c.Ui().SearchBox->clear();
}

std::optional<int> ControllerPageHost::ViewRow() const
{
    // No value means there is no menu. A menu with nothing chosen gives -1 instead, so callers
    // must allow for both.
    return c.Ui().ViewMenu ? std::optional<int>(c.Ui().ViewMenu->currentIndex()) : std::nullopt;
}

void ControllerPageHost::SetViewRow(int row)
{
    if (c.Ui().ViewMenu)
        c.Ui().ViewMenu->setCurrentIndex(row);
}

void ControllerPageHost::ShowViewKind(bool onListPage, bool thumbView)
{
    c.SetVis(c.Ui().GameList, onListPage && !thumbView);
    ListBox* other = c.OtherList();
    // Here the other list is hidden directly, and just when it is not hidden already.
    if (other && !other->isHidden())
        other->hide();
    c.SetVis(c.Ui().Grid, onListPage && thumbView);
    c.Look().SetBar(c.Ui().GridScroll, onListPage && thumbView);
    // The scroll range is brought up to date before the grid is redrawn. The list view needs
    // neither step.
    if (thumbView) {
        c.UpdateGridScroll();
        if (c.Ui().Grid)
            c.Ui().Grid->update();
    }
}

void ControllerPageHost::RefreshResults()
{
    c.RefreshResults();
}

void ControllerPageHost::RefillVersions()
{
    // With no current game the version menu keeps what it held.
    if (c.CurrentGame())
        c.FillVersionMenu(c.CurrentGame());
}
