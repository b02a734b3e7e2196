// Saved states from the network, read chunk by chunk as FS-UAE reads them before it may restore them:
// the chunks written back read the same, and a state taken names only the game's own media.

#include "FuzzTarget.h"

#include "fsuae/StateCheck.h"
#include "fsuae/StateChunks.h"
#include "fsuae/StateFields.h"

namespace {

const QString kMedia = QStringLiteral("/fuzz/FS-UAE/");

const FSUAE::StateMedia& Media()
{
    static const FSUAE::StateMedia media = [] {
        FSUAE::StateMedia game;
        game.floppies = {kMedia + QStringLiteral("Floppies/Game Disk 1.adf"),
            kMedia + QStringLiteral("Floppies/Game Disk 2.adf")};
        game.kickstarts = {kMedia + QStringLiteral("Kickstarts/kick13.rom")};
        game.cdroms = {kMedia + QStringLiteral("CD-ROMs/Game.cue")};
        game.fileSystems = {kMedia + QStringLiteral("Hard Drives/pfs3aio")};
        game.hardDrives = {{kMedia + QStringLiteral("Hard Drives/Game"), true},
            {kMedia + QStringLiteral("Hard Drives/Work.hdf"), false}};
        game.memory.chip = 512 << 10;
        game.memory.slow = 512 << 10;
        return game;
    }();
    return media;
}

// The string after `skip` bytes and `before` other strings.
QByteArray StringAt(const QByteArray& data, qsizetype skip, int before)
{
    FSUAE::StateFields fields(data);
    fields.Skip(skip);
    for (int i = 0; i < before; ++i)
        fields.String();
    const QByteArray text = fields.String();
    FUZZ_CHECK(fields.Ok());
    return text;
}

bool EmptyOrOneOf(const QByteArray& path, const QStringList& media)
{
    return path.isEmpty() || media.contains(QString::fromUtf8(path));
}

// A drive's root is one of the game's, with its read-only choice; its file system is the game's or none.
void CheckDrive(const QByteArray& data)
{
    const QByteArray root = StringAt(data, 10, 0);
    const FSUAE::StateMedia::Drive* drive = nullptr;
    for (const FSUAE::StateMedia::Drive& each : Media().hardDrives) {
        if (each.path.toUtf8() == root)
            drive = &each;
    }
    FUZZ_CHECK(drive);
    FUZZ_CHECK(EmptyOrOneOf(StringAt(data, 10, 3), Media().fileSystems));
    FSUAE::StateFields fields(data);
    fields.Skip(10);
    for (int i = 0; i < 4; ++i)
        fields.String();
    fields.U8();
    FUZZ_CHECK(drive && fields.U8() == quint8(drive->readOnly));
}

// Memory only of the sizes the game's Amiga has: chip and slow memory, and UAE's boot ROM in its area.
void CheckMemory(const FSUAE::StateChunk& chunk)
{
    if (chunk.name == "CRAM")
        FUZZ_CHECK(chunk.fullLength == Media().memory.chip);
    else if (chunk.name == "BRAM")
        FUZZ_CHECK(chunk.fullLength == Media().memory.slow);
    else if (chunk.name == "BORO")
        FUZZ_CHECK(chunk.fullLength <= 64 * 1024);
    else
        FUZZ_CHECK(!FSUAE::MemoryChunk(chunk.name) && chunk.name != "FRA2");
}

void CheckPaths(const FSUAE::StateChunk& chunk)
{
    QByteArray data;
    FUZZ_CHECK(FSUAE::ChunkData(chunk, &data));
    if (chunk.name.startsWith("DSK"))
        FUZZ_CHECK(EmptyOrOneOf(StringAt(data, 16, 0), Media().floppies));
    else if (chunk.name == "ROM ")
        FUZZ_CHECK(EmptyOrOneOf(StringAt(data, 20, 1), Media().kickstarts));
    else if (chunk.name.startsWith("CDU"))
        FUZZ_CHECK(EmptyOrOneOf(StringAt(data, 4, 0), Media().cdroms));
    else if (chunk.name == "FSYS")
        CheckDrive(data);
}

// The chunks read, written back and read again are the same chunks.
void Chunks(const QByteArray& input)
{
    const FSUAE::StateChunks read = FSUAE::ReadStateChunks(input);
    FUZZ_CHECK((read.fault == FSUAE::StateFault::None) != read.chunks.isEmpty());
    if (read.fault != FSUAE::StateFault::None)
        return;
    const FSUAE::StateChunks again = FSUAE::ReadStateChunks(FSUAE::WriteStateChunks(read.chunks));
    FUZZ_CHECK(again.fault == FSUAE::StateFault::None && again.chunks.size() == read.chunks.size());
    for (qsizetype i = 0; i < read.chunks.size() && i < again.chunks.size(); ++i) {
        FUZZ_CHECK(
            again.chunks[i].name == read.chunks[i].name && again.chunks[i].flags == read.chunks[i].flags);
        FUZZ_CHECK(again.chunks[i].stored == read.chunks[i].stored);
    }
}

// A state is refused with a reason, or taken: then the same bytes each time, which the check takes
// again unchanged, every path in it is one of the game's media or empty, and its memory the game's.
void Check(const QByteArray& input)
{
    const FSUAE::CheckedState checked = FSUAE::CheckNetworkState(input, Media());
    FUZZ_CHECK(checked.refusal.isEmpty() != checked.data.isEmpty());
    if (checked.data.isEmpty())
        return;
    FUZZ_CHECK(FSUAE::CheckNetworkState(input, Media()).data == checked.data);
    const FSUAE::CheckedState again = FSUAE::CheckNetworkState(checked.data, Media());
    FUZZ_CHECK(again.refusal.isEmpty() && again.data == checked.data);
    for (const FSUAE::StateChunk& chunk : FSUAE::ReadStateChunks(checked.data).chunks) {
        CheckPaths(chunk);
        CheckMemory(chunk);
    }
}

} // namespace

PELLOQUIN_FUZZ_TARGET(states)
{
    Chunks(data);
    Check(data);
}
