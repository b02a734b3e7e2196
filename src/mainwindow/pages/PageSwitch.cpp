// Switching the main window to another page in one frozen pass over its controls.

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/pages/SteadyClock.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/shell/FreezeScope.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

namespace {

struct Pages {
    bool list; // Play or Host
    bool game; // Play, Join or Host
    bool join;
    bool host;
};

void KeepListPageState(MainController& c, Page mode, Page old)
{
    if (!c.Cat || !IsListPage(mode))
        return;
    if (mode != c.LastCatMode) {
        c.SaveModeState(c.LastCatMode);
        c.RestoreModeState(mode);
        c.LastCatMode = mode;
    } else if (old == Page::Join && c.ModeStates.contains(mode)) {
        c.RestoreModeState(mode);
    }
}

void ShowPageControls(MainController& c, const Pages& p)
{
    const bool countRoom = !c.Layout || !c.Layout->CountNoRoom();
    c.SetVis(c.SearchBox, p.list);
    c.SetVis(c.PresetMenu, p.list);
    c.SetVis(c.ViewMenu, p.list);
    c.SetVis(c.CountLabel, p.list && countRoom);
    c.SetVis(c.FiltersTitle, p.list);
    c.SetVis(c.ClearButton, p.list);
    c.SetVis(c.FilterList, p.list);
    c.SetVis(c.GameList, p.list && !c.ThumbView);
    c.SetVis(c.OtherList(), false);
    c.SetVis(c.Grid, p.list && c.ThumbView);
    c.SetBar(c.GridScroll, p.list && c.ThumbView);
    c.SetVis(c.ServerHealthBar, p.join);
    c.SizeHealthBar();
    c.SetVis(c.RefreshButton, p.join);
    const bool streamer = p.join && c.IsStreamerClient();
    c.SetVis(c.StreamerCheck, streamer);
    c.SetVis(c.ObsButton, streamer);
    c.SetVis(c.ScriptsCheck, p.join && c.ScriptOptionsOn());
    c.SetVis(c.SessionList, p.join);
    c.SetVis(c.ControllerMore, c.Mode() == Page::Play);
    c.SyncMoreButton();
    const std::initializer_list<QWidget*> gamePage{c.Shot, c.PrevButton, c.NextButton, c.ShotLabel,
        c.TitleLabel, c.FactsArea, c.NotesArea, c.ControllerLabel, c.ControllerMenu, c.ActionButton};
    for (QWidget* control : gamePage)
        c.SetVis(control, p.game);
}

void EnteringStatus(MainController& c, Page mode, Page old)
{
    if (mode == Page::Options && old != Page::Options)
        c.ShowStatus(c.LayoutUnlocked
                ? QStringLiteral(
                    "Options apply the next time a game starts. Drag a group by its title to move it.")
                : QStringLiteral(
                    "Options apply the next time a game starts. (Appearance > Lock the layout: off to "
                    "move the groups.)"));
    if (mode == Page::Friends && old != Page::Friends)
        c.ShowStatus(c.TwitchSignedIn()
                ? QStringLiteral("Friends: add friends by their Twitch name, invite them "
                                 "from a lobby, or say hello in the chat.")
                : QStringLiteral("Sign in with Twitch to use Friends."));
}

void ShowStartArea(MainController& c, const Pages& p)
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
    const bool withServer = p.host && !c.HostNoServer();
    c.SetVis(c.HostVisPop, withServer);
    c.SetVis(c.StreamCheck, withServer);
    c.SetVis(c.TwitchButton, withServer);
    c.SetVis(c.MapWarning, p.game && c.MapWarning && !c.MapWarning->text().isEmpty());

    c.Results().SyncVersionPlace();
    if (c.VersionMenu && p.list)
        c.VersionMenu->setEnabled(c.Results().VersionCount() > 1);
    else if (c.VersionMenu && p.join)
        c.VersionMenu->setEnabled(false);

    c.SetVis(c.StateLabel, p.list);
    c.SetVis(c.StateMenu, p.list);
    if (p.list)
        c.FillStates();
}

void ShowOptionsPage(MainController& c, Page mode)
{
    for (QWidget* control : c.OptionControls)
        c.SetVis(control, mode == Page::Options);
    for (QWidget* control : c.CustomControls)
        c.SetVis(control, false);
    c.OptCustomShown = false;
    if (c.OptScroll && mode != Page::Options)
        c.SetBar(c.OptScroll, false);
    if (c.OptDropMark)
        c.OptDropMark->hide();
    if (mode == Page::Options)
        c.LayoutOptions();
}

// The Join page asks the game servers again when its list is empty or its last look is old enough.
bool JoinWork(MainController& c)
{
    if (c.ActionButton)
        c.ActionButton->setText(QStringLiteral("Join game"));
    c.FillSlots(8);
    const int rows = c.SessionList ? c.SessionList->RowCount() : 0;
    bool refresh = false;
    if (!c.SkipAutoRefresh && !c.InLobby) {
        const qint64 now = SteadyMicros();
        refresh = rows == 0 || now - c.LastJoinRefresh > MainController::pageTimes.joinRefreshUs;
        if (refresh)
            c.LastJoinRefresh = now;
    }
    if (!refresh && rows >= 1)
        c.ShowStatus(QString::number(rows) + QStringLiteral(" open game(s). Pick one and press Join game."));
    return refresh;
}

void HostWork(MainController& c)
{
    QString caption = c.HostNoServer()            ? QStringLiteral("Start game")
        : c.StreamCheck && c.StreamCheck->Value() ? QStringLiteral("Host game and broadcast")
                                                  : QStringLiteral("Host game");
    if (c.InLobby && c.LobbyPicking && c.Mode() == c.LobbyTab)
        caption = QStringLiteral("Use this game in the lobby");
    if (c.ActionButton)
        c.ActionButton->setText(caption);
    c.FillPlayersMenu();
    c.FillSlots(std::max(1, c.PlayersChosen()));
    if (c.CurrentGame)
        c.SuggestPlayers(c.CurrentGame);
    if (!c.StreamerStatusScheduled) {
        c.StreamerStatusScheduled = true;
        QTimer::singleShot(MainController::pageTimes.streamerStatus, &c, &MainController::StreamerStatusTick);
    }
}

} // namespace

void MainController::SetMode(Page mode)
{
    LAST_STEP("MainController.SetMode");
    bool refreshJoin = false;
    {
        FreezeScope freeze(Shell);
        const Page old = Mode();
        if (mode == Page::Options && !OptionsBuilt)
            EnsureOptionsPage(true);
        if (mode == Page::Options)
            UpdateTagLock();
        if (mode != old && IsGamePage(mode))
            Prefs::Write(QStringLiteral("tab"), QString::number(static_cast<int>(mode)));
        // The shared controls hold the list page's state on every other page too, so entering Join from
        // any page keeps it as the user left it, for the way back.
        if (mode == Page::Join && old != Page::Join && Cat)
            SaveModeState(LastCatMode);
        Shell.SetCurrentPage(mode);
        KeepListPageState(*this, mode, old);

        const Pages pages{IsListPage(mode), IsGamePage(mode), mode == Page::Join, mode == Page::Host};
        ShowPageControls(*this, pages);
        SyncStopButton();
        SyncLobbyArea();
        SyncLocalArea();
        SyncFriendsArea();
        HideMainGrips();
        if (pages.game)
            Relayout();
        EnteringStatus(*this, mode, old);
        ShowStartArea(*this, pages);
        ShowOptionsPage(*this, mode);

        if (mode == Page::Play && ActionButton)
            ActionButton->setText(QStringLiteral("Start game"));
        else if (pages.join)
            refreshJoin = JoinWork(*this);
        else if (pages.host)
            HostWork(*this);
        if (InLobby && mode == LobbyTab)
            SyncLobbyArea();
        if (Layout) {
            Layout->ApplyBoxHiding();
            Layout->CheckFAway();
        }
    }
    if (refreshJoin)
        RefreshSessions();
}
