/*
 * Works out the CPU, MMU, address bus, JIT, accelerator memory and Picasso IV form that a list of
 * settings leads to. FS-UAE's options are looked up by key in a fixed order, starting from the
 * Amiga model's row in a table. UAE's options then run over that result in the order of the list,
 * and the corrections come last because they judge the final combination. The steps share one
 * CpuSetUp and a few working fields, so each depends on what the earlier ones left there.
 */
#include "fsuae/ServerCpu.h"

#include "fsuae/EmulatorNumbers.h"

#include <QHash>
#include <QStringList>

#include <optional>

namespace FSUAE {

namespace {

struct Model {
    const char* name;
    int cpu;
    int mmu;
    bool bus24;
    // A word for AcceleratorOf, empty for a model that brings no board.
    const char* accelerator;
};

// FS-UAE's models: their CPU, MMU, address bus and accelerator (config-model.c).
Model ModelOf(const QString& name)
{
    static const Model models[] = {
        {"A500", 68000, 0, true, ""},
        {"A500/512K", 68000, 0, true, ""},
        {"A500+", 68000, 0, true, ""},
        {"A600", 68000, 0, true, ""},
        {"A1000", 68000, 0, true, ""},
        {"CDTV", 68000, 0, true, ""},
        {"CD32", 68020, 0, true, ""},
        {"CD32/FMV", 68020, 0, true, ""},
        {"A1200", 68020, 0, true, ""},
        {"A1200/3.0", 68020, 0, true, ""},
        {"A1200/020", 68020, 0, false, ""},
        {"A1200/1230", 68020, 0, false, "blizzard-1230-iv"},
        {"A1200/1240", 68020, 0, false, "blizzard-1240"},
        {"A1200/1260", 68020, 0, false, "blizzard-1260"},
        {"A1200/PPC", 68020, 0, false, "blizzard-ppc"},
        {"A3000", 68030, 68030, false, ""},
        {"A4000", 68030, 0, false, ""},
        {"A4000/040", 68040, 0, false, ""},
        {"A4000/PPC", 68040, 0, false, "cyberstorm-ppc"},
        {"A4000/OS4", 68040, 0, false, "cyberstorm-ppc"},
    };
    for (const Model& model : models)
        if (SameWord(name, QLatin1String(model.name)))
            return model;
    // A missing or unknown name falls back to the first row, so the A500 must stay first.
    return models[0];
}

struct Cpu {
    const char* name;
    int model;
    int mmu;
    bool bus24;
};

// FS-UAE's CPU words (config-hardware.c).
std::optional<Cpu> CpuWord(const QString& word)
{
    static const Cpu cpus[] = {
        {"68000", 68000, 0, true},
        {"68010", 68010, 0, true},
        {"68EC020", 68020, 0, true},
        {"68020", 68020, 0, false},
        {"68EC030", 68030, 0, false},
        {"68030", 68030, 68030, false},
        {"68EC040", 68040, 0, false},
        {"68LC040", 68040, 68040, false},
        {"68040", 68040, 68040, false},
        {"68040-NOMMU", 68040, 0, false},
        {"68EC060", 68060, 0, false},
        {"68LC060", 68060, 68060, false},
        {"68060-NOMMU", 68060, 0, false},
        {"68060", 68060, 68060, false},
    };
    for (const Cpu& cpu : cpus)
        if (SameWord(word, QLatin1String(cpu.name)))
            return cpu;
    // A word outside the table, such as "auto", gives nothing, and the caller keeps the CPU it
    // already has.
    return std::nullopt;
}

// The CPU an accelerator brings, its board memory in MB unless told (config-accelerator.c).
struct Accelerator {
    const char* name;
    // Must be a word of CpuWord's table, since Fsuae looks it up there.
    const char* cpu;
    int mb;
    bool blizzard;
};

std::optional<Accelerator> AcceleratorOf(const QString& word)
{
    static const Accelerator boards[] = {
        {"blizzard-1230-iv", "68EC030", 32, true},
        {"blizzard-1240", "68040-NOMMU", 32, true},
        {"blizzard-1260", "68060-NOMMU", 32, true},
        {"blizzard-ppc", "68060-NOMMU", 256, true},
        {"cyberstorm-ppc", "68060-NOMMU", 128, false},
    };
    for (const Accelerator& board : boards)
        if (SameWord(word, QLatin1String(board.name)))
            return board;
    return std::nullopt;
}

bool UaeYes(const QString& value)
{
    // Every other word counts as no.
    static const QStringList yes = {"yes", "y", "true", "t", "1"};
    return yes.contains(value.toLower());
}

// The CPU, address bus and cycle-exact modes UAE's old-style "cpu_type" sets; 68000 and 68010 on a
// 24-bit bus, as UAE reads a configuration that names no version.
void CpuType(const QString& type, CpuSetUp& cpu)
{
    static const QHash<QString, int> models
        = {{"68000", 68000}, {"68010", 68010}, {"68ec020", 68020}, {"68020", 68020}, {"68ec020/68881", 68020},
            {"68020/68881", 68020}, {"68040", 68040}, {"68060", 68060}};
    cpu.model = models.value(type, 680000);
    cpu.bus24 = type == QLatin1String("68000") || type == QLatin1String("68010")
        || type == QLatin1String("68ec020/68881");
}

class CpuReading {
public:
    explicit CpuReading(const QList<std::pair<QString, QString>>& settings)
    {
        // A repeated key keeps its last value here, while Uae is given each occurrence in turn.
        for (const auto& [key, value] : settings)
            set.insert(key, value);
    }

    CpuSetUp Read(const QList<std::pair<QString, QString>>& settings)
    {
        Fsuae();
        for (const auto& [key, value] : settings)
            Uae(key, value);
        Corrected();
        return cpu;
    }

private:
    // FS-UAE's own options, set before UAE's.
    void Fsuae()
    {
        // "amiga_model" wins over "model"; with neither, the empty name gives the A500.
        const Model model
            = ModelOf(set.value(QStringLiteral("amiga_model"), set.value(QStringLiteral("model"))));
        cpu.model = model.cpu;
        cpu.mmu = model.mmu;
        cpu.bus24 = model.bus24;
        cpu.jit = set.value(QStringLiteral("jit_compiler")) == QLatin1String("1");
        // Comes before the CPU is chosen because it fills boardCpu. A setting replaces the model's
        // own board: "A1200/1230" with accelerator "none" has no board and keeps the model's
        // 68020.
        Board(set.value(QStringLiteral("accelerator"), QLatin1String(model.accelerator)));
        const auto word = set.constFind(QStringLiteral("cpu"));
        // The board's CPU counts only where there is no "cpu" key. "A1200/1230" alone goes from
        // 68020 to the board's 68EC030: model 68030, no MMU, 32-bit bus.
        if (const std::optional<Cpu> chosen = CpuWord(word != set.cend() ? *word : boardCpu)) {
            cpu.model = chosen->model;
            cpu.mmu = chosen->mmu;
            cpu.bus24 = chosen->bus24;
        }
        // "auto" reads as the number 0, matches no model and leaves the MMU as the CPU word set
        // it. A number works only when it equals the CPU's: "68030" gives a 68EC030 an MMU but
        // does nothing on a 68020.
        const QString mmu = set.value(QStringLiteral("mmu"), QStringLiteral("auto"));
        if (mmu == QLatin1String("0"))
            cpu.mmu = 0;
        else if (mmu.toInt() == cpu.model)
            cpu.mmu = cpu.model;
        const bool fast = cpu.model >= 68030;
        const int accuracy = set.value(QStringLiteral("accuracy"), QStringLiteral("1")).toInt();
        // Below a 68030, accuracy 1 gives compatible and cycle-exact, 0 compatible alone, -1
        // neither. From a 68030 up both are off, whatever the accuracy. Exact reads the model and
        // JIT, so both must be set by now.
        cpu.compatible = !fast && accuracy >= 0;
        Exact(!fast && accuracy > 0);
        // Runs before UAE's options so that it sees the bus of FS-UAE's CPU, not one that UAE's
        // options or corrections change later.
        GraphicsCard();
    }

    void Board(const QString& word)
    {
        const std::optional<Accelerator> board = AcceleratorOf(word);
        if (!board)
            return;
        boardCpu = QLatin1String(board->cpu);
        const auto memory = set.constFind(QStringLiteral("accelerator_memory"));
        // Rounds down to whole MB, so less than 1024 KB counts as no memory.
        cpu.boardMb = memory != set.cend() ? MemoryKb(*memory, false) / 1024 : board->mb;
        // FS-UAE sets no board without memory.
        cpu.blizzard = board->blizzard && cpu.boardMb != 0;
        boarded = cpu.boardMb != 0;
    }

    // The Picasso IV takes its Zorro II form when told, or where FS-UAE's CPU has a 24-bit bus.
    void GraphicsCard()
    {
        const QString card = set.value(QStringLiteral("graphics_card"));
        const auto memory = set.constFind(QStringLiteral("graphics_card_memory"));
        // Only a size that is given and comes to less than 1 MB removes the card; without the key
        // it stays.
        const bool none = memory != set.cend() && MemoryKb(*memory, false) / 1024 == 0;
        cpu.zorroIIPicassoIV = !none
            && (card == QLatin1String("picasso-iv-z2") || (card == QLatin1String("picasso-iv") && cpu.bus24));
    }

    // UAE keeps no cycle-exact mode beside the JIT compiler on a 68020 or later.
    void Exact(bool exact) { memoryExact = exact && !(cpu.model >= 68020 && cpu.jit); }

    // UAE's options in their order (cfgfile.cpp).
    void Uae(const QString& key, const QString& value)
    {
        // Later lines act on what earlier ones left: "uae_cpu_type" sets the bus too, and so
        // replaces an earlier "uae_cpu_24bit_addressing". Other keys change nothing. The board's
        // memory is taken only when Board set up a board.
        if (key == QLatin1String("uae_cpu_model"))
            cpu.model = int(UaeValue(value));
        else if (key == QLatin1String("uae_cpu_type"))
            CpuType(value, cpu);
        else if (key == QLatin1String("uae_mmu_model"))
            cpu.mmu = int(UaeValue(value));
        else if (key == QLatin1String("uae_cpu_24bit_addressing"))
            cpu.bus24 = UaeYes(value);
        else if (key == QLatin1String("uae_cachesize"))
            cpu.jit = UaeValue(value) > 0;
        else if (key == QLatin1String("uae_cpu_compatible"))
            cpu.compatible = UaeYes(value);
        else if (key == QLatin1String("uae_cpu_cycle_exact"))
            Exact(UaeYes(value));
        else if (key == QLatin1String("uae_cpu_memory_cycle_exact"))
            memoryExact = UaeYes(value);
        else if (key == QLatin1String("uae_cycle_exact"))
            Exact(value != QLatin1String("false") && value != QLatin1String("no"));
        else if (key == QLatin1String("uae_cpuboardmem1_size") && boarded)
            cpu.boardMb = UaeValue(value);
    }

    // UAE's corrections (fixup_cpu): a 68040 or later and an accelerator's 68020 or later have a 32-bit
    // bus; no JIT below a 68020; no MMU below a 68030 or beside the JIT.
    void Corrected()
    {
        if (cpu.model >= 68040 || (cpu.model >= 68020 && boarded))
            cpu.bus24 = false;
        if (cpu.model < 68020)
            cpu.jit = false;
        // An A3000 with "jit_compiler" at 1 loses its 68030 MMU here.
        if (cpu.model < 68030 || cpu.jit)
            cpu.mmu = 0;
        // Cycle-exact memory brings the compatible CPU with it even where "uae_cpu_compatible"
        // said no; a 68040 or later with the JIT never has it.
        cpu.compatible = (cpu.compatible || memoryExact) && !(cpu.model >= 68040 && cpu.jit);
    }

    QHash<QString, QString> set;
    // Stays empty without a known board.
    QString boardCpu;
    bool boarded = false;
    // Reaches the result only through `compatible`, in Corrected.
    bool memoryExact = false;
    CpuSetUp cpu;
};

} // namespace

qint64 UaeValue(const QString& value)
{
    // "0x10" gives 16 and "10" gives 10. Text that is no number, or one too large for 64 bits,
    // gives 0.
    return value.startsWith(QLatin1String("0x")) ? value.mid(2).toLongLong(nullptr, 16) : value.toLongLong();
}

CpuSetUp CpuOf(const QList<std::pair<QString, QString>>& settings)
{
    // Both calls need the same list: the first fills the lookup by key, the second keeps the order
    // for UAE's options.
    return CpuReading(settings).Read(settings);
}

} // namespace FSUAE
