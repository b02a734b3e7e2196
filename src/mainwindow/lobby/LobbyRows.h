#pragma once

// The player list and the seat pop-up of a lobby, from a checked lobby state: one row per player seat
// in seat order (a member, a seat kept free for the classic client, or an open seat), then one per
// spectator; the cells of a member's row; and the FS-UAE port lines of this computer's further players.

#include "mainwindow/lobby/LobbyState.h"
#include "mainwindow/lobby/LobbyView.h"

#include <QColor>
#include <QHash>
#include <QStringList>

#include <array>
#include <functional>

// What the rows need of the lobby's game and of the user's settings.
struct LobbySeatFacts {
    std::array<QString, 10> seatName; // by seat number; empty without a name
    std::array<QColor, 10> seatColour; // invalid without a colour
    bool namesOnly = false; // `seat_names_only`: a named seat reads as its name alone
    int hotseat = 0; // players taking turns on one seat; 0 when they do not share it
    bool showGeo = false;
};

namespace LobbyRows {

QString PlayerCell(const LobbyMemberEntry& e);
QString LocationCell(const LobbyMemberEntry& e, bool showGeo);
QString ControllerCell(const LobbyMemberEntry& e);
QString ReadyCell(const LobbyMemberEntry& e);

// "Player n · name", or the name alone when only names are shown; "Player n" without a name.
QString SlotText(const LobbySeatFacts& facts, int seat);

// The rows of the player list.
QList<LobbyRow> Rows(const LobbyStateData& s, const LobbySeatFacts& facts);

// The seats a member may take: each seat up to `players` (and up to the game's maximum when it has one)
// that is the own seat or not taken, then "Spectator" while there is room or when spectating.
QList<LobbySeatItem> SeatItems(int players, int gameMax, const QHash<int, bool>& taken, const QString& mySlot,
    bool specRoom, const LobbySeatFacts& facts);

// The FS-UAE joystick port of a further player in the seat.
int PortOfSeat(int seat);

// "joystick_port_<port> = <controller>"; empty when the controller would break the line.
QString PortLine(const LobbyMemberEntry& e);

} // namespace LobbyRows
