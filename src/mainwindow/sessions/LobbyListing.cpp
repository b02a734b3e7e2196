// The open lobbies in the open-games list: the lobby service's "list", asked with every search and
// dropped when a newer search has begun. A request that fails adds nothing.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobby/LobbyList.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/sessions/ServersHost.h"

void GameServers::AskLobbyList()
{
    LAST_STEP("MainController.AskLobbyList");
    if (lobbyListJob)
        lobbyListJob->disconnect(this);
    lobbyListJob = std::make_shared<HttpJob>();
    lobbyListGen = findGen;
    connect(lobbyListJob.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* job, const QString&, int status, const QByteArray& body) {
            OnLobbyList(job, status, body);
        });
    const QByteArray header = LobbyWire::TicketHeader(host.TwitchTicket());
    if (!header.isEmpty())
        lobbyListJob->RequestHeader("Authorization", header);
    lobbyListJob->SetReplyLimit(LobbyList::kMaxReplyBytes);
    lobbyListJob->SetRequestContent(Net::FormBody({QStringLiteral("action"), QStringLiteral("list"),
                                        QStringLiteral("device"), host.Lobby().DeviceId()}),
        "application/x-www-form-urlencoded");
    try {
        lobbyListJob->Send("POST", LobbyWire::LobbyUrl(), times.findTimeoutS);
    } catch (const std::exception&) {
        lobbyListJob.reset();
    }
}

void GameServers::OnLobbyList(HttpJob* job, int status, const QByteArray& body)
{
    LAST_STEP("MainController.OnLobbyList");
    if (!lobbyListJob || job != lobbyListJob.get() || lobbyListGen != findGen || status != 200)
        return;
    lobbyListJob.reset();
    const LobbyClient& lobby = host.Lobby();
    const LobbyListReply reply = LobbyList::Read(body, lobby.InLobby() ? lobby.LobbyId() : QString());
    if (reply.streamer)
        host.ShowStreamerStatus(*reply.streamer);
    for (const NetSessionPtr& session : reply.lobbies)
        AddSessionRow(session);
    // Completed with the friends: a pending join of a friend's lobby is found here or ends.
    FindDone();
}
