#pragma once

// The lobby state that the service sends with most replies, read once into plain values.
//
// The whole object is checked before anything of it is used: a required field that is missing or has
// the wrong type drops the state (the reason is given for the log), an optional field of the wrong
// type takes its default. Numbers are bounded: "players" and "game_max" 0 to 9, seats 0 to 9 (0: a
// spectator), a countdown at most a day; at most 100 member entries (more: malformed) and the last 500
// chat lines count. Every text is cleaned and cut (LobbyText).

#include <nlohmann/json.hpp>

#include <QList>
#include <QString>

#include <optional>

struct LobbyMemberEntry {
    int slot = 0; // 1 to 9; 0 without a seat (a spectator)
    QString member;
    bool local = false; // a further player on the member's computer
    QString name;
    bool ready = false;
    bool confirmed = false;
    bool spectator = false;
    QString controller;
    bool you = false; // the entry belongs to the asking computer
    bool host = false;
    QString twitch;
    QString full;
    QString owner;
    QString geo;
    int build = 0;
    int quiet = 0;
};

struct LobbyChatLine {
    qint64 seq = 0;
    QString who;
    bool inGame = false;
    QString text;
    bool sys = false;
    qint64 t = 0;
};

struct LobbyQueue {
    int pos = 0;
    QString onairTitle;
    QString onairWho;
    int onairMin = 0;
};

struct LobbyStateData {
    QString serverName;
    QString server;
    QString autostart = QStringLiteral("ready");
    bool hasBroadcast = false;
    bool broadcast = false;
    bool stay = false;
    std::optional<bool> host; // absent: the role stays as it is
    int connections = 1;
    bool launched = false; // "launched" is an object
    int launchedRound = 0;
    QString launchedPort;
    bool hasChat = false;
    QList<LobbyChatLine> chat;
    std::optional<qint64> seq;
    double countdown = -1;
    bool closed = false;
    QString closedWhy;
    QString game;
    QString title;
    int players = 2;
    int gameMax = 0;
    QList<LobbyMemberEntry> entries; // "slots"
    QList<int> reserved;
    int maxSpectators = 2;
    QString visibility = QStringLiteral("public");
    bool locked = false;
    int playerSeats = 0;
    int filled = 0;
    LobbyQueue queue;
    int round = 1;
    int idleLeft = -1;
    int idleWarn = 300;
};

namespace LobbyStateRead {

inline constexpr int kMaxMembers = 100;
inline constexpr int kMaxChatLines = 500;
inline constexpr int kMaxSeat = 9;
inline constexpr double kMaxCountdown = 86'400;

// The checked state, or none with `why` saying what was wrong.
std::optional<LobbyStateData> Read(const nlohmann::ordered_json& state, QString& why);

} // namespace LobbyStateRead
