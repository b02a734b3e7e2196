// The server list from the catalogue, the host server pop-up and the stored choice, and the start on
// this computer when the host chose no server.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "appearance/MenuList.h"
#include "core/Prefs.h"
#include "fsuae/LocalHost.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/HostChoice.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"

#include <QComboBox>

#include <SQLiteCpp/SQLiteCpp.h>

namespace {

QString SavedServer()
{
    return Prefs::Read(QStringLiteral("host_server"), Prefs::Read(QStringLiteral("server"), QString()));
}

} // namespace

void GameServers::FillServers()
{
    LAST_STEP("MainController.FillServers");
    names.clear();
    urls.clear();
    // Emptying the pop-up reports a change: it must not write the stored choice away.
    WindowShell::BusyScope busy(host.Shell());
    if (ui.HostServerMenu)
        ui.HostServerMenu->clear();
    SQLite::Database* db = host.Database();
    if (!db)
        return;
    QString sql = QStringLiteral("SELECT name, url FROM servers WHERE is_active = 1");
    if (!host.IsBetaBuild())
        sql += QStringLiteral(" AND is_test = 0");
    sql += QStringLiteral(" ORDER BY is_test, sort_order, server_id");
    try {
        SQLite::Statement query(*db, sql.toStdString());
        while (query.executeStep()) {
            names << QString::fromStdString(query.getColumn(0).getString());
            urls << QString::fromStdString(query.getColumn(1).getString());
        }
    } catch (const SQLite::Exception&) {
        // A damaged table: the servers read before it stay listed.
    }
    if (ui.HostServerMenu) {
        ui.HostServerMenu->addItems(HostChoice::Rows(names));
        // Server names and response times, and the row that checks them, read whole in the list.
        MenuList::FitToItems(ui.HostServerMenu);
        if (!names.isEmpty())
            ui.HostServerMenu->setCurrentIndex(HostChoice::RestoreRow(
                names, SavedServer(), Prefs::Read(QStringLiteral("host_where"), QString())));
    }
    if (ui.ServerHealthBar)
        ui.ServerHealthBar->update();
}

QString GameServers::ServerBase(int index) const
{
    return ServerRequests::Base(urls.value(index));
}

bool GameServers::HostNoServer() const
{
    return ui.HostServerMenu && !names.isEmpty() && ui.HostServerMenu->currentIndex() == names.size() + 1;
}

bool GameServers::HereOptionTakes()
{
    // An option ticked where it cannot work (FS-UAE's launcher gone since) is not shown as ticked, so it
    // does not turn the server the Host page shows into a refusal.
    return Prefs::IsOn(QStringLiteral("localhost"), false) && FSUAE::LocalHostProblem().isEmpty();
}

bool GameServers::HostHere() const
{
    if (HereOptionTakes())
        return true;
    return ui.HostServerMenu && !names.isEmpty() && ui.HostServerMenu->currentIndex() == names.size();
}

int GameServers::ListingServer() const
{
    return HostChoice::ListingIndex(names, SavedServer());
}

bool GameServers::LobbyHosting() const
{
    return host.Lobby().InLobby() && host.Lobby().IsHost();
}

void GameServers::OnHostServerChanged()
{
    LAST_STEP("MainController.OnHostServerChanged");
    if (host.Shell().Busy() || !ui.HostServerMenu)
        return;
    const int g = ui.HostServerMenu->currentIndex();
    const int n = int(names.size());
    const QString where = QStringLiteral("host_where");
    if (g == n + 1 && n > 0 && LobbyHosting()) {
        {
            WindowShell::BusyScope busy(host.Shell());
            LobbyClient& lobby = host.Lobby();
            ui.HostServerMenu->setCurrentIndex(lobby.LobbyHere() ? n : lobby.LobbyServerIndex());
        }
        host.Tell(QStringLiteral("A lobby's game needs a server. Close the lobby to play without one."));
        return;
    }
    if (n > 0 && g == n) {
        if (const QString problem = FSUAE::LocalHostProblem(); !problem.isEmpty()) {
            // Said now, not after a lobby's countdown: the pop-up goes back to the server that lists.
            {
                WindowShell::BusyScope busy(host.Shell());
                ui.HostServerMenu->setCurrentIndex(
                    LobbyHosting() ? host.Lobby().LobbyServerIndex() : ListingServer());
            }
            ChooseServer(ui.HostServerMenu->currentIndex());
            // The line keeps the reason once the box is closed.
            host.Shell().ShowStatus(problem);
            host.Tell(problem);
            return;
        }
        Prefs::Write(where, QStringLiteral("local"));
        host.SetMode(host.Shell().CurrentPage());
        LobbyServerFollow();
        return;
    }
    if (n > 0 && g == n + 1) {
        Prefs::Write(where, QStringLiteral("none"));
        host.SetMode(host.Shell().CurrentPage());
        return;
    }
    if (n > 0 && g > n + 1) {
        {
            WindowShell::BusyScope busy(host.Shell());
            ui.HostServerMenu->setCurrentIndex(ListingServer());
        }
        Prefs::Write(where, QString());
        PingServers();
        return;
    }
    ChooseServer(g);
}

void GameServers::ChooseServer(int row)
{
    Prefs::Write(QStringLiteral("host_where"), QString());
    if (row >= 0 && row < names.size())
        Prefs::Write(QStringLiteral("host_server"), names.at(row));
    host.SetMode(host.Shell().CurrentPage());
    LobbyServerFollow();
}

void GameServers::LobbyServerFollow()
{
    LAST_STEP("MainController.LobbyServerFollow");
    if (!LobbyHosting() || !ui.HostServerMenu)
        return;
    LobbyClient& lobby = host.Lobby();
    int c = ui.HostServerMenu->currentIndex();
    const bool here = HostHere();
    if (c >= names.size())
        c = ListingServer();
    if (c < 0 || c >= urls.size() || c == lobby.LobbyServerIndex()) {
        lobby.SetLobbyServer(lobby.LobbyServerIndex(), here);
        return;
    }
    lobby.SetLobbyServer(c, here);
    lobby.LobbyPost(QStringLiteral("server"),
        {QStringLiteral("server"), ServerBase(c), QStringLiteral("server_name"), names.at(c)});
}

void GameServers::PlayHereWithoutServer()
{
    LAST_STEP("MainController.PlayHereWithoutServer");
    const qint64 s = host.SelectedState();
    if (s >= 1 && s <= 100)
        host.Shell().ShowStatus(
            QStringLiteral("Online saves load in online games only: starting from the beginning."));
    WindowShell& shell = host.Shell();
    const Page was = shell.CurrentPage();
    shell.SetCurrentPage(Page::Play);
    host.Running().StartOfflineFrom(s > 100 ? s - 100 : 0);
    shell.SetCurrentPage(was);
}
