#include "fsuae/StateCheck.h"

#include "fsuae/StateChunks.h"
#include "fsuae/StateDrives.h"
#include "fsuae/StateMachine.h"
#include "fsuae/StateMemory.h"
#include "fsuae/StateParts.h"
#include "fsuae/StateRegisters.h"

#include <QFileInfo>
#include <QHash>

namespace FSUAE {

namespace {

const QLatin1String kBootRomRefusal(
    "with this game's hard drive, the Amiga programs a saved state carries can reach this computer's files");

// What the chunks read so far decide for the next, and the game's media they are read against.
struct Reading {
    const StateMedia& media;
    StateRegisters registers;
    int zorroBoards = 0;
};

using Rewrite = StateFault (*)(StateFields& fields, Reading& reading);

StateFault Refused(StateFields&, Reading&)
{
    return StateFault::Unchecked;
}

// The chunks FS-UAE 3.1.66's restore_state reads (after "ASF ") other than the processor's, the chips'
// (but for the chipset's switches) and the memories, each with what is done to it. FS-UAE skips any other,
// but a state it did not write is not one to trust.
const QHash<QByteArray, Rewrite>& KnownChunks()
{
    static const QHash<QByteArray, Rewrite> known = [] {
        QHash<QByteArray, Rewrite> table;
        for (const char* name : {"DSK0", "DSK1", "DSK2", "DSK3"})
            table.insert(name,
                [](StateFields& fields, Reading& reading) { return RewriteFloppy(fields, reading.media); });
        for (const char* name : {"DSD0", "DSD1", "DSD2", "DSD3"})
            table.insert(name, [](StateFields& fields, Reading&) { return CheckTrack(fields); });
        // FS-UAE takes the drive's number from the name's last character, unchecked below '0'.
        for (const char* name : {"CDU0", "CDU1", "CDU2", "CDU3", "CDU4", "CDU5", "CDU6", "CDU7"})
            table.insert(
                name, [](StateFields& fields, Reading& reading) { return RewriteCd(fields, reading.media); });
        table.insert("ROM ",
            [](StateFields& fields, Reading& reading) { return RewriteKickstart(fields, reading.media); });
        table.insert("FSYS",
            [](StateFields& fields, Reading& reading) { return RewriteDrive(fields, reading.media); });
        table.insert(
            "IDE ", [](StateFields& fields, Reading& reading) { return RewriteIde(fields, reading.media); });
        table.insert("CHPX", [](StateFields& fields, Reading& reading) {
            return CheckChipset(fields, reading.media.machine.chipset);
        });
        table.insert("ACTR", [](StateFields& fields, Reading&) { return CheckActionReplay(fields); });
        table.insert("HRTM", [](StateFields& fields, Reading&) { return CheckHrtmon(fields); });
        // The SCSI device's and the debugger's chunks fill tables by counts that no game's state needs.
        table.insert("SCSD", Refused);
        table.insert("DMWP", Refused);
        return table;
    }();
    return known;
}

// FS-UAE keeps Zorro III fast memory for two boards, counted as the chunks come.
constexpr int kMostFastBoards = 2;

QString FaultText(StateFault fault)
{
    switch (fault) {
    case StateFault::NotPlain:
        return QStringLiteral("it is not a plain saved state");
    case StateFault::Damaged:
        return QStringLiteral("it is damaged or cut short");
    case StateFault::BadPack:
        return QStringLiteral("a packed part of it does not unpack to its stated size");
    case StateFault::TooLarge:
        return QStringLiteral("it unpacks to more than 1 GB");
    case StateFault::Unknown:
        return QStringLiteral("it holds a part this FS-UAE does not know");
    case StateFault::Unit:
        return QStringLiteral("it names a drive number FS-UAE does not have");
    case StateFault::Drive:
        return QStringLiteral("it names a drive outside the game's hard drives");
    case StateFault::OpenName:
        return QStringLiteral("it names a file outside its drive");
    case StateFault::FileSystem:
        return QStringLiteral("it names a file system outside the game's media");
    case StateFault::Controller:
        return QStringLiteral("it names a file for a disk controller or cartridge");
    case StateFault::Unchecked:
        return QStringLiteral("it holds a debugger's or device's part that cannot be checked");
    case StateFault::Memory:
        return QStringLiteral("it holds memory of a size this game's Amiga does not have");
    case StateFault::Cpu:
        return QStringLiteral("it names a processor FS-UAE does not have");
    case StateFault::Hardware:
        return QStringLiteral("it holds a part for hardware this game's Amiga does not have");
    case StateFault::Chipset:
        return QStringLiteral(
            "it sets up the Amiga's chipset or boards other than this game's Amiga has them");
    case StateFault::None:
        break;
    }
    return {};
}

// The chunk's data read by `read` and, where a field changed, replaced by its rewritten data, unpacked.
template <typename Read> StateFault ReadChunk(StateChunk& chunk, Read read)
{
    QByteArray data;
    if (!ChunkData(chunk, &data))
        return StateFault::BadPack;
    StateFields fields(data);
    StateFault fault = read(fields);
    if (fault == StateFault::None && !fields.Ok())
        fault = StateFault::Damaged;
    if (fault == StateFault::None && fields.Changed())
        chunk = PlainChunk(chunk.name, fields.Edited());
    return fault;
}

// The memory's size is checked without unpacking it again: every packed chunk was unpacked to its
// stated size.
StateFault CheckMemory(const StateChunk& chunk, Reading& reading)
{
    const int board = chunk.name == "ZRAM" ? reading.zorroBoards++ : 0;
    if (board >= kMostFastBoards)
        return StateFault::Damaged;
    return CheckMemoryChunk(chunk.name, chunk.fullLength, board, reading.media.memory);
}

StateFault CheckOne(StateChunk& chunk, Reading& reading)
{
    if (MemoryChunk(chunk.name) || chunk.name == "FRA2")
        return CheckMemory(chunk, reading);
    if (!MachineHas(chunk.name, reading.media.machine, reading.media.memory))
        return StateFault::Hardware;
    if (const RegistersReader reader = RegistersReaderOf(chunk.name))
        return ReadChunk(chunk, [&](StateFields& fields) { return reader(fields, reading.registers); });
    const auto known = KnownChunks().constFind(chunk.name);
    if (known == KnownChunks().cend())
        return StateFault::Unknown;
    return ReadChunk(chunk, [&](StateFields& fields) { return (*known)(fields, reading); });
}

StateFault CheckChunks(QList<StateChunk>& chunks, const StateMedia& media)
{
    Reading reading{media, {media.memory.graphics}, 0};
    for (qsizetype i = 1; i < chunks.size(); ++i) {
        const StateFault fault = CheckOne(chunks[i], reading);
        if (fault != StateFault::None)
            return fault;
    }
    return StateFault::None;
}

QStringList Names(const QStringList& paths)
{
    QStringList names;
    for (const QString& path : paths)
        names.append(QFileInfo(path).fileName());
    return names;
}

} // namespace

CheckedState CheckNetworkState(const QByteArray& state, const StateMedia& media)
{
    if (media.bootRomMapped)
        return {{}, QString(kBootRomRefusal)};
    StateChunks read = ReadStateChunks(state);
    if (read.fault == StateFault::None)
        read.fault = CheckChunks(read.chunks, media);
    if (read.fault != StateFault::None)
        return {{}, FaultText(read.fault)};
    return {WriteStateChunks(read.chunks), {}};
}

CheckedState ShareableState(const QByteArray& state, const StateMedia& media)
{
    StateMedia names = media;
    names.floppies = Names(media.floppies);
    names.cdroms = Names(media.cdroms);
    names.kickstarts = Names(media.kickstarts);
    names.fileSystems = Names(media.fileSystems);
    for (StateMedia::Drive& drive : names.hardDrives)
        drive.path = QFileInfo(drive.path).fileName();
    return CheckNetworkState(state, names);
}

} // namespace FSUAE
