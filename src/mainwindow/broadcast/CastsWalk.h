#pragma once

// The streamer client's reading of the casts that hosts announced and of the games it finds: which
// announcements to look up and in what order, which to record as dealt with, whether a looked-up game
// is ready for the spectator, and the join key. Plain code, no requests.

#include "mainwindow/sessions/NetSession.h"

#include <QHash>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

namespace CastsWalk {

inline constexpr int kMostDone = 200;
inline constexpr qsizetype kMostName = 40;

// One game to look up on a game server of the list.
struct Candidate {
    QString server; // the base address as the cast gives it (matching the list's, "/" ended)
    QString serverName;
    QString port;
    QString key; // the announcement's key; empty for a game the server watch found
    QHash<QString, QString> names; // lower-cased tag -> full name, as the cast gives them
};

struct Plan {
    QList<Candidate> look; // in the order to look them up
    QStringList record; // announcement keys dealt with without a look-up
};

// A port folder's name the program puts into an address: 1 to 5 digits, at most 65535.
bool IsPort(const QString& port);

// The announcements of a "?action=casts" reply from the last to the first: those already done are
// passed over, one without "server", "port" or "at" is skipped, a bad port or a server not in the list
// is recorded. Nothing for a reply without a "casts" array.
Plan Read(const nlohmann::ordered_json& reply, const QStringList& done, const QStringList& serverUrls,
    const QStringList& serverNames);

enum class Verdict {
    Later, // not found, no streamer allowed or not all players in: looked at again later
    Taken, // the spectator's place is taken: recorded
    Ready,
};
Verdict Judge(const NetSession* session);

// The game's join key: the server's base address, the port, "|" and the session's start.
QString JoinKey(const QString& server, const QString& port, const NetSession& session);

// The cast's full names of the players connected in the session only, at most kMostName characters.
QHash<QString, QString> NamesFor(const QHash<QString, QString>& castNames, const NetSession& session);

// The full name of a tag: its entry (tag trimmed, lower-cased, trailing "_" removed) or the tag.
QString FullName(const QHash<QString, QString>& names, const QString& tag);

} // namespace CastsWalk
