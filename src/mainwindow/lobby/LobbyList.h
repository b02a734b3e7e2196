#pragma once

// The lobby service's list of open lobbies as rows of the open-games list. The reply is read in order
// and the reading stops at the first thing wrong (not JSON, no "lobbies" array, an entry without a
// required member or with one of the wrong type): what was read before stays. Bounded: a reply over
// kMaxReplyBytes is refused, at most kMostLobbies lobbies and kMostTaken "taken" seats each are read,
// and only seats "1" to "9" and "s" mark a seat as taken. Texts are shown as plain text (LobbyText).

#include "mainwindow/sessions/NetSession.h"

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QList>

#include <optional>

struct LobbyListReply {
    QList<NetSessionPtr> lobbies;
    std::optional<nlohmann::ordered_json> streamer; // the streamer client's status, when sent
    bool whole = false; // false when the reading stopped early
};

namespace LobbyList {

inline constexpr qint64 kMaxReplyBytes = qint64(1) << 20;
inline constexpr int kMostLobbies = 200;
inline constexpr int kMostTaken = 20;

// `inLobbyId`: the lobby the user is in now, empty when none.
LobbyListReply Read(const QByteArray& body, const QString& inLobbyId);

// The "Started" column's hint for a lobby row.
QString Hint(const QString& visibility, bool mine, bool inIt);

} // namespace LobbyList
