#include "fsuae/StateCheck.h"

#include "support/StateBuilder.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace StateBuilder;

namespace {

const QByteArray kHome = "/home/me/FS-UAE/";

FSUAE::StateMedia Media()
{
    FSUAE::StateMedia media;
    media.floppies = {kHome + "Floppies/Game/Game Disk 1.adf", kHome + "Floppies/Game/Game Disk 2.adf"};
    media.kickstarts = {kHome + "Kickstarts/kick13.rom"};
    media.cdroms = {kHome + "CD-ROMs/Game.cue"};
    media.fileSystems = {kHome + "Hard Drives/FastFileSystem"};
    media.hardDrives = {{kHome + "Hard Drives/Game", false}, {kHome + "Hard Drives/Work.hdf", true}};
    return media;
}

FSUAE::CheckedState Check(const QByteArray& state)
{
    return FSUAE::CheckNetworkState(state, Media());
}

QByteArray DriveState(const Drive& drive)
{
    return State({PlainChunk("FSYS", DriveData(drive))});
}

Drive GameDrive()
{
    return {0, 0, "C:\\Users\\x\\Documents\\FS-UAE\\Hard Drives\\Game\\", {}, false,
        {"C", "S/Startup-Sequence"}, {"Save/Game.sav"}};
}

struct Refusal {
    const char* name;
    QByteArray state;
    const char* reason;
};

void ExpectRefusals(const QList<Refusal>& cases)
{
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        const FSUAE::CheckedState checked = Check(refusal.state);
        EXPECT_EQ(checked.refusal, QString::fromUtf8(refusal.reason));
        EXPECT_TRUE(checked.data.isEmpty());
    }
}

void ExpectPasses(const QList<std::pair<const char*, QByteArray>>& cases)
{
    for (const auto& [name, state] : cases) {
        SCOPED_TRACE(name);
        const FSUAE::CheckedState checked = Check(state);
        EXPECT_EQ(checked.refusal, QString());
        EXPECT_FALSE(checked.data.isEmpty());
    }
}

const char* const kNotPlain = "it is not a plain saved state";
const char* const kDamaged = "it is damaged or cut short";
const char* const kBadPack = "a packed part of it does not unpack to its stated size";
const char* const kTooLarge = "it unpacks to more than 1 GB";
const char* const kUnknown = "it holds a part this FS-UAE does not know";
const char* const kUnit = "it names a drive number FS-UAE does not have";
const char* const kDrive = "it names a drive outside the game's hard drives";
const char* const kOpenName = "it names a file outside its drive";
const char* const kFileSystem = "it names a file system outside the game's media";
const char* const kController = "it names a file for a disk controller or cartridge";
const char* const kUnchecked = "it holds a debugger's or device's part that cannot be checked";

QByteArray WithFullLength(QByteArray chunk, qint64 change)
{
    const quint32 stated = qFromBigEndian<quint32>(chunk.constData() + 12);
    return chunk.replace(12, 4, Be32(quint32(stated + change)));
}

// The packed chunk with more bytes stored after its stream.
QByteArray WithStoredTail(const QByteArray& chunk, const QByteArray& tail)
{
    const quint32 length = qFromBigEndian<quint32>(chunk.constData() + 4);
    return chunk.left(4) + Be32(quint32(length + tail.size())) + chunk.mid(8, length - 8) + tail
        + QByteArray(4 - ((length - 16 + tail.size()) & 3), '\0');
}

// FS-UAE feeds a packed chunk to zlib in blocks of 4096 bytes and stops once its buffer is full: a
// stored (level 0) stream of 4089 bytes fills it with the first block, and the checksum left in the
// second block is never read, so FS-UAE would read the next chunk from inside this one.
QByteArray StoppedShort()
{
    QByteArray data(4089, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7919 >> 3);
    return PackedChunk("CHIP", data, 0);
}

} // namespace

TEST(StateCheck, RefusesWhatFsuaeWouldOpenAsAnArchive)
{
    const QByteArray state = State({PlainChunk("DSK0", Floppy("Game Disk 1.adf"))});
    ExpectRefusals({
        {"gzip", QByteArray::fromHex("1f8b0800") + qCompress(state), kNotPlain},
        {"xz", QByteArray::fromHex("fd377a585a00") + state, kNotPlain},
        {"zip", QByteArray::fromHex("504b0304") + state, kNotPlain},
        {"empty", {}, kNotPlain},
        {"the name alone", "ASF ", kDamaged},
        {"lower case", "asf " + state.mid(4), kNotPlain},
    });
}

TEST(StateCheck, RefusesWhatCannotBeReadWholeToItsEnd)
{
    const QByteArray state
        = State({PlainChunk("CPU ", QByteArray(40, 'c')), PlainChunk("DSK0", Floppy("x.adf"))});
    for (qsizetype size = 0; size < state.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Check(state.left(size)).refusal.isEmpty());
    }
    QByteArray beyond = PlainChunk("CPU ", QByteArray(40, 'c'));
    beyond.replace(4, 4, Be32(0x7fffffff));
    QByteArray packedEmpty = PackedChunk("CPU ", "cpu");
    packedEmpty.replace(4, 4, Be32(16));
    ExpectRefusals({
        {"no end", Header() + PlainChunk("CPU ", "cpu"), kDamaged},
        {"a length beyond the file", Header() + beyond + End(), kDamaged},
        {"a chunk of no data", Header() + "CPU " + Be32(12) + End(), kDamaged},
        {"a header of no data", "ASF " + Be32(12) + Be32(0) + End(), kDamaged},
        {"a packed chunk of no stream", Header() + packedEmpty.left(16) + End(), kDamaged},
        {"padding cut", Header() + PlainChunk("CPU ", "cpu").chopped(1), kDamaged},
    });
}

TEST(StateCheck, RefusesAPackedChunkThatDoesNotUnpackAsFsuaeUnpacksIt)
{
    const QByteArray ram(2048, 'r');
    QByteArray broken = PackedChunk("CRAM", ram);
    broken[30] = char(broken[30] ^ 0x55);
    const QByteArray trailing = WithStoredTail(PackedChunk("CRAM", ram), "tail");
    const QByteArray filling = PackedChunk("CHIP", QByteArray(4085, 'z'), 0);
    const QByteArray huge = WithFullLength(PackedChunk("CRAM", "x"), (1 << 24) - 1);
    const QByteArray most = PackedChunk("FRAM", QByteArray(128 << 20, '\0'), 1);
    ExpectRefusals({
        {"longer than the stream", State({WithFullLength(PackedChunk("CRAM", ram), 1)}), kBadPack},
        {"shorter than the stream", State({WithFullLength(PackedChunk("CRAM", ram), -1)}), kBadPack},
        {"a broken stream", State({broken}), kBadPack},
        {"bytes after the stream", State({trailing}), kBadPack},
        {"bytes after the stream in the next block", State({WithStoredTail(filling, "tail")}), kBadPack},
        {"stopped short by FS-UAE", State({StoppedShort()}), kBadPack},
        {"more than a stream can give", State({huge}), kBadPack},
        {"more than a chunk may unpack to", State({WithFullLength(most, 1)}), kBadPack},
        {"more than the most all may unpack to", State(QList<QByteArray>(9, most)), kTooLarge},
    });
    ExpectPasses({
        {"a stream that fills its first block", State({filling})},
        {"a stream that ends in its second block", State({PackedChunk("CHIP", QByteArray(5000, 'z'), 0)})},
        {"the most a chunk may unpack to", State({most})},
    });
}

TEST(StateCheck, RefusesAChunkFsuaeDoesNotKnow)
{
    ExpectRefusals({
        {"made up", State({PlainChunk("XYZW", "x")}), kUnknown},
        {"a CD drive beyond the table", State({PlainChunk("CDU8", Cd(""))}), kUnknown},
        {"a CD drive below '0'", State({PlainChunk(QByteArray("CDU\0", 4), Cd(""))}), kUnknown},
        {"a controller FS-UAE leaves out", State({PlainChunk("SCS2", "x")}), kUnknown},
        {"a second header", State({Header()}), kUnknown},
        {"lower case end", State({PlainChunk("end ", "x")}), kUnknown},
        {"the SCSI device", State({PlainChunk("SCSD", Fields().U32(0).bytes)}), kUnchecked},
        {"the debugger", State({PlainChunk("DMWP", Fields().U32(1).U32(100).bytes)}), kUnchecked},
    });
}

TEST(StateCheck, RefusesAUnitNumberBeyondFsuaesTable)
{
    Drive drive = GameDrive();
    QList<Refusal> cases;
    for (quint32 unit : {30u, 64u, 0x100000u, 0xffffffffu}) {
        drive.unit = unit;
        cases.append({"beyond", DriveState(drive), kUnit});
    }
    cases.append(
        {"an IDE drive beyond", State({PlainChunk("IDE ", Fields().U32(6).U64(0).Str("").bytes)}), kUnit});
    ExpectRefusals(cases);
    drive.unit = 29;
    ExpectPasses({{"the last", DriveState(drive)}});
}

TEST(StateCheck, RefusesADriveOutsideTheGamesHardDrives)
{
    QList<Refusal> cases;
    for (const char* root : {"/", "../..", "..", ".", "", "/home/other/Outside", "C:\\", "C:", "\\\\"}) {
        Drive drive = GameDrive();
        drive.root = root;
        cases.append({root, DriveState(drive), kDrive});
    }
    for (quint16 kind : {3, 4, 5}) {
        Drive drive = GameDrive();
        drive.kind = kind;
        cases.append({"a host disk, CD or tape", DriveState(drive), kDrive});
    }
    ExpectRefusals(cases);
}

TEST(StateCheck, RefusesAnOpenFileOrLockThatLeavesItsDrive)
{
    QList<Refusal> cases;
    for (const char* name : {"../x", "/etc/passwd", "a/../../x", "a\\..\\..\\x", "DH0:x", "C:\\x", "\\x",
             "..", "\xc0\xae\xc0\xae/x"}) {
        Drive file = GameDrive();
        file.files = {name};
        cases.append({name, DriveState(file), kOpenName});
        Drive lock = GameDrive();
        lock.locks = {name};
        cases.append({name, DriveState(lock), kOpenName});
    }
    ExpectRefusals(cases);
    Drive inside = GameDrive();
    inside.files = {"a/..b/c", "./x", "...", "Save/..x"};
    ExpectPasses({{"names with dots inside the drive", DriveState(inside)}});
}

TEST(StateCheck, RefusesAFileSystemOrAControllersFileOutsideTheGamesMedia)
{
    Drive drive = GameDrive();
    drive.fileSystem = "/usr/lib/evil";
    const QByteArray ide = Fields().U32(0).U64(1 << 20).Str("/home/y/Outside.hdf").U32(512).U32(0).bytes;
    ExpectRefusals({
        {"a file system", DriveState(drive), kFileSystem},
        {"an IDE drive", State({PlainChunk("GAYL", "gayle!"), PlainChunk("IDE ", ide)}), kController},
        {"Action Replay", State({PlainChunk("ACTR", Fields().U8(0).U8(2).U32(0).Str("/etc/ar.rom").bytes)}),
            kController},
        {"HRTMon", State({PlainChunk("HRTM", Fields().U8(0).U8(0).U32(0).Str("hrtmon.rom").U32(1).bytes)}),
            kController},
    });
    ExpectPasses({
        {"no model", State({PlainChunk("ACTR", Fields().U8(0).U8(0).bytes)})},
        {"no path", State({PlainChunk("HRTM", Fields().U8(0).U8(0).U32(0).Str("").U32(1).bytes)})},
        {"an IDE drive of no file", State({PlainChunk("IDE ", Fields().U32(5).U64(0).Str("").bytes)})},
    });
}

TEST(StateCheck, RefusesFieldsThatOverrunFsuaesBuffers)
{
    Drive drive = GameDrive();
    QByteArray version = DriveData(drive);
    version[3] = 3;
    const QByteArray longName = Fields()
                                    .U32(2)
                                    .U32(0)
                                    .U16(0)
                                    .Str(kHome + "Hard Drives/Game")
                                    .Str(QByteArray(300, 'd'))
                                    .Str("Game")
                                    .bytes;
    const auto track = [](quint32 bits) {
        return PlainChunk("DSD0",
            Fields()
                .U32(1)
                .U16(0)
                .U32(bits)
                .U16(0)
                .U32(0)
                .U32(0)
                .Raw(QByteArray((bits + 15) / 16 * 2 + 2, '\0'))
                .bytes);
    };
    const QByteArray ram = PlainChunk("ZRAM", QByteArray(64, 'z'));
    ExpectRefusals({
        {"a drive of another version", State({PlainChunk("FSYS", version)}), kDamaged},
        {"a device name beyond its array", State({PlainChunk("FSYS", longName)}), kDamaged},
        {"a drive cut inside its locks", State({PlainChunk("FSYS", DriveData(drive).chopped(40))}), kDamaged},
        {"a floppy cut before its path", State({PlainChunk("DSK1", Floppy("x").left(12))}), kDamaged},
        {"a track beyond its buffer", State({track(0x40001)}), kDamaged},
        {"a third Zorro III board", State({ram, ram, ram}), kDamaged},
    });
    ExpectPasses({{"the longest track", State({track(0x40000)})}, {"two boards", State({ram, ram})}});
}

TEST(StateCheck, PutsThisComputersMediaInPlaceOfAnotherComputersPaths)
{
    const struct {
        const char* chunk;
        QByteArray (*data)(const QByteArray&);
        QByteArray theirs;
        QByteArray ours;
    } cases[] = {
        {"DSK0", Floppy, "C:\\Users\\x\\Documents\\FS-UAE\\Floppies\\Game Disk 1.adf",
            kHome + "Floppies/Game/Game Disk 1.adf"},
        {"DSK3", Floppy, "/home/y/FS-UAE/Floppies/Game Disk 2.adf", kHome + "Floppies/Game/Game Disk 2.adf"},
        {"DSK1", Floppy, "Game Disk 2.adf", kHome + "Floppies/Game/Game Disk 2.adf"},
        {"DSK1", Floppy, "/home/y/FS-UAE/Floppies/Other Game.adf", ""},
        {"DSK2", Floppy, "/etc/passwd", ""},
        {"DSK2", Floppy, "", ""},
        {"ROM ", Kickstart, "C:\\FS-UAE\\Kickstarts\\kick13.rom", kHome + "Kickstarts/kick13.rom"},
        {"ROM ", Kickstart, "/home/y/secret.rom", ""},
        {"CDU0", Cd, "D:\\Games\\Game.cue", kHome + "CD-ROMs/Game.cue"},
        {"CDU7", Cd, "/dev/sr0", ""},
    };
    for (const auto& medium : cases) {
        SCOPED_TRACE(medium.theirs.toStdString());
        const FSUAE::CheckedState checked
            = Check(State({PlainChunk(medium.chunk, medium.data(medium.theirs))}));
        ASSERT_EQ(checked.refusal, QString());
        EXPECT_EQ(DataOf(checked.data, medium.chunk), medium.data(medium.ours));
    }
}

TEST(StateCheck, PutsThisComputersDriveWithTheConfigurationsReadOnlyChoice)
{
    Drive theirs = GameDrive();
    theirs.readOnly = true;
    theirs.fileSystem = "C:\\Users\\x\\Documents\\FS-UAE\\Hard Drives\\FastFileSystem";
    Drive ours = theirs;
    ours.root = kHome + "Hard Drives/Game";
    ours.fileSystem = kHome + "Hard Drives/FastFileSystem";
    ours.readOnly = false;
    Drive image = {3, 1, "/home/y/FS-UAE/Hard Drives/Work.hdf/", {}, false, {}, {}};
    Drive ourImage = image;
    ourImage.root = kHome + "Hard Drives/Work.hdf";
    ourImage.readOnly = true;
    const QByteArray state = State({PlainChunk("CPU ", QByteArray(100, 'c')),
        PackedChunk("FSYS", DriveData(theirs)), PlainChunk("FSYS", DriveData(image))});
    const FSUAE::CheckedState checked = Check(state);
    ASSERT_EQ(checked.refusal, QString());
    const QList<Part> parts = Parts(checked.data);
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[2].data, DriveData(ours));
    EXPECT_EQ(parts[3].data, DriveData(ourImage));
    EXPECT_EQ(parts[4].name, "END ");
}

TEST(StateCheck, KeepsWhatHoldsNoPathAsItCameAndDropsWhatFollowsTheEnd)
{
    QByteArray ram(512 * 1024, '\0');
    for (int i = 0; i < ram.size(); i += 97)
        ram[i] = char(i);
    const QByteArray kept = Header() + PlainChunk("CPU ", QByteArray(100, 'c')) + PackedChunk("CRAM", ram)
        + PlainChunk("CIAA", "ciaa");
    const QByteArray afterEnd
        = PackedChunk("CONF", "floppy0=/etc/passwd") + PlainChunk("LOG ", "log") + End();
    const FSUAE::CheckedState plain = Check(kept + End() + afterEnd);
    ASSERT_EQ(plain.refusal, QString());
    EXPECT_EQ(plain.data, kept + End());
    const QByteArray moved = kept + PlainChunk("DSK0", Floppy("C:\\Game Disk 1.adf")) + End();
    const QByteArray once = Check(moved).data;
    EXPECT_EQ(Check(moved).data, once);
    EXPECT_EQ(Check(once).data, once);
    EXPECT_TRUE(once.startsWith(kept));
}
