// The lobby's games: the host's launch when the countdown ran out, the members' search for the host's
// game and their join, and the end of a round. The hosting and joining roads block in a local event
// loop; while they do, the polls wait (LobbyLaunching, LobbyJoining), the action button is disabled and
// a state that arrives is applied after them.

#include "app/App.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobby/LobbyHost.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/sessions/ServerRequests.h"

#include <QPointer>

namespace {

// A netplay port as a game server's port folder names it.
bool UsablePort(const QString& port)
{
    bool ok = false;
    const int n = port.toInt(&ok);
    return ok && n >= 1 && n <= 65535 && port == QString::number(n);
}

} // namespace

void LobbyClient::HoldStates()
{
    applying = true;
}

void LobbyClient::ReleaseStates(bool held)
{
    if (held)
        return;
    applying = false;
    if (!pending)
        return;
    const Pending next = std::move(*pending);
    pending.reset();
    if (inLobby)
        ApplyChecked(next.json, next.data, next.fromReply);
}

void LobbyClient::FetchPlayerFile(const QString& gameName)
{
    FSUAE::PlayerFiles::Request request;
    request.lobbyUrl = LobbyWire::LobbyUrl();
    request.lobbyId = id;
    request.lobbyKey = key;
    request.configText = inLobby && game && !id.isEmpty() && !key.isEmpty() ? LobbyCfgText() : QString();
    request.game = gameName;
    request.authorization = LobbyWire::TicketHeader(host->Ticket());
    const int status = host->FetchPlayerFile(request);
    if (status >= 0)
        LobbyLog(QStringLiteral("playerfile ") + gameName + QStringLiteral(": ") + QString::number(status));
}

void LobbyClient::LobbyLaunchHost(quint64 forEntry)
{
    LAST_STEP("MainController.LobbyLaunchHost");
    // A host who left (or entered another lobby) since the countdown ran out creates nothing.
    if (!inLobby || entry != forEntry)
        return;
    const int connections = qMax(1, data ? data->connections : 1);
    const bool stay = data && data->stay;
    AddLobbyLine(QString(), QStringLiteral("Creating the game on the server..."), true, 0);
    EndCountdown();
    const bool held = applying;
    HoldStates();
    host->DisableActionButton();
    FetchPlayerFile(game ? host->ConfigBase(game) : QString());
    QString port;
    bool created = false;
    try {
        created = host->HostLobbyGame(connections, broadcast, port);
    } catch (const std::exception&) {
        created = false;
    }
    launching = false;
    if (!host->EmuBusy())
        host->EnableActionButton();
    const bool same = inLobby && entry == forEntry;
    if (same && created && !port.isEmpty()) {
        LobbyPost(QStringLiteral("launch"), {QStringLiteral("port"), port});
        if (stay) {
            awaitNext = true;
            AddLobbyLine(QString(),
                QStringLiteral("When the game is over, everyone comes back to this lobby."), true, 0);
        } else {
            QTimer::singleShot(times.hostDone, this, [this, at = entry] {
                if (entry == at)
                    ExitLobby(QString());
            });
        }
    } else if (same) {
        AddLobbyLine(
            QString(), QStringLiteral("The game could not be created: the countdown is stopped."), true, 0);
        hostStarted = false;
        launchFailed = true;
        LobbyPost(QStringLiteral("cancel"));
    }
    ReleaseStates(held);
}

void LobbyClient::LobbyLaunchJoin(quint64 forEntry)
{
    LAST_STEP("MainController.LobbyLaunchJoin");
    if (!inLobby || !data || entry != forEntry)
        return;
    // Only a listed game server is asked, and only for a real port.
    const QString base = ServerBase();
    if (base.isEmpty() || !UsablePort(launchPort)) {
        LobbyLog(QStringLiteral("launch: no listed server or port to look on"));
        JoinNotFound();
        return;
    }
    const QPointer<LobbyClient> self(this);
    host->SessionAt(base, data->serverName, launchPort, [self, forEntry](const NetSessionPtr& session) {
        if (self)
            self->JoinAnswered(forEntry, session);
    });
}

void LobbyClient::JoinAnswered(quint64 forEntry, const NetSessionPtr& session)
{
    // Leaving the lobby during the search ends it here without a word.
    if (!inLobby || !data || entry != forEntry)
        return;
    if (!session) {
        ++joinTries;
        if (joinTries < times.joinTries)
            QTimer::singleShot(times.joinTryGap, this, [this, forEntry] { LobbyLaunchJoin(forEntry); });
        else
            JoinNotFound();
        return;
    }
    const bool stay = data->stay;
    // Without a seat in the lobby there is none to ask the game server for.
    if (mySlot.isEmpty()) {
        JoinDone(false, stay);
        return;
    }
    AddLobbyLine(QString(), QStringLiteral("Joining the game..."), true, 0);
    EndCountdown();
    const bool held = applying;
    HoldStates();
    host->DisableActionButton();
    FetchPlayerFile(ServerRequests::SafeGameName(session->GameName));
    const QStringList lines = localLines;
    const QString controller = myController.isEmpty() ? host->SelectedController() : myController;
    bool started = false;
    try {
        started = host->JoinLobbyGame(session, mySlot, controller, lines);
    } catch (const std::exception&) {
        started = false;
    }
    if (!host->EmuBusy())
        host->EnableActionButton();
    if (inLobby && entry == forEntry)
        JoinDone(started, stay);
    ReleaseStates(held);
}

void LobbyClient::JoinDone(bool started, bool stay)
{
    if (stay) {
        joining = false;
        AddLobbyLine(QString(),
            started
                ? QStringLiteral("When the game is over you come back here. Leave lobby if you are done.")
                : QStringLiteral("Joining the host's game failed: you stay in this lobby for the next game."),
            true, 0);
        return;
    }
    ExitLobby(started
            ? QString()
            : QStringLiteral("Joining the host's game failed. Look for it on the Join a game tab."));
}

void LobbyClient::JoinNotFound()
{
    const QString name = data ? data->serverName : QString();
    if (data && data->stay) {
        joining = false;
        AddLobbyLine(QString(),
            QStringLiteral("The host's game was not found on ") + name
                + QStringLiteral(
                    ". You can look for it on the Join a game tab; you stay in this lobby for the "
                    "next game."),
            true, 0);
        return;
    }
    ExitLobby(QStringLiteral("The host's game was not found on ") + name
        + QStringLiteral(". Look for it on the Join a game tab."));
}

void LobbyClient::GameEnded()
{
    LAST_STEP("MainController.WatchEmulator");
    if (!inLobby || !isHost || !awaitNext)
        return;
    awaitNext = false;
    hostStarted = false;
    LobbyPost(QStringLiteral("next"));
}

void LobbyClient::LeaveForUpdate()
{
    if (!inLobby)
        return;
    LobbyLog(QStringLiteral("leaving the lobby: Pelloquin is updating"));
    LobbyPost(QStringLiteral("leave"));
    ExitLobby(QString());
}
