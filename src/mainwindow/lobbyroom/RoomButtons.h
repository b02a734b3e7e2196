#pragma once

// Which of the lobby room's seat buttons show, which can be pressed and what the keep-free button
// reads: a plain function of the role, the selected row and the lobby's seat count.

#include <QString>

struct RoomSelection {
    int row = -1; // the selected row; -1 for none
    bool member = false; // the row holds a member entry
    bool mine = false; // that entry is this computer's
    bool local = false; // that entry is a further player
    bool spectator = false; // that entry watches
    bool keptFree = false; // the row is a seat kept free for the classic client
};

struct RoomButtonInput {
    bool shown = false; // the room is on show and no splash covers the window
    bool isHost = false;
    int players = 0; // the lobby's player seats; 0 before the first state
    bool spectating = false; // this computer watches
    RoomSelection selection;
};

struct RoomButtonStates {
    bool hostButtonsVisible = false; // Kick, Block, Make host, -, +, keep free
    bool kick = false; // Kick and Block can be pressed
    bool makeHost = false;
    bool remove = false;
    bool less = false;
    bool more = false;
    bool reserve = false;
    QString reserveCaption;
    bool addLocal = false;
};

namespace RoomButtons {

inline constexpr int kMaxSlots = 9;

RoomButtonStates Decide(const RoomButtonInput& in);

} // namespace RoomButtons
