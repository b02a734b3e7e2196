#include "fsuae/ServerTogether.h"

#include "fsuae/EmulatorNumbers.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace FSUAE {

namespace {

// The models FS-UAE gives a CPU with a 32-bit address bus.
bool WideModel(const QString& model)
{
    static const QStringList wide = {"A1200/1230", "A1200/1240", "A1200/1260", "A1200/PPC", "A3000", "A4000",
        "A4000/040", "A4000/PPC", "A4000/OS4"};
    return wide.contains(model);
}

std::optional<bool> UaeYes(const QString& value)
{
    static const QStringList yes = {"yes", "y", "true", "t", "1"};
    static const QStringList no = {"no", "n", "false", "f", "0"};
    if (yes.contains(value.toLower()))
        return true;
    if (no.contains(value.toLower()))
        return false;
    return std::nullopt;
}

// UAE's number: decimal, or hex behind "0x".
qint64 UaeValue(const QString& value)
{
    return value.startsWith(QLatin1String("0x")) ? value.mid(2).toLongLong(nullptr, 16) : value.toLongLong();
}

// Whether the Amiga's CPU has a 32-bit address bus: by FS-UAE's model, CPU and accelerator, then UAE's
// own options, which FS-UAE sets after its own. UAE options that disagree leave it untold.
bool WideAddressBus(const QHash<QString, QString>& set)
{
    const QString cpu = set.value(QStringLiteral("cpu"), QStringLiteral("auto"));
    const QString accelerator = set.value(QStringLiteral("accelerator"), QStringLiteral("none"));
    bool wide = false;
    if (cpu != QLatin1String("auto"))
        wide = cpu != QLatin1String("68000") && cpu != QLatin1String("68010")
            && cpu != QLatin1String("68EC020");
    else if (accelerator != QLatin1String("none"))
        wide = true;
    else
        wide = WideModel(set.value(QStringLiteral("amiga_model"), set.value(QStringLiteral("model"))));
    static const QStringList narrowTypes = {"68000", "68010", "68ec020", "68ec020/68881"};
    static const QStringList narrowModels = {"68000", "68010"};
    const auto type = set.constFind(QStringLiteral("uae_cpu_type"));
    const auto model = set.constFind(QStringLiteral("uae_cpu_model"));
    if ((type != set.cend() && narrowTypes.contains(*type))
        || (model != set.cend() && narrowModels.contains(*model)))
        return false;
    const auto addressing = set.constFind(QStringLiteral("uae_cpu_24bit_addressing"));
    return addressing != set.cend() ? UaeYes(*addressing) == false : wide;
}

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

} // namespace

QSet<QString> LeftOutTogether(const QList<std::pair<QString, QString>>& settings)
{
    QHash<QString, QString> set;
    for (const auto& [key, value] : settings)
        set.insert(key, value);
    QSet<QString> left;
    // UAE's cache size, which FS-UAE sets from jit_compiler first, turns the compiler on.
    const auto cache = set.constFind(QStringLiteral("uae_cachesize"));
    const bool compiler = set.value(QStringLiteral("jit_compiler")) == QLatin1String("1");
    const bool cached = cache != set.cend() && UaeValue(*cache) > 0;
    if ((cache != set.cend() ? cached : compiler) && !WideAddressBus(set)) {
        if (compiler)
            left.insert(QStringLiteral("jit_compiler"));
        if (cached)
            left.insert(QStringLiteral("uae_cachesize"));
    }
    qint64 reserved = 0; // KB
    qint64 zorroII = 0; // KB
    for (const auto& [key, value] : settings) {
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
