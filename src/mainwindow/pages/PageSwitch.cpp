// Switching the main window to another page in one frozen pass over its controls.

#include "mainwindow/pages/PageSwitch.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/pages/PageHost.h"
#include "mainwindow/pages/PageTimes.h"
#include "mainwindow/pages/SteadyClock.h"
#include "mainwindow/sessions/FinderTexts.h"
#include "mainwindow/shell/FreezeScope.h"
#include "mainwindow/shell/WindowShell.h"

#include <QTimer>

#include <algorithm>

PageTimes PageTimes::current;

PageSwitch::PageSwitch(WindowShell& shell, PageHost& host)
    : shell(shell)
    , host(host)
{
}

void PageSwitch::SetMode(Page mode)
{
    LAST_STEP("PageSwitch.SetMode");
    bool refreshJoin = false;
    {
        FreezeScope freeze(shell);
        const Page old = shell.CurrentPage();
        if (mode == Page::Options)
            host.PrepareOptionsPage();
        if (mode != old && IsGamePage(mode))
            Prefs::Write(QStringLiteral("tab"), QString::number(static_cast<int>(mode)));
        // The shared controls hold the list page's state on every other page too, so entering Join from
        // any page keeps it as the user left it, for the way back.
        if (mode == Page::Join && old != Page::Join && host.ShownCatalog())
            SaveModeState(lastCatMode);
        shell.SetCurrentPage(mode);
        // The start-up chain and the preloading of the other page switch pages the user does not see.
        if (!host.SkipAutoRefresh())
            shell.DropOtherPageStatus();
        KeepListPageState(mode, old);

        const PageKinds kinds{IsListPage(mode), IsGamePage(mode), mode == Page::Join, mode == Page::Host};
        host.ShowPageControls(kinds, thumbView);
        host.SyncPageAreas();
        if (kinds.game)
            host.Relayout();
        EnteringStatus(mode, old);
        host.ShowStartArea(kinds);
        host.ShowOptionsPage(mode);

        if (mode == Page::Play)
            host.SetActionCaption(QStringLiteral("Start game"));
        else if (kinds.join)
            refreshJoin = JoinWork();
        else if (kinds.host)
            HostWork();
        host.FinishSwitch(mode);
    }
    if (refreshJoin)
        host.RefreshSessions();
}

void PageSwitch::KeepListPageState(Page mode, Page old)
{
    if (!host.ShownCatalog() || !IsListPage(mode))
        return;
    if (mode != lastCatMode) {
        SaveModeState(lastCatMode);
        RestoreModeState(mode);
        lastCatMode = mode;
    } else if (old == Page::Join && modeStates.contains(mode)) {
        RestoreModeState(mode);
    }
}

void PageSwitch::EnteringStatus(Page mode, Page old)
{
    if (mode == Page::Options && old != Page::Options)
        shell.ShowStatusOn(mode,
            host.LayoutUnlocked()
                ? QStringLiteral(
                    "Options apply the next time a game starts. Drag a group by its title to move it.")
                : QStringLiteral(
                    "Options apply the next time a game starts. (Appearance > Lock the layout: off to "
                    "move the groups.)"));
    if (mode == Page::Friends && old != Page::Friends)
        shell.ShowStatusOn(mode,
            host.TwitchSignedIn() ? QStringLiteral("Friends: add friends by their Twitch name, invite them "
                                                   "from a lobby, or say hello in the chat.")
                                  : QStringLiteral("Sign in with Twitch to use Friends."));
}

// The Join page asks the game servers again when its list is empty or its last look is old enough.
bool PageSwitch::JoinWork()
{
    host.SetActionCaption(QStringLiteral("Join game"));
    host.FillSlots(8);
    const int rows = host.SessionRows();
    bool refresh = false;
    if (!host.SkipAutoRefresh() && !host.InLobby()) {
        const qint64 now = SteadyMicros();
        refresh = rows == 0 || now - lastJoinRefresh > PageTimes::current.joinRefreshUs;
        if (refresh)
            lastJoinRefresh = now;
    }
    if (refresh)
        return true;
    // In a lobby the list is what the last search found, or nothing: the status says why.
    if (host.InLobby() && !host.SkipAutoRefresh())
        shell.ShowStatusOn(Page::Join, FinderTexts::NotSearchedInLobby(rows));
    else if (rows >= 1)
        shell.ShowStatusOn(Page::Join, FinderTexts::Listed(rows, host.GameRunning()));
    return false;
}

void PageSwitch::HostWork()
{
    host.SetActionCaption(host.HostCaption());
    host.FillHostMenus();
    if (!streamerStatusScheduled) {
        streamerStatusScheduled = true;
        QTimer::singleShot(PageTimes::current.streamerStatus, this, [this] { host.StreamerStatusTick(); });
    }
}

ListSettings& PageSwitch::List()
{
    return list;
}

void PageSwitch::ResetListSettings()
{
    list = ListSettings();
}

Page PageSwitch::LastCatMode() const
{
    return lastCatMode;
}

void PageSwitch::SetLastCatMode(Page page)
{
    lastCatMode = page;
}

qint64 PageSwitch::LastJoinRefresh() const
{
    return lastJoinRefresh;
}

void PageSwitch::SetLastJoinRefresh(qint64 micros)
{
    lastJoinRefresh = micros;
}

bool PageSwitch::StreamerStatusScheduled() const
{
    return streamerStatusScheduled;
}

void PageSwitch::SetStreamerStatusScheduled(bool scheduled)
{
    streamerStatusScheduled = scheduled;
}
