/*
 * Steps through the fields of a saved state's chunks to see whether each holds as much as its
 * restorer reads. RegistersReaderOf picks a reader by chunk name, and the reader skips the lengths
 * that the chunk's own version, model and flags call for. A reader returns a fault for a value it
 * refuses, while a chunk that is too short shows in StateFields::Ok, which the caller must test as
 * well. One StateRegisters goes through all chunks of a state: the caller fills graphicsMemory
 * beforehand, and "CPU " must be read before "CPUT", which uses its model.
 */
#include "fsuae/StateRegisters.h"

#include <QHash>

namespace FSUAE {

namespace {

// FS-UAE's tables the processor's chunks fill (newcpu.h).
constexpr qint64 kCacheLines020 = 64;
constexpr qint64 kCacheLines030 = 16;
// The 68040's cache has 64 sets of 4 lines, 256 lines in all.
constexpr qint64 kCacheSets040 = 64;
constexpr qint64 kCacheLines040 = 4;
constexpr qint64 kPipeline = 4;
constexpr quint32 kMostTracedAccesses = 128;

// The model decides which fields follow, so a number outside this list would leave the chunk's
// layout unknown.
bool KnownCpu(quint32 model)
{
    switch (model) {
    case 68000:
    case 68010:
    case 68020:
    case 68030:
    case 68040:
    case 68060:
        return true;
    default:
        return false;
    }
}

// Reads `bytes` when the first 32-bit field is `version`; older chunks stop after it.
StateFault Versioned(StateFields& fields, quint32 version, qint64 bytes)
{
    if (fields.U32() == version)
        fields.Skip(bytes);
    return StateFault::None;
}

// The length is a template argument, so each length becomes a function of the RegistersReader type
// and can stand in the table.
template <qint64 bytes> StateFault Fixed(StateFields& fields, StateRegisters&)
{
    fields.Skip(bytes);
    return StateFault::None;
}

// The caches restore_cpu reads by the processor's model when FS-UAE saved them.
void CpuCaches(StateFields& fields, quint32 model, quint32 flags)
{
    // The 68020 takes 64 * 9 + 12 = 588 bytes, then four pipeline entries of 4 or 2 bytes by the
    // flag: 604 or 596.
    if (model == 68020) {
        fields.Skip(kCacheLines020 * (4 + 4 + 1) + 3 * 4 + kPipeline * (flags & 0x20000000 ? 4 : 2));
    } else if (model == 68030) {
        // Two caches of 16 lines at 24 bytes, then 12 and 16: 796 bytes.
        fields.Skip(2 * kCacheLines030 * (4 * (4 + 1) + 4) + 3 * 4 + kPipeline * 4);
    } else if (model == 68040 && (flags & 0x8000000)) {
        fields.Skip(kCacheSets040 * kCacheLines040 * (4 * 4 + 4 + 2) + 3 * 4 + kPipeline * 4);
    }
    // Also reached by a 68060, and by a 68040 without the cache flag, for which nothing was
    // skipped above.
    if (model >= 68020)
        fields.Skip(2 * 4);
}

StateFault Cpu(StateFields& fields, StateRegisters& registers)
{
    const quint32 model = fields.U32();
    const quint32 flags = fields.U32();
    // Ok is tested first so that a chunk too short to hold a model counts as short, not as an
    // unknown processor.
    if (fields.Ok() && !KnownCpu(model))
        return StateFault::Cpu;
    // Kept for CpuTrace, whose layout depends on it.
    registers.cpuModel = model;
    fields.Skip(15 * 4 + 4 + 2 + 2 + 4 + 4 + 2 + 4); // registers, PC, prefetch, stacks, SR, halt
    // The model tests add up: a 68030 passes the first three and skips 12 + 12 + 30 = 54 bytes.
    if (model >= 68010)
        fields.Skip(3 * 4);
    if (model >= 68020)
        fields.Skip(3 * 4);
    if (model >= 68030)
        fields.Skip(2 * 8 + 3 * 4 + 2);
    if (model >= 68040)
        fields.Skip(7 * 4);
    if (model >= 68060)
        fields.Skip(2 * 4);
    if (flags & 0x80000000)
        fields.Skip(2 * 4);
    if (flags & 0x40000000)
        CpuCaches(fields, model, flags);
    if (flags & 0x10000000)
        fields.Skip(3 * 4);
    return StateFault::None;
}

// The trace of the instruction the processor was in, its memory accesses copied into a fixed table.
StateFault CpuTrace(StateFields& fields, StateRegisters& registers)
{
    // The version is a set of bits: without bit 2 nothing follows, while 4 and 8 announce the
    // cache and pipeline fields at the end.
    const quint32 version = fields.U32();
    if (!(version & 2))
        return StateFault::None;
    fields.Skip(2 + 16 * 4 + 4 + 2 + 2 + 4 + 4 + 4 * 2 + 5 * 4);
    const quint32 accesses = fields.U32();
    // Checked before the count is used; at the limit of 128 the skip below is 128 * 12 + 4 = 1540
    // bytes.
    if (fields.Ok() && accesses > kMostTracedAccesses)
        return StateFault::Damaged;
    fields.Skip(qint64(accesses) * 3 * 4 + 4);
    // The model comes from the "CPU " chunk. It is 0 if none was read, and the cache fields are
    // then not skipped.
    if ((version & 4) && registers.cpuModel == 68020) {
        fields.Skip(kCacheLines020 * (4 + 4 + 1) + 3 * 4 + kPipeline * 2);
        if (version & 8)
            fields.Skip(kPipeline * 4);
    }
    return StateFault::None;
}

// 92 bytes follow the two leading fields; the flags add 8 and 38 more.
StateFault Fpu(StateFields& fields, StateRegisters&)
{
    fields.U32();
    const quint32 flags = fields.U32();
    fields.Skip(8 * (2 + 4 + 4) + 3 * 4);
    if (flags & 0x80000000)
        fields.Skip(2 * 4);
    if (flags & 0x40000000)
        fields.Skip(2 * (2 + 4 + 4) + 3 * 4 + 3 * 2);
    return StateFault::None;
}

StateFault Cycles(StateFields& fields, StateRegisters&)
{
    return Versioned(fields, 1, 4 + 8 + 4);
}

// The count is a single byte, so the skip is at most 255 * 13 = 3315 bytes.
StateFault EventDelays(StateFields& fields, StateRegisters&)
{
    if (fields.U32() == 1)
        fields.Skip(qint64(fields.U8()) * (1 + 8 + 4));
    return StateFault::None;
}

// The top bit of the fourth byte tells of one extra byte at the end: 20 or 21 follow.
StateFault Audio(StateFields& fields, StateRegisters&)
{
    fields.Skip(3);
    const quint8 flags = fields.U8();
    fields.Skip(4 * 2 + 3 * 4 + (flags & 0x80 ? 1 : 0));
    return StateFault::None;
}

StateFault CommonDrives(StateFields& fields, StateRegisters&)
{
    return Versioned(fields, 2, 2 * 8);
}

// The graphics card's state sets the size of its memory, which "PRAM" is then copied into.
StateFault GraphicsCard(StateFields& fields, StateRegisters& registers)
{
    if (fields.U32() != 2)
        return StateFault::None;
    const quint32 flags = fields.U32();
    const quint32 memory = fields.U32();
    // A size of 0 is let through; any other must be one the game's card can have.
    if (fields.Ok() && memory != 0 && !registers.graphicsMemory.contains(memory))
        return StateFault::Memory;
    // 53 bytes, or 821 when flag 64 adds 256 entries of 3 bytes.
    fields.Skip(2 * 4 + 6 * 2 + 1 + 1 + 2 + 1 + 3 * 4 + 4 * 4 + (flags & 64 ? 256 * 3 : 0));
    return StateFault::None;
}

// The text itself is not judged; it is read so that a cut-off string shows in Ok.
StateFault Text(StateFields& fields, StateRegisters&)
{
    fields.String();
    return StateFault::None;
}

// Built once, on the first call. Names are matched exactly, including the blank that fills "CPU "
// or "LOG " up to four characters.
const QHash<QByteArray, RegistersReader>& Readers()
{
    static const QHash<QByteArray, RegistersReader> readers = [] {
        QHash<QByteArray, RegistersReader> table{
            {"CYCS", Cycles},
            {"CPU ", Cpu},
            {"CPUX", Fixed<4 + 4 + 4 + 4 + 1 + 1>},
            {"CPUT", CpuTrace},
            {"FPU ", Fpu},
            {"MMU ", Fixed<2 * 4>},
            {"AGAC", Fixed<256 * 4>},
            {"CIAA", Fixed<30>},
            {"CIAB", Fixed<30>},
            {"CHIP", Fixed<356>}, // the chip set's mask, then every custom register and colour
            {"CINP", Fixed<4 + 4 * 2>},
            {"CHPD", EventDelays},
            {"BLIT", Fixed<4>},
            {"BLTX", Fixed<87>},
            {"DISK", Fixed<2 + 4 + 3 * 3 + 2>},
            {"KEYB", Fixed<4 + 4 + 5 + 2>},
            {"EXPA", Fixed<5 * 4>},
            {"P96 ", GraphicsCard},
            {"FSYC", CommonDrives},
            {"CD32", Fixed<118>},
            {"CDTV", Fixed<59>},
            {"GAYL", Fixed<6>},
            {"2065", Fixed<4 + 1 + 6>},
            {"CONF", Text},
            {"LOG ", Text},
        };
        for (const char* name : {"SPR0", "SPR1", "SPR2", "SPR3", "SPR4", "SPR5", "SPR6", "SPR7"})
            table.insert(name, Fixed<4 + 10 * 2 + 1>);
        for (const char* name : {"AUD0", "AUD1", "AUD2", "AUD3"})
            table.insert(name, Audio);
        return table;
    }();
    return readers;
}

} // namespace

// Gives nullptr for a name not in the table, so test the result before calling it.
RegistersReader RegistersReaderOf(const QByteArray& name)
{
    return Readers().value(name, nullptr);
}

} // namespace FSUAE
