#pragma once

// What a game server's settings may not do together, though each is allowed alone: make FS-UAE 3.1.66
// end at start. Its JIT compiler ends FS-UAE ("64-bit pointer ... (fatal)") on an Amiga with a 24-bit
// address bus; memory boards past what UAE reserves for them make UAE map memory past its reserve, and
// Zorro II boards past their space end it too.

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

// The keys of the settings to leave out, from the settings in their order (key, value as written): the
// JIT compiler's where the Amiga has a 24-bit address bus or it cannot be told, and each memory board's
// that would take the boards' memory past kServerBoardMemoryMb or kServerZorroIIMemoryMb.
QSet<QString> LeftOutTogether(const QList<std::pair<QString, QString>>& settings);

} // namespace FSUAE
