#pragma once

// What a game server's settings may not do together, though each is allowed alone: make FS-UAE 3.1.66
// end at start. Its JIT compiler ends FS-UAE ("64-bit pointer ... (fatal)") on a CPU with a 24-bit
// address bus; an MMU beside another CPU than its own, the Picasso IV's Zorro II form beside a CPU that
// reads memory past 16 MB straight, and a Blizzard board's memory off the sizes UAE maps end it at the
// Amiga's first reset; memory boards past what UAE reserves for them make UAE map memory past its
// reserve, and Zorro II boards past their space end it too.

#include <QList>
#include <QSet>
#include <QString>

#include <utility>

namespace FSUAE {

// The memory, in MB, all boards UAE maps in its reserve may take together: their Zorro III fast and
// chip memory, the graphics card's, the accelerator's and the motherboard's, each in whole 16 MB.
// (FS-UAE reserves 2 GB; beyond 1 GB of Zorro III memory UAE leaves its own mapping for one that can
// lie past the reserve.)
constexpr int kServerBoardMemoryMb = 1024;
// The Zorro II fast memory all boards may take together: the 8 MB Zorro II space (two boards past it
// end FS-UAE on a segmentation fault).
constexpr int kServerZorroIIMemoryMb = 8;

// The keys of the settings to leave out, from the settings in their order (key, value as written), the
// CPU as FS-UAE and UAE set it up from them (ServerCpu): the JIT compiler's on a 24-bit address bus; UAE's
// MMU model where it is not the CPU's (or UAE's CPU where FS-UAE's MMU is not its own); the Picasso IV's
// Zorro II form beside the JIT or a fast CPU without MMU on a 32-bit bus; a Blizzard board's memory but
// in whole 4 MB from 8 MB; and each memory board's that would take the boards' memory past
// kServerBoardMemoryMb or kServerZorroIIMemoryMb.
QSet<QString> LeftOutTogether(const QList<std::pair<QString, QString>>& settings);

} // namespace FSUAE
