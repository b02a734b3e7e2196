#pragma once

// What the social service's client needs of the rest of the window: the Twitch sign-in and ticket,
// what the person is doing now, and where a poll's reply goes.

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

class WindowShell;

class SocialHost {
public:
    virtual ~SocialHost() = default;

    virtual WindowShell& Shell() = 0;

    // Twitch: signed in; a ticket with time left and its value; the blocking account check with the
    // maker's service (its message is not shown); the service refused the ticket.
    virtual bool SignedIn() = 0;
    virtual bool HasValidTicket() = 0;
    virtual QString Ticket() = 0;
    virtual void CheckAccount() = 0;
    virtual void TicketRefused() = 0;

    // A game runs, and the name of the game last started.
    virtual bool GameRunning() = 0;
    virtual QString SocialGame() = 0;
    // In a lobby, its identity, and the lobby room's title (none when the room has no title label).
    virtual bool InLobby() = 0;
    virtual QString LobbyId() = 0;
    virtual std::optional<QString> LobbyTitle() = 0;

    // The availability field of the poll, and the newest chat message taken.
    virtual QString AvailText() = 0;
    virtual qint64 ChatSince() = 0;

    // Sends the invitation into the person's lobby.
    virtual void InviteFriend(const QString& login) = 0;
    // A poll's reply, parsed.
    virtual void ApplySocial(const nlohmann::ordered_json& reply) = 0;
};
