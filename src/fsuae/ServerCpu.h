#pragma once

// The 68k CPU FS-UAE 3.1.66 sets up from a configuration's settings: FS-UAE's model, accelerator, CPU
// and MMU options first, then UAE's own CPU options in their order, then UAE's own corrections.

#include <QList>
#include <QString>

#include <utility>

namespace FSUAE {

struct CpuSetUp {
    int model = 68000;
    int mmu = 0; // the MMU UAE emulates, 0 for none
    bool bus24 = true; // a 24-bit address bus
    bool jit = false; // the JIT compiler at work
    bool compatible = true; // UAE's compatible CPU, which reads memory through its banks
    bool blizzard = false; // a Blizzard accelerator board
    qint64 boardMb = 0; // the accelerator board's memory in MB; 0 for no board
    bool zorroIIPicassoIV = false; // the Picasso IV in its Zorro II form
};

// The settings in their order (key, value as written).
CpuSetUp CpuOf(const QList<std::pair<QString, QString>>& settings);

// UAE's number: decimal, or hex behind "0x".
qint64 UaeValue(const QString& value);

} // namespace FSUAE
