// The lobby steps the game servers, hosting and joining take. Completed with the lobby protocol:
// until then there is no lobby to post to, open, join or leave, and a hosted lobby's server is the
// first listed one.

#include "mainwindow/lobby/LobbyClient.h"

// Completed with the lobby protocol.
int LobbyClient::LobbyServerIndex() const
{
    return 0;
}

// Completed with the lobby protocol.
bool LobbyClient::LobbyHere() const
{
    return false;
}

// Completed with the lobby protocol.
void LobbyClient::SetLobbyServer(int, bool)
{
}

// Completed with the lobby protocol.
void LobbyClient::LobbyPost(const QString&, const QStringList&)
{
}

// Completed with the lobby protocol.
void LobbyClient::OpenLobby(int, bool, int)
{
}

// Completed with the lobby protocol.
void LobbyClient::JoinLobby(const QSharedPointer<const NetSession>&)
{
}

// Completed with the lobby protocol.
void LobbyClient::ExitLobby(const QString&)
{
}

// Completed with the lobby protocol.
QString LobbyClient::LobbyId() const
{
    return {};
}

// Completed with the lobby protocol.
CatGamePtr LobbyClient::LobbyGame() const
{
    return {};
}

// Completed with the lobby protocol.
QString LobbyClient::LobbyMySlot() const
{
    return QStringLiteral("1");
}

// Completed with the lobby protocol.
int LobbyClient::LobbyPlayers() const
{
    return 0;
}

// Completed with the lobby protocol.
QStringList LobbyClient::LobbyLocalLines() const
{
    return {};
}

// Completed with the lobby protocol.
void LobbyClient::LobbyActionPressed()
{
}

// Completed with the lobby protocol.
void LobbyClient::LobbyUseGame()
{
}
