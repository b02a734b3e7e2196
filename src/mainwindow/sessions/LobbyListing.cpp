// The open lobbies in the open-games list: the lobby service's "list", asked with every search and
// dropped when a newer search has begun. A request that fails adds nothing.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobby/LobbyList.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"

#include <utility>

namespace {

// A friend's lobby found in the listing is joined this long after, once the listing is shown.
constexpr int kPendingJoinMs = 50;

} // namespace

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
    for (const NetSessionPtr& session : reply.lobbies) {
        AddSessionRow(session);
        if (!pendingLobbyJoin.isEmpty()
            && session->LobbyId.compare(pendingLobbyJoin, Qt::CaseInsensitive) == 0) {
            pendingLobbyJoin.clear();
            pendingLobbySession = session;
            host.Shell().Later(kPendingJoinMs, this, &GameServers::JoinPendingLobby);
        }
    }
    if (!pendingLobbyJoin.isEmpty()) {
        pendingLobbyJoin.clear();
        // Said until the next search, before what this one finds.
        searchNote = QStringLiteral("That lobby is not open any more.");
        host.Shell().ShowStatus(searchNote);
    }
    FindDone();
}

void GameServers::JoinPendingLobby()
{
    LAST_STEP("MainController.JoinPendingLobby");
    const NetSessionPtr session = std::exchange(pendingLobbySession, {});
    if (session && !host.Lobby().InLobby())
        host.Lobby().JoinLobby(session->LobbyId, session->GameName, session->LobbyHost);
}
