#pragma once

// What goes on the wire and into the log for the lobby service: its address, this computer's device
// identity, the fields of an action and the lobby log's lines.

#include <QDateTime>
#include <QString>
#include <QStringList>

struct CatGame;

namespace LobbyWire {

// The lobby service's address below the service base.
QString LobbyUrl();

// A new device identity: 32 lower-case hexadecimal digits from the system's cryptographic source.
QString NewDeviceId();

// The stored identity when it has exactly 32 characters; empty when a new one is needed.
QString UsableDeviceId(const QString& stored);

// "action", "id", "key" and "since" first, then the action's own pairs.
QStringList ActionFields(
    const QString& action, const QString& id, const QString& key, qint64 since, const QStringList& pairs);

// One line of lobby-log.txt, ended by CR LF: the local time, two blanks, "[id] " while in a lobby,
// and the text with its line ends written as " | ".
QString LogLine(const QDateTime& when, const QString& lobbyId, const QString& text);

// Appends a line to lobby-log.txt in the folder; the file starts anew once it reached 200,000 bytes.
void Log(const QString& folder, const QString& lobbyId, const QString& text);

// The game's "game_param": its configuration's file name without ".fs-uae", behind "single-player/"
// for a game of that folder.
QString GameParam(const CatGame& game);

// The Authorization header's value for a ticket; empty without one.
QByteArray TicketHeader(const QString& ticket);

} // namespace LobbyWire
