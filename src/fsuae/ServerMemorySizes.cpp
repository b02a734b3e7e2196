#include "fsuae/ServerMemorySizes.h"

#include "fsuae/EmulatorNumbers.h"
#include "fsuae/ServerCpu.h"

#include <QList>

namespace FSUAE {

namespace {

// None, or a power of two.
bool Whole(qint64 n)
{
    return n == 0 || (n > 0 && (n & (n - 1)) == 0);
}

} // namespace

bool MemorySizeTaken(const QString& key, const QString& value)
{
    // FS-UAE's own options (configure_memory, the graphics card's), in KB, as UAE then checks them
    // (fixup_prefs): chip memory of 128 KB to 8 MB, slow memory as the A500's trapdoor boards, fast
    // memory in whole MB up to 8, Zorro III memory in whole MB.
    const auto kb = [&](bool small) { return qint64(MemoryKb(value, small)); };
    if (key == QLatin1String("chip_memory"))
        return QList<qint64>{0, 128, 256, 512, 1024, 1536, 2048, 4096, 8192}.contains(kb(true));
    if (key == QLatin1String("slow_memory"))
        return QList<qint64>{0, 512, 1024, 1536, 1792}.contains(kb(true));
    if (key == QLatin1String("fast_memory"))
        return QList<qint64>{0, 1024, 2048, 4096, 8192}.contains(kb(false));
    if (key == QLatin1String("zorro_iii_memory"))
        return kb(false) % 1024 == 0 && Whole(kb(false) / 1024);
    if (key == QLatin1String("motherboard_ram"))
        return kb(false) % 1024 == 0 && kb(false) / 1024 <= 64;
    if (key == QLatin1String("graphics_card_memory") || key == QLatin1String("graphics_memory"))
        return Whole(kb(false) / 1024);
    // UAE's own options in their units (cfgfile.cpp): chip memory in 512 KB (3 for 1.5 MB), slow
    // memory in 256 KB, the others in MB or KB.
    const qint64 n = UaeValue(value);
    if (key == QLatin1String("uae_chipmem_size"))
        return QList<qint64>{0, 1, 2, 3, 4, 8, 16}.contains(n);
    if (key == QLatin1String("uae_bogomem_size"))
        return QList<qint64>{0, 2, 4, 6, 7}.contains(n);
    if (key == QLatin1String("uae_fastmem_size") || key == QLatin1String("uae_fastmem2_size"))
        return Whole(n) && n <= 8;
    if (key == QLatin1String("uae_fastmem_size_k") || key == QLatin1String("uae_fastmem2_size_k"))
        return n == 0 || (Whole(n) && n >= 64 && n <= 8192);
    if (key == QLatin1String("uae_z3mem_size") || key == QLatin1String("uae_z3mem2_size")
        || key == QLatin1String("uae_gfxcard_size"))
        return Whole(n);
    if (key == QLatin1String("uae_megachipmem_size"))
        return Whole(n) || n == 384 || n == 768;
    if (key == QLatin1String("uae_a3000mem_size"))
        return n <= 64;
    if (key == QLatin1String("uae_mbresmem_size"))
        return n <= 128;
    return true;
}

} // namespace FSUAE
