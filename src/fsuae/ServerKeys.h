#pragma once

// The keys a game server's `keyboard_key_*` lines may not take: those FS-UAE keeps for itself (F11 and
// F12 with any modifier, and every F12 combination, written "mod_") and those this program keeps for
// its own shortcuts (Shortcuts).

#include <QString>

namespace FSUAE {

// Whether the key, as a `keyboard_key_` line names it ("ctrl_f1", "mod_q"), is kept from the game.
bool ServerKeyReserved(const QString& key);

} // namespace FSUAE
