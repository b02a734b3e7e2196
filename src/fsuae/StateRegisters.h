#pragma once

// The chunks of a saved state that hold the Amiga's processor, chips and boards, read field by field as
// FS-UAE 3.1.66's restorers read them (newcpu.cpp, fpp.cpp, custom.cpp, cia.cpp, audio.cpp, blitter.cpp,
// disk.cpp, akiko.cpp, cdtv.cpp, ...). A restorer reads its fields whatever the chunk's length, so a
// chunk shorter than what it reads leaves the reading failed (StateFields::Ok), and a count or model
// that indexes one of FS-UAE's tables is checked against the table.

#include "fsuae/StateFault.h"
#include "fsuae/StateFields.h"

#include <QByteArray>
#include <QList>

namespace FSUAE {

// What a chunk read earlier in the same state decides for a later one.
struct StateRegisters {
    QList<quint32> graphicsMemory; // the graphics card's memory the game's Amiga has, which "P96 " sets
    quint32 cpuModel = 0; // from "CPU ", 0 before it
};

using RegistersReader = StateFault (*)(StateFields& fields, StateRegisters& registers);

// The reader of a chunk of this name, or none for a chunk that is not one of these.
RegistersReader RegistersReaderOf(const QByteArray& name);

} // namespace FSUAE
