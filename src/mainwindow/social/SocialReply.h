#pragma once

// The social service's poll reply turned into what the Friends page shows: the friends list's rows,
// the available players, the requests list, the counts and the invitation to announce. The reply is
// checked whole first: a missing required field or a value of the wrong kind gives no model at all,
// so a damaged reply never leaves rows pointing at other people.

#include <QList>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

namespace Social {

// Bounds on what one reply may bring; text from others is one plain line.
inline constexpr int kNameMax = 64; // names, logins, lobby identities
inline constexpr int kTextMax = 200; // status lines and game titles
inline constexpr int kListMax = 1000; // entries taken per list

struct FriendRow {
    QString login;
    QString name; // as shown: available players with the star and the "not a friend" mark
    bool online = false;
    QString lobby;
    bool canInvite = true;
    QString text; // the line under the name
    bool available = false;
    bool isFriend = true;
    QString availFile; // the configuration an available player chose; empty for any game
};

struct AvailableRow {
    QString login;
    QString name;
    QString lobby;
    QString text; // the available list's row
};

struct RequestRow {
    QString kind; // "invite", "request" or "sent"
    qint64 id = 0;
    QString login;
    QString name;
    QString lobby;
    QString game;
    QString text; // the requests list's row
};

// Who sees the user online, as the page's pop-up orders it.
enum class Visibility { Friends = 0, Everyone = 1, Nobody = 2 };

struct OwnSettings {
    Visibility visibility = Visibility::Friends;
    bool showGame = true;
    bool allowInvites = true;
};

struct Model {
    std::optional<OwnSettings> me;
    QList<FriendRow> friends; // available players, then friends online, then offline
    QList<AvailableRow> available;
    QList<RequestRow> requests; // invitations, then requests received, then requests sent
    int friendsOnline = 0; // of every friend the reply lists, not only the rows taken
    int friendsTotal = 0;
    int pending = 0; // invitations and requests received
    int online = 0; // users online, for the chat's title
    bool hasInvites = false; // the reply listed invitations (possibly none)
    QList<qint64> newInvites; // invitations not seen before, in reply order
    std::optional<nlohmann::ordered_json> chat; // the new chat records, when the reply has them
    std::optional<nlohmann::ordered_json> blocked; // the blocked users, when the reply has them
};

// The model of a parsed poll reply; nothing when it is not an object or any part of it is damaged.
// `seen` holds the invitations already announced; the first of `newInvites` is the one to announce.
std::optional<Model> ReadReply(const nlohmann::ordered_json& reply, const QSet<qint64>& seen);

// How long ago a friend was last online.
QString AgoText(qint64 seconds);

// The title above the global chat.
QString ChatTitle(int online);

// The requests list's row when there is nothing to answer.
inline QString NoRequestsRow()
{
    return QStringLiteral("No invites or friend requests");
}

} // namespace Social
