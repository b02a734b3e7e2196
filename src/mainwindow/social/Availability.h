#pragma once

// Being available to play: the field every poll sends for it, and what the list of available players
// offers for a player (its double click, its menu, a mention in the chat entry, the channel page).
// Pure functions; the Friends page applies them.

#include <QList>
#include <QString>

namespace Social {

// A game the person would like to play: its shown name and its configuration; no file for none.
struct WishedGame {
    QString name;
    QString file;
};

// The poll's "avail" field for someone available: "*" for any game, else the game's shown name cut
// to 110 characters, "|" and its configuration.
QString AvailField(const WishedGame& wish);

// What a double click on an available player does: "join" their lobby, "invite" them into the
// person's, or "host" the game they would like.
QString AvDoubleAction(bool playerInLobby, bool userInLobby);

struct AvMenuItem {
    QString caption; // "-" for the separator
    QString tag;
    bool enabled = true;
};

// The menu of an available player named `name`; "&" in the name shows as itself.
QList<AvMenuItem> AvMenu(const QString& name, bool playerInLobby, bool userInLobby);

// The player's channel page under the Twitch web base; empty unless the base is https (or plain
// http on this computer, for the stand-in).
QString ChannelAddress(const QString& webBase, const QString& login);

} // namespace Social
