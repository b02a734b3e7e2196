#pragma once

// The emulated Amiga's memory inside a running emulator, found by the rumble script's find lines: the
// regions worth searching, the search for the anchor (the address of offset 0), and reading watched
// values. The memory is read through `Memory`, so the search runs on data in tests.
// Watcher thread only; nothing is kept between calls.

#include "input/RumbleScript.h"
#include "platform/platform.h"

#include <QList>

#include <functional>
#include <memory>

namespace Rumble {

// Read access to one process's memory.
class Memory {
public:
    virtual ~Memory() = default;
    // Bytes copied into `into` from `address`; 0 when nothing could be read.
    virtual qint64 Read(quint64 address, char* into, qint64 size) = 0;
    virtual QList<Platform::MemoryRegion> Regions() = 0;
    // The process still runs.
    virtual bool Alive() = 0;
};

// The memory of that very process, read through the system.
std::unique_ptr<Memory> ProcessMemory(const Platform::ProcessHandle& process);

// Regions the emulator may keep the Amiga's memory in: readable, writable, 256 KiB or more.
constexpr quint64 kMinRegion = 256 * 1024;
QList<Platform::MemoryRegion> ScanRegions(const QList<Platform::MemoryRegion>& regions);

// A big-endian value of 1, 2 or 4 bytes; false when it cannot be read whole.
bool ReadValue(Memory& memory, quint64 address, int size, qint64& value);

// Every watched value can be read with offset 0 at the anchor.
bool Usable(Memory& memory, const Script& script, quint64 anchor);

// Searches the regions, 1 MiB at a time, for the find lines' bytes: a hit at address A of a mark at
// offset F gives the anchor A - F when every watched value can be read there. An anchor on a 64 KiB
// boundary wins over the first one found, and ends the search after its region. After each block
// `giveWay` is called, which pauses so that a long scan leaves the processor to others; 0 when none
// is found, or as soon as `giveWay` answers false.
constexpr quint64 kBlock = 1024 * 1024;
quint64 Scan(Memory& memory, const Script& script, const std::function<bool()>& giveWay);

// At least one find line's bytes still lie at their place.
bool AnchorHolds(Memory& memory, const Script& script, quint64 anchor);

} // namespace Rumble
