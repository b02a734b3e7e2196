// The main window's answers to the lobby's games: the hosting and joining roads on the page they
// belong to, the player files, the search for the host's game and a new search of the open games.

#include "mainwindow/controller/ControllerLobbyHost.h"

#include "mainwindow/controller/ControllerRunHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/savesync/SaveSync.h"
#include "mainwindow/sessions/GameServers.h"
#include "mainwindow/sessions/SessionSeek.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {

// The run road reads the page to know a network start; the page shown stays as it is.
auto ModeFor(MainController& c, Page page)
{
    const Page was = c.Mode();
    c.Shell().SetCurrentPage(page);
    return qScopeGuard([&c, was] { c.Shell().SetCurrentPage(was); });
}

} // namespace

void ControllerLobbyHost::DisableActionButton()
{
    if (QPushButton* button = c.Ui().ActionButton) {
        button->setEnabled(false);
        button->repaint();
    }
}

bool ControllerLobbyHost::HostLobbyGame(int players, bool broadcast, QString& port)
{
    const auto mode = ModeFor(c, Page::Host);
    const bool created = c.Servers().HostSessionWith(players, broadcast);
    port = created ? c.Servers().LastHostPort() : QString();
    return created;
}

bool ControllerLobbyHost::JoinLobbyGame(
    const NetSessionPtr& session, const QString& slot, const QString& controller, const QStringList& lines)
{
    const auto mode = ModeFor(c, Page::Join);
    return c.Servers().JoinSessionWith(session, slot, controller, lines);
}

QString ControllerLobbyHost::SelectedController()
{
    return ControllerRunHost(c).SelectedController();
}

int ControllerLobbyHost::FetchPlayerFile(const FSUAE::PlayerFiles::Request& request)
{
    return c.Sync().FetchPlayerFile(request);
}

void ControllerLobbyHost::SessionAt(const QString& server, const QString& serverName, const QString& port,
    std::function<void(NetSessionPtr)> found)
{
    if (!seek)
        seek = std::make_unique<SessionSeek>();
    seek->SessionAt(server, serverName, port, std::move(found));
}

void ControllerLobbyHost::RefreshSessions()
{
    c.Servers().RefreshSessions();
}
