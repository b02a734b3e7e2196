#include "fsuae/ServerTogether.h"

#include "fsuae/EmulatorNumbers.h"
#include "fsuae/ServerCpu.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace FSUAE {

namespace {

enum class Space { Reserve, ZorroII };

struct Board {
    Space space;
    qint64 kb;
};

// The memory a board's setting gives and where UAE maps it; none for a setting of no such board.
std::optional<Board> BoardOf(const QString& key, const QString& value)
{
    static const QStringList reserveMb = {"uae_z3mem_size", "uae_z3mem2_size", "uae_megachipmem_size",
        "uae_gfxcard_size", "uae_cpuboardmem1_size", "uae_a3000mem_size", "uae_mbresmem_size"};
    static const QStringList reserve = {"zorro_iii_memory", "graphics_card_memory", "graphics_memory",
        "accelerator_memory", "motherboard_ram"};
    static const QStringList zorroIIMb = {"uae_fastmem_size", "uae_fastmem2_size"};
    static const QStringList zorroIIKb = {"uae_fastmem_size_k", "uae_fastmem2_size_k"};
    if (value.isEmpty())
        return std::nullopt;
    if (reserveMb.contains(key))
        return Board{Space::Reserve, UaeValue(value) * 1024};
    if (reserve.contains(key))
        return Board{Space::Reserve, MemoryKb(value, false)};
    if (zorroIIMb.contains(key))
        return Board{Space::ZorroII, UaeValue(value) * 1024};
    if (zorroIIKb.contains(key))
        return Board{Space::ZorroII, UaeValue(value)};
    if (key == QLatin1String("fast_memory"))
        return Board{Space::ZorroII, MemoryKb(value, false)};
    return std::nullopt;
}

// UAE maps a Blizzard board's memory, with its copy of the Kickstart, in whole 4 MB from 8 MB; on any
// other size that map lies past the memory UAE gave the board.
bool BlizzardTakes(qint64 mb)
{
    return mb >= 8 && mb % 4 == 0;
}

// The keys of the CPU's settings FS-UAE cannot start with, the CPU set up from the others.
QSet<QString> CpuLeftOut(const QHash<QString, QString>& set, const CpuSetUp& cpu)
{
    QSet<QString> left;
    const auto given = [&](const char* key) { return set.contains(QLatin1String(key)); };
    // The JIT compiler takes 64-bit pointers for the Amiga's memory on a 24-bit bus.
    if (cpu.jit && cpu.bus24) {
        left.insert(QStringLiteral("uae_cachesize"));
        left.insert(QStringLiteral("jit_compiler"));
    }
    // UAE sets up the MMU by its own model and runs the CPU's: another CPU's MMU is never reset.
    if (cpu.mmu != 0 && cpu.mmu != cpu.model) {
        if (given("uae_mmu_model")) {
            left.insert(QStringLiteral("uae_mmu_model"));
        } else {
            left.insert(QStringLiteral("uae_cpu_model"));
            left.insert(QStringLiteral("uae_cpu_type"));
        }
    }
    // UAE maps the Picasso IV's Zorro II memory, 20 MB, from 2 MB on, past 16 MB: a CPU with a 32-bit
    // bus that reads memory straight (the JIT, or its fast core without MMU) faults there.
    if (cpu.zorroIIPicassoIV && !cpu.bus24 && (cpu.jit || (cpu.mmu == 0 && !cpu.compatible)))
        left.insert(QStringLiteral("graphics_card"));
    if (cpu.blizzard && !BlizzardTakes(cpu.boardMb)) {
        left.insert(QStringLiteral("uae_cpuboardmem1_size"));
        if (!given("uae_cpuboardmem1_size"))
            left.insert(QStringLiteral("accelerator_memory"));
    }
    QSet<QString> setting;
    for (const QString& key : std::as_const(left))
        if (set.contains(key))
            setting.insert(key);
    return setting;
}

} // namespace

QSet<QString> LeftOutTogether(const QList<std::pair<QString, QString>>& settings)
{
    QList<std::pair<QString, QString>> kept = settings;
    QSet<QString> left;
    // Each setting left out may change the CPU the others set up.
    for (;;) {
        QHash<QString, QString> set;
        for (const auto& [key, value] : kept)
            set.insert(key, value);
        const QSet<QString> more = CpuLeftOut(set, CpuOf(kept));
        if (more.isEmpty())
            break;
        left += more;
        kept.removeIf(
            [&](const std::pair<QString, QString>& setting) { return more.contains(setting.first); });
    }
    qint64 reserved = 0; // KB
    qint64 zorroII = 0; // KB
    for (const auto& [key, value] : std::as_const(kept)) {
        const std::optional<Board> board = BoardOf(key, value);
        if (!board)
            continue;
        constexpr qint64 whole = 16 * 1024;
        const bool inReserve = board->space == Space::Reserve;
        qint64& sum = inReserve ? reserved : zorroII;
        const qint64 kb = inReserve ? (board->kb + whole - 1) / whole * whole : board->kb;
        if (sum + kb > (inReserve ? kServerBoardMemoryMb : kServerZorroIIMemoryMb) * 1024)
            left.insert(key);
        else
            sum += kb;
    }
    return left;
}

} // namespace FSUAE
