#include "fsuae/StateCheck.h"

#include "fsuae/StateChunks.h"
#include "fsuae/StateDrives.h"
#include "fsuae/StateParts.h"

#include <QHash>

namespace FSUAE {

namespace {

const QLatin1String kBootRomRefusal(
    "with this game's hard drive, the Amiga programs a saved state carries can reach this computer's files");

using Rewrite = StateFault (*)(StateFields& fields, const StateMedia& media);

StateFault Kept(StateFields&, const StateMedia&)
{
    return StateFault::None;
}

StateFault Refused(StateFields&, const StateMedia&)
{
    return StateFault::Unchecked;
}

// The chunks FS-UAE 3.1.66's restore_state reads (after "ASF "), each with what is done to it. FS-UAE
// skips any other, but a state it did not write is not one to trust.
const QHash<QByteArray, Rewrite>& KnownChunks()
{
    static const QHash<QByteArray, Rewrite> known = [] {
        QHash<QByteArray, Rewrite> table;
        for (const char* name : {"CRAM", "BRAM", "A3K1", "A3K2", "FRAM", "FRA2", "ZRAM", "ZCRM", "BORO",
                 "PRAM", "CYCS", "CPU ", "CPUX", "CPUT", "FPU ", "MMU ", "AGAC", "SPR0", "SPR1", "SPR2",
                 "SPR3", "SPR4", "SPR5", "SPR6", "SPR7", "CIAA", "CIAB", "CHIP", "CINP", "CHPX", "CHPD",
                 "AUD0", "AUD1", "AUD2", "AUD3", "BLIT", "BLTX", "DISK", "KEYB", "EXPA", "P96 ", "FSYC",
                 "CD32", "CDTV", "GAYL", "2065", "CONF", "LOG "})
            table.insert(name, Kept);
        for (const char* name : {"DSK0", "DSK1", "DSK2", "DSK3"})
            table.insert(name, RewriteFloppy);
        for (const char* name : {"DSD0", "DSD1", "DSD2", "DSD3"})
            table.insert(name, [](StateFields& fields, const StateMedia&) { return CheckTrack(fields); });
        // FS-UAE takes the drive's number from the name's last character, unchecked below '0'.
        for (const char* name : {"CDU0", "CDU1", "CDU2", "CDU3", "CDU4", "CDU5", "CDU6", "CDU7"})
            table.insert(name, RewriteCd);
        table.insert("ROM ", RewriteKickstart);
        table.insert("FSYS", RewriteDrive);
        table.insert("IDE ", [](StateFields& fields, const StateMedia&) { return CheckIde(fields); });
        table.insert(
            "ACTR", [](StateFields& fields, const StateMedia&) { return CheckActionReplay(fields); });
        table.insert("HRTM", [](StateFields& fields, const StateMedia&) { return CheckHrtmon(fields); });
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
    case StateFault::None:
        break;
    }
    return {};
}

// The chunk checked and, where a field changed, replaced by its rewritten data, unpacked.
StateFault CheckChunk(StateChunk& chunk, Rewrite rewrite, const StateMedia& media)
{
    if (rewrite == Kept)
        return StateFault::None;
    QByteArray data;
    if (!ChunkData(chunk, &data))
        return StateFault::BadPack;
    StateFields fields(data);
    StateFault fault = rewrite(fields, media);
    if (fault == StateFault::None && !fields.Ok())
        fault = StateFault::Damaged;
    if (fault == StateFault::None && fields.Changed())
        chunk = PlainChunk(chunk.name, fields.Edited());
    return fault;
}

StateFault CheckChunks(QList<StateChunk>& chunks, const StateMedia& media)
{
    int fastBoards = 0;
    for (qsizetype i = 1; i < chunks.size(); ++i) {
        const auto known = KnownChunks().constFind(chunks[i].name);
        if (known == KnownChunks().cend())
            return StateFault::Unknown;
        if (chunks[i].name == "ZRAM" && ++fastBoards > kMostFastBoards)
            return StateFault::Damaged;
        const StateFault fault = CheckChunk(chunks[i], *known, media);
        if (fault != StateFault::None)
            return fault;
    }
    return StateFault::None;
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

} // namespace FSUAE
