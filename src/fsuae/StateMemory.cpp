/*
 * Turns the settings text into the byte size of each memory and holds a state's memory chunks
 * against those sizes. StateMemoryOf starts from a row of kModels and passes one StateMemory
 * through FsuaeOptions, CardMemory and UaeOptions, where a later step overwrites what an earlier
 * one set. A size of 0 stands for a memory that is absent. CheckMemoryChunk then needs just that
 * result, the chunk's name and its unpacked size.
 */
#include "fsuae/StateMemory.h"

#include "fsuae/ConfigText.h"
#include "fsuae/EmulatorNumbers.h"

#include <algorithm>
#include <optional>

namespace FSUAE {

namespace {

constexpr quint32 kKB = 1024;
constexpr quint32 kMB = 1024 * 1024;
constexpr quint32 kMostBootRom = 64 * kKB; // UAE's boot ROM area, a fixed bank
constexpr quint32 kWholeSlowBank = 2 * kMB; // FS-UAE gives slow memory of 1.5 MB and more a 2 MB bank

// Sizes are in bytes, and 0 means the model has no such memory.
struct ModelMemory {
    const char* model; // FS-UAE's name, as its config-model.c matches it
    quint32 chip;
    quint32 slow;
    quint32 motherboard;
    bool zorroIII; // a 32-bit processor, for which a graphics card goes on Zorro III
};

// The memory of UAE's quick-start configuration each model starts from (cfgfile.cpp built_in_prefs).
const ModelMemory kModels[] = {
    {"A500", 512 * kKB, 512 * kKB, 0, false},
    {"A500/512K", 512 * kKB, 0, 0, false},
    {"A500+", kMB, 0, 0, false},
    {"A600", kMB, 0, 0, false},
    {"A1000", 512 * kKB, 0, 0, false},
    {"A1200", 2 * kMB, 0, 0, false},
    {"A1200/3.0", 2 * kMB, 0, 0, false},
    {"A1200/020", 2 * kMB, 0, 0, true},
    {"A1200/1230", 2 * kMB, 0, 0, true},
    {"A1200/1240", 2 * kMB, 0, 0, true},
    {"A1200/1260", 2 * kMB, 0, 0, true},
    {"A1200/PPC", 2 * kMB, 0, 0, true},
    {"A3000", 2 * kMB, 0, 8 * kMB, true},
    {"A4000", 2 * kMB, 0, 8 * kMB, true},
    {"A4000/040", 2 * kMB, 0, 8 * kMB, true},
    {"A4000/PPC", 2 * kMB, 0, 8 * kMB, true},
    {"A4000/OS4", 2 * kMB, 0, 8 * kMB, true},
    {"CD32", 2 * kMB, 0, 0, false},
    {"CD32/FMV", 2 * kMB, 0, 0, false},
    {"CDTV", kMB, 0, 0, false},
};

// The first row doubles as the fallback, so "A500" has to stay at the top of kModels.
const ModelMemory& ModelOf(const QString& settings)
{
    const QString named = ModelNamed(settings);
    for (const ModelMemory& model : kModels) {
        if (SameWord(named, QLatin1String(model.model)))
            return model;
    }
    return kModels[0]; // FS-UAE's choice for a model it does not know
}

// The last value of the key, when it is set.
std::optional<QString> Value(const QString& settings, const QString& key)
{
    const QStringList values = ConfigValues(settings, key);
    if (values.isEmpty())
        return std::nullopt;
    return values.last();
}

// An FS-UAE memory option in KB, when it is set.
std::optional<qint64> MemoryKB(const QString& settings, const QString& key, bool small)
{
    const std::optional<QString> value = Value(settings, key);
    // An option that is set but empty counts as unset, so the model's own size stands.
    if (!value || value->isEmpty())
        return std::nullopt;
    return MemoryKb(*value, small);
}

// Unlike MemoryKB, this passes on a value that is set but empty, so such an option still
// overwrites the size.
std::optional<qint64> UaeNumber(const QString& settings, const QString& key)
{
    const std::optional<QString> value = Value(settings, key);
    if (!value)
        return std::nullopt;
    return ReadC(value->toLatin1(), 0).value;
}

// A result that is negative or does not fit 32 bits becomes 0, no memory: 4095 MB still fits,
// while 4096 MB is 4294967296 bytes, one more than the largest quint32.
quint32 Bytes(qint64 count, qint64 unit)
{
    const qint64 bytes = count * unit;
    return bytes > 0 && bytes <= 0xffffffffLL ? quint32(bytes) : 0;
}

// UAE's chip memory option: -1 for 128 KB, 0 for 256 KB, else in 512 KB.
quint32 ChipUnits(qint64 units)
{
    if (units == -1)
        return 128 * kKB;
    return units == 0 ? 256 * kKB : Bytes(units, 512 * kKB);
}

// Values that fail a divisibility test are passed over and leave the model's size in place.
void FsuaeOptions(const QString& settings, StateMemory& memory)
{
    if (const auto chip = MemoryKB(settings, QStringLiteral("chip_memory"), true)) {
        // 128 and 256 are no multiples of 512 and so are named here. 1024 becomes 1024 / 512 = 2
        // units, which is 1 MB; 300 changes nothing.
        if (*chip == 128 || *chip == 256 || *chip % 512 == 0)
            memory.chip = *chip == 128 ? 128 * kKB : ChipUnits(*chip == 256 ? 0 : *chip / 512);
    }
    // 0 passes the test too and takes away the slow memory the model came with.
    if (const auto slow = MemoryKB(settings, QStringLiteral("slow_memory"), true); slow && *slow % 256 == 0)
        memory.slow = Bytes(*slow, kKB);
    if (const auto fast = MemoryKB(settings, QStringLiteral("fast_memory"), false); fast && *fast % 1024 == 0)
        memory.fast = Bytes(*fast, kKB);
    // Cut down to whole megabytes instead of being passed over: 1536 / 1024 = 1, so 1 MB. A 0 put
    // in the list here is dropped by UaeOptions.
    if (const auto z3 = MemoryKB(settings, QStringLiteral("zorro_iii_memory"), false))
        memory.zorroIII = {Bytes(*z3 / 1024, kMB)};
    if (const auto board = MemoryKB(settings, QStringLiteral("motherboard_ram"), false);
        board && *board % 1024 == 0)
        memory.motherboardLow = Bytes(*board, kKB);
}

// The graphics card's memory by FS-UAE's card (config-graphics.c): Zorro III cards get up to 16 MB,
// Zorro II ones up to 4 MB; "uaegfx" picks by the processor, so either size is the card's.
QList<quint32> CardMemory(const QString& settings, bool zorroIII)
{
    const QString card = Value(settings, QStringLiteral("graphics_card")).value_or(QString());
    const auto is = [&card](std::initializer_list<const char*> words) {
        return std::any_of(words.begin(), words.end(),
            [&card](const char* word) { return SameWord(card, QLatin1String(word)); });
    };
    QList<quint32> sizes;
    // With "uaegfx" an A1200/020 accepts 16 MB or 4 MB, an A1200 just 4 MB.
    if (is({"uaegfx"}))
        sizes = zorroIII ? QList<quint32>{16 * kMB, 4 * kMB} : QList<quint32>{4 * kMB};
    else if (is({"uaegfx-z2", "picasso-iv", "picasso-iv-z2", "picasso-iv-z3"}))
        sizes = {4 * kMB};
    else if (is({"uaegfx-z3"}))
        sizes = {16 * kMB};
    else if (is({"picasso-ii", "picasso-ii+"}))
        sizes = {2 * kMB};
    else if (ConfigHas(settings, QStringLiteral("uaegfx_card"), QStringLiteral("1")) && zorroIII)
        sizes = {32 * kMB};
    // Without a card the memory option is not looked at, so a size alone does not make a card.
    if (sizes.isEmpty())
        return sizes;
    // A chosen size replaces the card's usual ones: 8192 leaves 8 MB as the single size accepted.
    if (const auto chosen = MemoryKB(settings, QStringLiteral("graphics_card_memory"), false))
        sizes = {Bytes(*chosen / 1024, kMB)};
    return sizes;
}

// UAE's own options, which FS-UAE applies after its own.
void UaeOptions(const QString& settings, StateMemory& memory)
{
    // Writes just when the key is set. Where two keys share a size, the later call wins:
    // uae_fastmem_size at 8 gives 8 MB, then uae_fastmem_size_k at 512 makes it 512 KB.
    const auto set = [&settings](const char* key, qint64 unit, quint32& size) {
        if (const auto number = UaeNumber(settings, QLatin1String(key)))
            size = Bytes(*number, unit);
    };
    // Does not go through set, because -1 and 0 stand for sizes of their own here.
    if (const auto chip = UaeNumber(settings, QStringLiteral("uae_chipmem_size")))
        memory.chip = ChipUnits(*chip);
    set("uae_bogomem_size", 256 * kKB, memory.slow);
    set("uae_fastmem_size", kMB, memory.fast);
    set("uae_fastmem_size_k", kKB, memory.fast);
    set("uae_fastmem2_size", kMB, memory.fastSecond);
    set("uae_fastmem2_size_k", kKB, memory.fastSecond);
    set("uae_megachipmem_size", kMB, memory.zorroIIIChip);
    set("uae_a3000mem_size", kMB, memory.motherboardLow);
    set("uae_mbresmem_size", kMB, memory.motherboardHigh);
    // Keeps the board FsuaeOptions found, or 0 when the list is empty, unless uae_z3mem_size
    // replaces it.
    quint32 first = memory.zorroIII.value(0);
    quint32 second = 0;
    set("uae_z3mem_size", kMB, first);
    set("uae_z3mem2_size", kMB, second);
    memory.zorroIII.clear();
    // Absent boards are left out, so an index in the list counts the boards that exist: with no
    // first board and a second of 16 MB, the 16 MB one is board 0.
    for (quint32 size : {first, second}) {
        if (size != 0)
            memory.zorroIII.append(size);
    }
    // Replaces what CardMemory chose, and applies even when no card was named.
    if (const auto graphics = UaeNumber(settings, QStringLiteral("uae_gfxcard_size")))
        memory.graphics = {Bytes(*graphics, kMB)};
}

// The bank rule starts at 3 * 2 MB / 4 = 1.5 MB: a game with 1.5 MB takes a chunk of 1.5 MB or 2
// MB, one with 1 MB takes 1 MB alone.
bool SlowSize(quint32 size, quint32 slow)
{
    return size == slow || (slow >= 3 * kWholeSlowBank / 4 && size == kWholeSlowBank);
}

} // namespace

StateMemory StateMemoryOf(const QString& settings)
{
    const ModelMemory& model = ModelOf(settings);
    StateMemory memory;
    memory.chip = model.chip;
    memory.slow = model.slow;
    memory.motherboardLow = model.motherboard;
    FsuaeOptions(settings, memory);
    // Has to come before UaeOptions, or it would overwrite the size from uae_gfxcard_size.
    memory.graphics = CardMemory(settings, model.zorroIII);
    UaeOptions(settings, memory);
    // Options can put a 0 in the list, meaning no card memory.
    memory.graphics.removeAll(0);
    return memory;
}

// A name not listed here leaves `fits` false and is refused, so this is meant for memory chunks
// alone.
StateFault CheckMemoryChunk(const QByteArray& name, quint32 size, int board, const StateMemory& memory)
{
    bool fits = false;
    if (name == "CRAM")
        fits = size == memory.chip;
    else if (name == "BRAM")
        fits = SlowSize(size, memory.slow);
    else if (name == "A3K1")
        fits = size == memory.motherboardLow;
    else if (name == "A3K2")
        fits = size == memory.motherboardHigh;
    else if (name == "FRAM")
        fits = size == memory.fast;
    else if (name == "FRA2")
        fits = size == memory.fastSecond;
    else if (name == "ZRAM")
        fits = board < memory.zorroIII.size() && size == memory.zorroIII[board];
    else if (name == "ZCRM")
        fits = size == memory.zorroIIIChip;
    else if (name == "PRAM")
        fits = memory.graphics.contains(size);
    else if (name == "BORO")
        fits = size <= kMostBootRom;
    // An absent memory has size 0, which an empty chunk would equal; the second test refuses that
    // chunk.
    return fits && size != 0 ? StateFault::None : StateFault::Memory;
}

} // namespace FSUAE
