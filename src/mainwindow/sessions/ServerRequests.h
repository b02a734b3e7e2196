#pragma once

// The requests to a game server and the reading of its replies, as pure text: the base address, the
// creation ("send.php") and join ("join.php") addresses, the waiting time, the refusal mark, the
// name a listed game may have on this computer, and what is said of the lines left out of a server's
// configuration. Outside data is hostile: a reply or listing is at most
// kMostReply bytes, a session file kMostSessionFile, a text shown kMostShown characters.

#include "fsuae/ServerConfig.h"

#include <QString>
#include <QStringList>

namespace ServerRequests {

inline constexpr qint64 kMostReply = qint64(1) << 20;
inline constexpr qint64 kMostSessionFile = qint64(256) << 10;
inline constexpr qsizetype kMostPorts = 256;
inline constexpr qsizetype kMostFilesPerPort = 16;
inline constexpr qsizetype kMostShown = 500;
inline constexpr qsizetype kMostGameName = 200;
inline constexpr int kMostComputers = 9;

// The address with "/" at its end.
QString Base(const QString& url);

// What the creation request carries. The password and the ticket are secrets that go only to the
// chosen server: the password in the address, the ticket in the form body, never in an address.
struct Creation {
    QString base; // ending in "/"
    QString fileName; // the configuration's file name, ".fs-uae" at its end
    QString folder; // the configuration's folder on the configuration server
    int computers = 0;
    QString password;
    QString os;
    QString waiting; // whole seconds
    QString slot; // "1" to "9" or "s"
    QString tag;
    bool broadcast = false;
    bool ntsc = false;
    QString casterLogin; // both empty unless broadcasting with a valid ticket
    QString casterTicket;
    QString localPort; // empty unless the netplay server runs on this computer
};
QString SendAddress(const Creation& creation);
// The creation's form body: "caster=" and "&casterticket=", URL-encoded, when it carries a ticket;
// else empty.
QByteArray SendForm(const Creation& creation);

QString JoinAddress(const QString& base, const QString& gameName, const QString& port, const QString& slot,
    const QString& tag);

// Whether a join's answer says the game is not on the server any more: "not found" or "gone". A busy or
// failing server (5xx), a refusal of another kind or no answer says nothing of the game.
bool JoinFoundGone(int status);

// The setting `timeout` as the seconds the netplay server waits: a stored whole number of seconds as
// it stands; anything else counts as "Auto", 180 per player and at least 180.
QString WaitingTime(const QString& stored, int players);

// The "#Refused#" mark: true when the reply has it, with the server's reason after it.
bool Refused(const QString& reply, QString& reason);

// A text of the server's, shown: trimmed and cut.
QString Shown(const QString& text);

// A listed game's name as it may name files here: the safe-name rule, control characters as "_",
// at most kMostGameName characters.
QString SafeGameName(const QString& name);

// The status line when lines of a server's configuration were left out (FSUAE::ServerSettings): how
// many (DroppedEntries lists them in the saved-state log); empty when none. Short, so that it shows whole
// after the line before it.
QString DroppedNote(const FSUAE::LeftOut& left);

// The saved-state log's entries for the lines left out of the server's configuration: each line with
// why, as plain text, a password's value never shown.
QStringList DroppedEntries(const FSUAE::LeftOut& left, const QString& server);

} // namespace ServerRequests
