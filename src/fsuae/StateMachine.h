#pragma once

// The hardware of the game's Amiga, from the settings FS-UAE is given (its model's chipset as UAE's
// quick-start sets it, FS-UAE's drive, network card and cartridge options, then UAE's own options in
// line order), and the chunks of a saved state read against it. FS-UAE's save_state writes a board's
// chunk only where the board is set up (savestate.cpp), and each restorer sets its board up as the
// chunk says, whether the Amiga has it or not: such a chunk is refused, and so are chipset switches
// other than FS-UAE's for the game. Any thread.

#include "fsuae/StateCheck.h"
#include "fsuae/StateFault.h"
#include "fsuae/StateFields.h"

#include <QByteArray>
#include <QString>

namespace FSUAE {

StateMachine StateMachineOf(const QString& settings);

// False for a chunk FS-UAE writes only for hardware the game's Amiga does not have (the graphics card by
// its memory); true for every other.
bool MachineHas(const QByteArray& name, const StateMachine& machine, const StateMemory& memory);

// The chipset's chunk ("CHPX"): its board switches must be the machine's.
StateFault CheckChipset(StateFields& fields, const ChipsetSwitches& switches);

} // namespace FSUAE
