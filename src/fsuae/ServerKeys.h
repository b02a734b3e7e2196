#pragma once

// The keys a game server's `keyboard_key_*` lines may not take: those FS-UAE binds to its own actions
// (every F12 combination, written "mod_", and the keys its own key map binds under any modifier: F11,
// F12, Pause, Print, the volume, mute and audio keys), the other keys it keeps (Shortcuts), and this
// program's shortcut keys: the defaults and the person's keys in force for this start.

#include <QString>

namespace FSUAE {

// Whether the key, as a `keyboard_key_` line names it ("ctrl_f1", "mod_q"), is kept from the game.
bool ServerKeyReserved(const QString& key);

} // namespace FSUAE
