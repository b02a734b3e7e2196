/*
 * Carries out the steps of a page switch on the main window's controls, passing each one on to the
 * controller and the objects it holds. The state stays with them. `ViewNow` takes a snapshot of a
 * page's filters, search text, game, rows and scroll positions; `ShowListOf`, `PutBackView` and
 * `PutBackScroll` put one back or start afresh. `ShowListOf` changes which list `GameList` points
 * to, and the scroll, heading and selection steps go through that pointer, so it has to run before
 * those meant for the new page. Many steps accept a control that doesn't exist yet.
 */
#include "mainwindow/pages/ControllerPageHost.h"

#include "appearance/AmigaCheck.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"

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

// The raw pointer doesn't keep the catalog alive, so use it at once and don't store it.
Catalog* ControllerPageHost::ShownCatalog() const
{
    return c.Cat().get();
}

bool ControllerPageHost::HasSearchBox() const
{
    return c.SearchBox;
}

// Passing true makes the build freeze drawing and lay the page out twice even if Options isn't the
// current page yet. The tag lock is brought up to date on each call, not just after a build.
void ControllerPageHost::PrepareOptionsPage()
{
    if (!c.WarmUp().OptionsBuilt())
        c.WarmUp().EnsureOptionsPage(true);
    c.UpdateTagLock();
}

// Sets both the controls to show and those to hide, so it works from whatever page was shown
// before. `SetVis` ignores null pointers and controls already in the wanted state, so repeating a
// call costs little.
void ControllerPageHost::ShowPageControls(const PageKinds& p, bool thumbView)
{
    // Without a layout there is nothing to say the count lacks room, so it counts as having it.
    const bool countRoom = !c.Layout() || !c.Layout()->CountNoRoom();
    c.SetVis(c.SearchBox, p.list);
    c.SetVis(c.PresetMenu, p.list);
    c.SetVis(c.ViewMenu, p.list);
    c.SetVis(c.CountLabel, p.list && countRoom);
    c.SetVis(c.FiltersTitle, p.list);
    c.SetVis(c.ClearButton, p.list);
    c.SetVis(c.FilterList, p.list);
    c.SetVis(c.GameList, p.list && !thumbView);
    // Play's and Host's lists lie in the same place, so the one not in use is off on every page.
    c.SetVis(c.OtherList(), false);
    c.SetVis(c.Grid, p.list && thumbView);
    c.SetBar(c.GridScroll, p.list && thumbView);
    c.SetVis(c.ServerHealthBar, p.join);
    c.SizeHealthBar();
    c.SetVis(c.RefreshButton, p.join);
    const bool streamer = p.join && c.IsStreamerClient();
    c.SetVis(c.StreamerCheck, streamer);
    c.SetVis(c.ObsButton, streamer);
    c.SetVis(c.ScriptsCheck, p.join && c.ScriptOptionsOn());
    c.SetVis(c.SessionList, p.join);
    // Asks for the Play page itself, not for a kind of page, so Host doesn't get this button.
    c.SetVis(c.ControllerMore, c.Mode() == Page::Play);
    c.SyncMoreButton();
    const std::initializer_list<QWidget*> gamePage{c.Shot, c.PrevButton, c.NextButton, c.ShotLabel,
        c.TitleLabel, c.FactsArea, c.NotesArea, c.ControllerLabel, c.ControllerMenu, c.ActionButton};
    for (QWidget* control : gamePage)
        c.SetVis(control, p.game);
}

void ControllerPageHost::SyncPageAreas()
{
    c.SyncStopButton();
    c.SyncLobbyArea();
    c.SyncLocalArea();
    c.SyncFriendsArea();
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
    return c.TwitchSignedIn();
}

// Handles the choices around starting a game: slots for Join and Host, players and server for Host
// alone. Menus are refilled in the same pass, so they match the page that is about to show.
void ControllerPageHost::ShowStartArea(const PageKinds& p)
{
    c.SetVis(c.FavButton, p.list);
    c.SetVis(c.SimilarButton, p.list);
    c.SetVis(c.SlotLabel, p.join || p.host);
    c.SetVis(c.SlotMenu, p.join || p.host);
    c.SetVis(c.PlayersLabel, p.host);
    c.SetVis(c.PlayersMenu, p.host);
    c.RefreshControllerMenu();
    c.UpdateTwitchUI();
    c.SetVis(c.HostServerLabel, p.host);
    c.SetVis(c.HostServerMenu, p.host);
    // Visibility, streaming and Twitch only make sense for a game on a server, so a Host page set
    // to no server hides all three.
    const bool withServer = p.host && !c.HostNoServer();
    c.SetVis(c.HostVisPop, withServer);
    c.SetVis(c.StreamCheck, withServer);
    c.SetVis(c.TwitchButton, withServer);
    // The pointer is tested before its text is read. An empty warning stays hidden even on a game
    // page.
    c.SetVis(c.MapWarning, p.game && c.MapWarning && !c.MapWarning->text().isEmpty());

    c.Results().SyncVersionPlace();
    // With one version there is nothing to choose, so the menu is greyed; two or more enable it.
    // Join greys it whatever the count, and on other pages it keeps its state.
    if (c.VersionMenu && p.list)
        c.VersionMenu->setEnabled(c.Results().VersionCount() > 1);
    else if (c.VersionMenu && p.join)
        c.VersionMenu->setEnabled(false);

    c.SetVis(c.StateLabel, p.list);
    c.SetVis(c.StateMenu, p.list);
    if (p.list)
        c.FillStates();
}

void ControllerPageHost::ShowOptionsPage(Page page)
{
    for (QWidget* control : c.OptionControls)
        c.SetVis(control, page == Page::Options);
    // The custom controls go off even when Options is being opened, and the flag below is reset to
    // match. Hiding them without the flag would leave the two in disagreement.
    for (QWidget* control : c.CustomControls())
        c.SetVis(control, false);
    c.SetOptCustomShown(false);
    if (c.OptScroll() && page != Page::Options)
        c.SetBar(c.OptScroll(), false);
    if (c.OptDropMark())
        c.OptDropMark()->hide();
    // Runs last, once visibility and the custom flag are settled.
    if (page == Page::Options)
        c.LayoutOptions();
}

void ControllerPageHost::SetActionCaption(const QString& caption)
{
    if (c.ActionButton)
        c.ActionButton->setText(caption);
}

void ControllerPageHost::FillSlots(int players)
{
    c.FillSlots(players);
}

int ControllerPageHost::SessionRows() const
{
    return c.SessionList ? c.SessionList->RowCount() : 0;
}

bool ControllerPageHost::SkipAutoRefresh() const
{
    return c.SkipAutoRefresh();
}

bool ControllerPageHost::InLobby() const
{
    return c.InLobby();
}

QString ControllerPageHost::HostCaption() const
{
    // The order of the cases matters: picking a game for the lobby wins over the server and
    // broadcast choices. No server comes next, so a ticked broadcast box has no effect on the
    // caption there.
    if (c.InLobby() && c.LobbyPicking() && c.Mode() == c.LobbyTab())
        return QStringLiteral("Use this game in the lobby");
    return c.HostNoServer()                       ? QStringLiteral("Start game")
        : c.StreamCheck && c.StreamCheck->Value() ? QStringLiteral("Host game and broadcast")
                                                  : QStringLiteral("Host game");
}

// The players menu is filled first because the slots are counted from its choice. A choice of 0
// still gives one slot. The suggestion for the current game comes last, when both menus have their
// rows.
void ControllerPageHost::FillHostMenus()
{
    c.FillPlayersMenu();
    c.FillSlots(std::max(1, c.PlayersChosen()));
    if (c.CurrentGame())
        c.SuggestPlayers(c.CurrentGame());
}

void ControllerPageHost::StreamerStatusTick()
{
    c.StreamerStatusTick();
}

void ControllerPageHost::FinishSwitch(Page page)
{
    if (c.InLobby() && page == c.LobbyTab())
        c.SyncLobbyArea();
    if (c.Layout()) {
        c.Layout()->ApplyBoxHiding();
        c.Layout()->CheckFAway();
    }
}

void ControllerPageHost::RefreshSessions()
{
    c.RefreshSessions();
}

PageState ControllerPageHost::ViewNow() const
{
    PageState state;
    // Copies the pointer, not the filter states behind it, so the snapshot and the catalog share
    // one object until the catalog is given another.
    state.States = c.Cat()->States;
    state.Query = c.SearchBox ? c.SearchBox->text() : QString();
    state.Preset = c.Filters().PresetTag();
    state.Game = c.CurrentGame();
    state.Scroll = c.GameList ? c.GameList->ScrollPosition() : 0;
    state.Shown = c.Results().Shown();
    state.RowsKey = c.Results().RowsKey();
    state.GScroll = c.GridScroll ? c.GridScroll->value() : 0;
    return state;
}

void ControllerPageHost::ShowListOf(Page page, const PageState* state)
{
    // Only Host has a list of its own; every other page value falls back to Play's.
    c.GameList = page == Page::Host ? c.ListHost : c.ListPlay;
    // Rows and their key are kept as a pair. With no saved rows the results are emptied, so those
    // of the page just left don't linger.
    if (state && state->Shown)
        c.Results().KeepShown(*state->Shown, state->RowsKey);
    else
        c.Results().KeepShown(GameArray(), QString());
}

void ControllerPageHost::PutBackView(const PageState* state)
{
    if (!state) {
        // A new object is made instead of clearing the old one, because a snapshot of another page
        // may still point to it and would lose its filters.
        c.Cat()->States = CatFilterStatesPtr::create();
        if (c.SearchBox)
            c.SearchBox->clear();
        c.Filters().SelectPresetTag(QStringLiteral("all"));
        c.SetCurrentGame({});
        return;
    }
    c.Cat()->States = state->States;
    // Has to follow the line above, since it works on the states now in the catalog. The saved
    // preset and scroll positions are not applied in this method.
    FilterPanel::DropHiddenStates(*c.Cat(), FilterPanel::ShownBySettings());
    if (c.SearchBox)
        c.SearchBox->setText(state->Query);
    c.SetCurrentGame(state->Game);
}

void ControllerPageHost::PutBackScroll(const PageState& state)
{
    // Limits the saved row to the rows there are now: 40 in a list of 25 becomes 24. In an empty
    // list the inner limit is -1, which the outer one raises to 0. The list must be filled before
    // this runs.
    if (c.GameList)
        c.GameList->SetScrollPosition(std::max(0, std::min(state.Scroll, c.GameList->RowCount() - 1)));
    if (c.GridScroll)
        c.GridScroll->setValue(std::min(state.GScroll, c.GridScroll->maximum()));
}

void ControllerPageHost::ShowPageGame()
{
    // The game is already on show with its pictures, so only the menus and states are refreshed,
    // which spares a full `ShowGame`.
    if (c.CurrentGame() && c.GamePageView().ShowsWithPictures(c.CurrentGame())) {
        if (c.Mode() == Page::Host)
            c.SuggestPlayers(c.CurrentGame());
        c.FillVersionMenu(c.CurrentGame());
        c.FillStates();
    } else if (c.CurrentGame()) {
        c.ShowGame(c.CurrentGame());
    } else if (!c.Results().Shown().isEmpty()) {
        // Nothing was chosen, so the first result is taken. The row is selected only if the list
        // has rows; the game is shown either way. With no results nothing happens.
        if (c.GameList && c.GameList->RowCount() > 0)
            c.GameList->setCurrentItem(c.GameList->topLevelItem(0));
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
    for (int column = 0; column < headers.size() && c.GameList; ++column)
        c.GameList->SetHeading(column, headers[column]);
}

void ControllerPageHost::ApplySearchText()
{
    c.Cat()->SetQuery(c.SearchBox ? c.SearchBox->text() : QString());
}

void ControllerPageHost::ClearSearch()
{
    if (c.SearchBox)
        c.SearchBox->clear();
}

// No value means there is no menu, which differs from -1, a menu with no row chosen.
std::optional<int> ControllerPageHost::ViewRow() const
{
    return c.ViewMenu ? std::optional<int>(c.ViewMenu->currentIndex()) : std::nullopt;
}

// A row other than the present one fires `OnViewChanged` through the menu's connection; the same
// row fires nothing.
void ControllerPageHost::SetViewRow(int row)
{
    if (c.ViewMenu)
        c.ViewMenu->setCurrentIndex(row);
}

// Does the list and grid part of `ShowPageControls` alone, for a change of view that leaves the
// page as it is.
void ControllerPageHost::ShowViewKind(bool onListPage, bool thumbView)
{
    c.SetVis(c.GameList, onListPage && !thumbView);
    ListBox* other = c.OtherList();
    if (other && !other->isHidden())
        other->hide();
    c.SetVis(c.Grid, onListPage && thumbView);
    c.SetBar(c.GridScroll, onListPage && thumbView);
    if (thumbView) {
        // The scroll range is settled before the repaint is asked for, so the cards are drawn from
        // the right position.
        c.UpdateGridScroll();
        if (c.Grid)
            c.Grid->update();
    }
}

void ControllerPageHost::RefreshResults()
{
    c.RefreshResults();
}

void ControllerPageHost::RefillVersions()
{
    if (c.CurrentGame())
        c.FillVersionMenu(c.CurrentGame());
}
