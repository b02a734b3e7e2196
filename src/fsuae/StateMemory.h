#pragma once

// The memories of the game's Amiga, from the settings FS-UAE is given (its Amiga model's own memory, then
// FS-UAE's memory options, then UAE's own), and the memory chunks of a saved state read against them.
// FS-UAE sizes a memory by its chunk and copies the chunk in whole (savestate.cpp restore_ram), but
// gives some memories fixed banks: only the sizes the game's Amiga has are taken. Any thread.

#include "fsuae/StateCheck.h"
#include "fsuae/StateFault.h"

#include <QByteArray>
#include <QString>

namespace FSUAE {

StateMemory StateMemoryOf(const QString& settings);

// A chunk FS-UAE copies into a memory ("CRAM", "BRAM", "FRAM", "FRA2", "BORO"...) of this unpacked size, the
// `board`th Zorro III one ("ZRAM") counted from 0, refused where the game's Amiga has no such memory or not
// of this size.
StateFault CheckMemoryChunk(const QByteArray& name, quint32 size, int board, const StateMemory& memory);

} // namespace FSUAE
