#pragma once

// The game's media that a saved state from the network is read against (FSUAE::CheckNetworkState):
// what the settings FS-UAE is given for a network game (FSUAE::ServerSettings) put in its drives, each
// kept only when it lies inside its media folder of the FS-UAE folder and is there. Any thread.

#include "fsuae/StateCheck.h"

#include <QString>

namespace FSUAE {

// The floppies (drives 0 to 3, then the swap list), CD images, Kickstarts, hard drives with their
// read-only choice and file systems the settings name, in that order, each once; and the Amiga's memory
// and hardware (FSUAE::StateMemoryOf, FSUAE::StateMachineOf).
StateMedia StateMediaOf(const QString& settings, const QString& fsuaeFolder);
// The same inside this computer's FS-UAE folder (FSUAE::Folder).
StateMedia StateMediaOf(const QString& settings);

// A file FS-UAE may restore as a saved state from a game's saved-state folder: its name ends in
// ".uss" in any letter case ("Saved State 1.uss", "Saved State.uss" at the start, and
// "fs-uae-state_1.uss", which FS-UAE renames into a slot).
bool StateFileName(const QString& fileName);

} // namespace FSUAE
