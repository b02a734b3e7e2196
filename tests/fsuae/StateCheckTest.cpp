/*
 * Builds saved states chunk by chunk and checks what the network state check does with them before
 * FS-UAE would load them. A state goes in together with the game's media, memory and boards; out
 * comes either a refusal with no data, or a state whose paths have been replaced by this
 * computer's own. The earlier tests cover the container, packing and field lengths, the later ones
 * the paths, memory sizes and hardware that must agree with the game's Amiga. Most tests use one
 * generous machine from Media(), so that a refusal comes from the field under test, while the
 * hardware tests derive the machine from settings text. ShareableState is the opposite direction
 * and is tested by feeding its output back into the check.
 */
#include "fsuae/StateCheck.h"
#include "fsuae/StateMedia.h"
#include "fsuae/StateMemory.h"

#include "support/StateBuilder.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace StateBuilder;

namespace {

// Used as text only: no test here creates this folder or the files named below it.
const QByteArray kHome = "/home/me/FS-UAE/";

// Each call returns a fresh value, so a test may change its copy without affecting the others. The
// sizes and names here are what the later cases lean on, so a change to them can turn a pass into
// a refusal elsewhere.
FSUAE::StateMedia Media()
{
    FSUAE::StateMedia media;
    media.floppies = {kHome + "Floppies/Game/Game Disk 1.adf", kHome + "Floppies/Game/Game Disk 2.adf"};
    media.kickstarts = {kHome + "Kickstarts/kick13.rom"};
    media.cdroms = {kHome + "CD-ROMs/Game.cue"};
    media.fileSystems = {kHome + "Hard Drives/FastFileSystem"};
    // Work.hdf carries two flags that Game lacks: later tests expect it to come back read-only and
    // to be accepted as the image of an IDE drive, while Game is writable and refused there.
    media.hardDrives = {{kHome + "Hard Drives/Game", false}, {kHome + "Hard Drives/Work.hdf", true, true}};
    media.memory.chip = 512 << 10;
    media.memory.slow = 512 << 10;
    media.memory.fast = 128 << 20; // as large as a chunk may be
    // Two boards of 1 MB each: two ZRAM chunks of that size pass, and a third is refused.
    media.memory.zorroIII = {1 << 20, 1 << 20};
    media.memory.graphics = {4 << 20};
    // Every board whose part these cases read, CD32's and CDTV's at once.
    media.machine.chipset.cd32Cd = 1;
    media.machine.chipset.cdtvCd = 1;
    media.machine.chipset.ide = 1;
    media.machine.ideDrives = true;
    media.machine.cdDrive = true;
    media.machine.hardDrives = true;
    media.machine.networkCard = true;
    media.machine.cartridge = true;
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

// The root is a Windows path with a trailing backslash that shares only its last folder name,
// Game, with Media(). Tests that expect a pass therefore also show that the match goes by that
// name and not by the whole path.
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

// A refused state must come back without bytes, so a caller that overlooks the reason has nothing
// to load. The trace adds the case's name to a failure, which the shared loop would otherwise
// hide.
void ExpectRefusals(const QList<Refusal>& cases)
{
    for (const Refusal& refusal : cases) {
        SCOPED_TRACE(refusal.name);
        const FSUAE::CheckedState checked = Check(refusal.state);
        EXPECT_EQ(checked.refusal, QString::fromUtf8(refusal.reason));
        EXPECT_TRUE(checked.data.isEmpty());
    }
}

// Shows only that a state is accepted and yields something; what the result contains is compared
// in the tests that replace or keep data.
void ExpectPasses(const QList<std::pair<const char*, QByteArray>>& cases)
{
    for (const auto& [name, state] : cases) {
        SCOPED_TRACE(name);
        const FSUAE::CheckedState checked = Check(state);
        EXPECT_EQ(checked.refusal, QString());
        EXPECT_FALSE(checked.data.isEmpty());
    }
}

// The refusal texts are compared word for word, so a change of wording in the check has to be
// repeated here. Which reason comes back matters too: it shows that the state failed at the
// intended rule and not at an earlier one.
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
const char* const kMemory = "it holds memory of a size this game's Amiga does not have";
const char* const kCpu = "it names a processor FS-UAE does not have";
const char* const kHardware = "it holds a part for hardware this game's Amiga does not have";
const char* const kChipset = "it sets up the Amiga's chipset or boards other than this game's Amiga has them";

// A packed chunk starts with its name, stored length, flags and unpacked length, four bytes each
// and big-endian. This changes the last of them, at offset 12, by a signed amount, and leaves the
// stream and the stored length as they were.
QByteArray WithFullLength(QByteArray chunk, qint64 change)
{
    const quint32 stated = qFromBigEndian<quint32>(chunk.constData() + 12);
    return chunk.replace(12, 4, Be32(quint32(stated + change)));
}

// The packed chunk with more bytes stored after its stream.
QByteArray WithStoredTail(const QByteArray& chunk, const QByteArray& tail)
{
    // The stored length counts the 16 bytes before the stream but not the padding, so cutting at
    // it drops the old padding before the tail is added. New padding is 1 to 4 bytes: a stream and
    // tail of 14 bytes get 2, and one of 16 bytes gets 4, not 0.
    const quint32 length = qFromBigEndian<quint32>(chunk.constData() + 4);
    return chunk.left(4) + Be32(quint32(length + tail.size())) + chunk.mid(8, length - 8) + tail
        + QByteArray(4 - ((length - 16 + tail.size()) & 3), '\0');
}

// FS-UAE feeds a packed chunk to zlib in blocks of 4096 bytes and stops once its buffer is full: a
// stored (level 0) stream of 4089 bytes fills it with the first block, and the checksum left in the
// second block is never read, so FS-UAE would read the next chunk from inside this one.
QByteArray StoppedShort()
{
    // 2 bytes of zlib header, 5 of block header and 4089 of data make exactly 4096, which leaves
    // the 4 checksum bytes for the second block.
    QByteArray data(4089, '\0');
    for (int i = 0; i < data.size(); ++i)
        data[i] = char(i * 7919 >> 3);
    return PackedChunk("CHIP", data, 0);
}

// The checksum that ends a zlib stream. It starts at 1, so empty data gives 1; for the single byte
// "a" (97) both sums become 98 and the result is 0x00620062.
quint32 Adler32(const QByteArray& data)
{
    quint32 a = 1;
    quint32 b = 0;
    for (const char byte : data) {
        // The cast matters where char is signed: a byte of 0x80 or more would otherwise be added
        // as a negative number.
        a = (a + quint8(byte)) % 65521;
        b = (b + a) % 65521;
    }
    return b << 16 | a;
}

// A packed chunk whose zlib stream of stored blocks has as many blocks as put the data's last byte at the
// end of a 4096-byte block and the stream's check bytes in the next, as FS-UAE may write a memory.
QByteArray FilledBeforeItsEnd(const QByteArray& name, const QByteArray& data)
{
    // A stored block holds at most 65535 bytes, which sets the smallest count; each further block
    // adds 5 header bytes and shifts the end of the data. For 512 KB the count starts at 9 and
    // stops at 1638, as 2 + 5 * 1638 is 8192, two whole blocks of 4096. The loop ends for any
    // size, because 5 and 4096 share no factor.
    qsizetype blocks = data.size() / 0xffff + 1;
    while ((2 + 5 * blocks + data.size()) % 4096 != 0)
        ++blocks;
    QByteArray stream = QByteArray::fromHex("7801");
    qsizetype at = 0;
    for (qsizetype i = 0; i < blocks; ++i) {
        // Dividing what is left by the blocks still to come spreads the data evenly and gives the
        // last block all of the remainder. With 512 KB in 1638 blocks the first takes 320 bytes.
        const quint16 size = quint16((data.size() - at) / (blocks - i));
        // The lowest bit marks the last block, and the two type bits above it stay zero, which
        // means stored.
        stream.append(char(i == blocks - 1 ? 1 : 0));
        // Deflate wants the block's size low byte first, followed by its complement; an inflater
        // rejects the block when the two disagree.
        const char head[] = {char(size & 0xff), char(size >> 8), char(~size & 0xff), char(~size >> 8 & 0xff)};
        stream.append(head, 4);
        stream.append(data.mid(at, size));
        at += size;
    }
    // Unlike the block sizes, the checksum is stored high byte first.
    stream.append(Be32(Adler32(data)));
    return name + Be32(quint32(16 + stream.size())) + Be32(1) + Be32(quint32(data.size())) + stream
        + QByteArray(4 - (stream.size() & 3), '\0');
}

// The media of Media() with the memory the settings give the game's Amiga.
FSUAE::CheckedState CheckOn(const QString& settings, const QByteArray& state)
{
    FSUAE::StateMedia media = Media();
    media.memory = FSUAE::StateMemoryOf(settings);
    return FSUAE::CheckNetworkState(state, media);
}

// The processor as FS-UAE 3.1.66 writes it with every flag it sets, at the length it wrote for each
// model (f8000000: clock, caches, 32-bit prefetch, chip set latches, 68040 caches).
QByteArray SavedCpu(quint32 model, qsizetype length)
{
    const QByteArray data = CpuData(model, 0xf8000000);
    // What follows the fixed part is zeros: the tests that use it are about how many bytes there
    // are, not what they hold. The length has to be at least that of the fixed part.
    return data + QByteArray(length - data.size(), '\0');
}

QByteArray Zeros(qsizetype size)
{
    return QByteArray(size, '\0');
}

// The chipset's part ("CHPX") with these board switches, its other fields zero.
QByteArray Chipset(const FSUAE::ChipsetSwitches& s)
{
    // Four single bytes and 35 zeros make the 39 bytes of the part. The fourth byte is 1 because a
    // zero there is refused, as the "no chipset" case shows.
    QByteArray data = Fields().U8(s.compatible).U8(0).U8(0).U8(1).Raw(Zeros(35)).bytes;
    // Each pair is a byte position and its value. The 16 positions are the same ones that
    // ChipsetOf clears further down, so the two lists have to change together.
    const std::pair<int, quint8> switches[] = {{10, s.a1000Ram}, {11, s.slowIsFast}, {14, s.cdtvScsi},
        {15, s.pcmcia}, {24, s.cd32C2p}, {25, s.cd32Cd}, {26, s.cd32Nvram}, {27, s.cdtvCd}, {28, s.cdtvRam},
        {29, s.cdtvCard}, {32, s.ide}, {33, s.motherboardDmac}, {34, s.romMirrorA8}, {35, s.romMirrorE0},
        {37, s.zorroIIIAutoconfig}, {38, s.oneMbChipJumper}};
    for (const auto& [at, value] : switches)
        data[at] = char(value);
    return data;
}

} // namespace

TEST(StateCheck, RefusesWhatFsuaeWouldOpenAsAnArchive)
{
    const QByteArray state = State({PlainChunk("DSK0", Floppy("Game Disk 1.adf"))});
    // The bytes after each archive signature do not form a real archive, so the refusal has to
    // come from the signature alone. "ASF " by itself has the right signature and therefore fails
    // later, as damaged; the name must also be in upper case.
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
    // Tries each shorter beginning of a good state, down to nothing. Only the presence of a reason
    // is checked, because the reason differs: an empty file is not a plain state, while one cut
    // after its first four bytes is damaged.
    for (qsizetype size = 0; size < state.size(); ++size) {
        SCOPED_TRACE(size);
        EXPECT_FALSE(Check(state.left(size)).refusal.isEmpty());
    }
    QByteArray beyond = PlainChunk("CPU ", QByteArray(40, 'c'));
    // Offset 4 holds the chunk's length. This value is the largest a signed 32-bit integer holds,
    // so adding a position to it in that type would overflow.
    beyond.replace(4, 4, Be32(0x7fffffff));
    QByteArray packedEmpty = PackedChunk("CPU ", "cpu");
    // A length of 16 covers the fields before the stream and nothing else. For a plain chunk the
    // matching length is 12, used below for a chunk and for the header, and both count as damaged.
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
    // The fields before the stream take 16 bytes, so this flips four bits in byte 14 of the stream
    // while the stated lengths stay right.
    broken[30] = char(broken[30] ^ 0x55);
    const QByteArray trailing = WithStoredTail(PackedChunk("CRAM", ram), "tail");
    // 2 + 5 + 4085 + 4 is 4096, so the stream fills the first block to its last checksum byte.
    // That is one of the accepted cases; with a tail added, the extra bytes begin the second
    // block, where they still have to be noticed.
    const QByteArray filling = PackedChunk("CHIP", QByteArray(4085, 'z'), 0);
    // States 16 MB (1 + 16777215 bytes) for a stream of one byte. Deflate gives at most about 1032
    // bytes for each byte it reads, so this size can be ruled out from the stream's length.
    const QByteArray huge = WithFullLength(PackedChunk("CRAM", "x"), (1 << 24) - 1);
    // 128 MB is the largest size one chunk may unpack to, and one byte more is refused. Nine such
    // chunks are each allowed but come to 1152 MB, above the 1 GB for all together, so the reason
    // changes to the total.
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
    // The near neighbours of the refused cases. With 5000 bytes of data the stream is 5011 bytes
    // long, so both data and checksum run into the second block; in the last case only the
    // checksum does.
    ExpectPasses({
        {"a stream that fills its first block", State({filling})},
        {"a stream that ends in its second block", State({PackedChunk("CHIP", QByteArray(5000, 'z'), 0)})},
        {"the most a chunk may unpack to", State({most})},
        {"memory filled before its stream's end, in the next block",
            State({FilledBeforeItsEnd("CRAM", QByteArray(512 << 10, 'm'))})},
    });
}

TEST(StateCheck, RefusesAChunkFsuaeDoesNotKnow)
{
    // Names must match exactly, including case. The digit in CDU8 is one past the table, and the
    // length given for "CDU\0" is needed because a plain literal would end at the zero byte. The
    // last two names are known ones, refused under a different reason because their contents
    // cannot be checked.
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
    // The last unit that passes is 29, so 30 is the first refused. 0xffffffff would be -1 if read
    // as a signed number, and would then slip under a test for the upper end alone.
    for (quint32 unit : {30u, 64u, 0x100000u, 0xffffffffu}) {
        drive.unit = unit;
        cases.append({"beyond", DriveState(drive), kUnit});
    }
    // IDE drives have their own, smaller range: 6 is refused here, while unit 5 passes in the test
    // for controllers' files.
    cases.append(
        {"an IDE drive beyond", State({PlainChunk("IDE ", Fields().U32(6).U64(0).Str("").bytes)}), kUnit});
    ExpectRefusals(cases);
    drive.unit = 29;
    ExpectPasses({{"the last", DriveState(drive)}});
}

TEST(StateCheck, RefusesADriveOutsideTheGamesHardDrives)
{
    QList<Refusal> cases;
    // None of these ends in the name of a hard drive in Media(). Several have no last name at all,
    // only a root, a drive letter or dots, and an empty root must not match anything either.
    for (const char* root : {"/", "../..", "..", ".", "", "/home/other/Outside", "C:\\", "C:", "\\\\"}) {
        Drive drive = GameDrive();
        drive.root = root;
        cases.append({root, DriveState(drive), kDrive});
    }
    // The root still names the game's own drive, so it is the kind alone that leads to the
    // refusal. Kind 0, a folder, and kind 1, an image, pass in other tests.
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
    // Each name is tried both as an open file and as a lock, since a drive carries two separate
    // lists. Backslashes and colons count as well as slashes, because the state may come from
    // Windows or use Amiga device names. The last name writes its dots as overlong UTF-8 (c0 ae),
    // which a lenient decoder would turn into "..".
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
    // Only a whole component of two dots climbs out of a folder: "..b", "..." and "..x" are
    // ordinary names, and "./x" stays where it is.
    inside.files = {"a/..b/c", "./x", "...", "Save/..x"};
    ExpectPasses({{"names with dots inside the drive", DriveState(inside)}});
}

TEST(StateCheck, RefusesAFileSystemOrAControllersFileOutsideTheGamesMedia)
{
    Drive drive = GameDrive();
    drive.fileSystem = "/usr/lib/evil";
    const QByteArray ide = Fields().U32(0).U64(1 << 20).Str("/home/y/Outside.hdf").U32(512).U32(0).bytes;
    // Controllers are judged by the path they carry: the bare name hrtmon.rom is refused just like
    // a full path. The IDE image is refused because no hard drive in Media() is called
    // Outside.hdf.
    ExpectRefusals({
        {"a file system", DriveState(drive), kFileSystem},
        {"an IDE drive", State({PlainChunk("GAYL", "gayle!"), PlainChunk("IDE ", ide)}), kController},
        {"Action Replay", State({PlainChunk("ACTR", Fields().U8(0).U8(2).U32(0).Str("/etc/ar.rom").bytes)}),
            kController},
        {"HRTMon", State({PlainChunk("HRTM", Fields().U8(0).U8(0).U32(0).Str("hrtmon.rom").U32(1).bytes)}),
            kController},
    });
    // The same kinds of part without a path: model 0 ends the cartridge's data after two bytes,
    // and an empty string names no file. This shows that the refusals above are about the file and
    // not the part.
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
    // A drive's data opens with a big-endian 32-bit version, which is 2 in the hand-built drive
    // below, so changing its lowest byte to 3 makes another version.
    version[3] = 3;
    const QByteArray longName = Fields()
                                    .U32(2)
                                    .U32(0)
                                    .U16(0)
                                    .Str(kHome + "Hard Drives/Game")
                                    .Str(QByteArray(300, 'd'))
                                    .Str("Game")
                                    .bytes;
    // The data is as long as the bit count asks for, rounded up to 16-bit words plus one word
    // more: 0x40000 bits give 32770 bytes and 0x40001 give 32772. The longer track is thus refused
    // for exceeding the limit and not for missing bytes.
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
    // Each board has the size Media() gives, so the third fails because there are only two places
    // for them. That counts as damage, not as memory of a wrong size.
    const QByteArray ram = PackedChunk("ZRAM", QByteArray(1 << 20, 'z'));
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
    // The same builder makes the chunk that goes in and the one expected to come out, so the path
    // is the only difference allowed between them.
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
        {"CDU0", Cd, "/dev/sr0", ""},
    };
    // Matching uses the last name of the path, with either kind of slash. A floppy, Kickstart or
    // CD without a match gets an empty path and the state still passes, whereas an unknown hard
    // drive refuses the whole state.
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
    // The read-only flags are set opposite to the configuration in both drives: Game arrives as
    // read-only and must become writable, and Work.hdf the other way round. The file system
    // handler is replaced by name in the same way as the root.
    Drive theirs = GameDrive();
    theirs.readOnly = true;
    theirs.fileSystem = "C:\\Users\\x\\Documents\\FS-UAE\\Hard Drives\\FastFileSystem";
    Drive ours = theirs;
    ours.root = kHome + "Hard Drives/Game";
    ours.fileSystem = kHome + "Hard Drives/FastFileSystem";
    ours.readOnly = false;
    // An image's root arrives with a trailing slash, which must not hide its name; what is put in
    // its place has none.
    Drive image = {3, 1, "/home/y/FS-UAE/Hard Drives/Work.hdf/", {}, false, {}, {}};
    Drive ourImage = image;
    ourImage.root = kHome + "Hard Drives/Work.hdf";
    ourImage.readOnly = true;
    // One drive is packed and the other plain, so the replacement has to work for both forms.
    const QByteArray state = State({PlainChunk("CPU ", CpuData(68000)),
        PackedChunk("FSYS", DriveData(theirs)), PlainChunk("FSYS", DriveData(image))});
    const FSUAE::CheckedState checked = Check(state);
    ASSERT_EQ(checked.refusal, QString());
    const QList<Part> parts = Parts(checked.data);
    // Header, processor, two drives and end: replacing paths neither adds nor drops a part, and
    // the order stays the same.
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
    const QByteArray kept = Header() + PlainChunk("CPU ", CpuData(68000)) + PackedChunk("CRAM", ram)
        + PlainChunk("CIAA", QByteArray(30, 'c'));
    // This tail has an end chunk of its own, so looking for the last end instead of the first
    // would keep the configuration and the log.
    const QByteArray afterEnd
        = PackedChunk("CONF", "floppy0=/etc/passwd") + PlainChunk("LOG ", "log") + End();
    const FSUAE::CheckedState plain = Check(kept + End() + afterEnd);
    ASSERT_EQ(plain.refusal, QString());
    // The packed memory has to come back with the very bytes it arrived in: packing it again could
    // give a different stream for the same contents.
    EXPECT_EQ(plain.data, kept + End());
    const QByteArray moved = kept + PlainChunk("DSK0", Floppy("C:\\Game Disk 1.adf")) + End();
    const QByteArray once = Check(moved).data;
    EXPECT_EQ(Check(moved).data, once);
    // A second pass changes nothing, because the path put in by the first pass ends in the same
    // name and finds the same file again.
    EXPECT_EQ(Check(once).data, once);
    EXPECT_TRUE(once.startsWith(kept));
}

TEST(StateCheck, ReadsEachChunkToTheLengthItsRestorerReads)
{
    // Each entry gives one chunk at the exact length its reader needs. Some lengths depend on
    // values inside the chunk, such as processor model and flags or a count; a trace depends on an
    // earlier chunk, so the 68020's needs its processor in front of it.
    const struct {
        const char* name;
        QByteArray before; // chunks that decide how the last is read
        QByteArray chunk;
        QByteArray data;
    } cases[] = {
        {"a 68000", {}, "CPU ", CpuData(68000, 0x90000000) + Zeros(8 + 12)},
        {"a 68020 with its caches", {}, "CPU ", SavedCpu(68020, 746)},
        {"a 68030 with its caches", {}, "CPU ", SavedCpu(68030, 968)},
        {"a 68040 with its caches", {}, "CPU ", SavedCpu(68040, 5860)},
        {"a 68060", {}, "CPU ", CpuData(68060)},
        {"cycles", {}, "CYCS", Fields().U32(1).Raw(Zeros(16)).bytes},
        {"a 68000's trace", {}, "CPUT", Fields().U32(14).Raw(Zeros(110)).U32(1).Raw(Zeros(16)).bytes},
        {"a 68020's trace", PlainChunk("CPU ", SavedCpu(68020, 746)), "CPUT",
            Fields().U32(14).Raw(Zeros(110)).U32(0).Raw(Zeros(616)).bytes},
        {"processor extras", {}, "CPUX", Zeros(18)},
        {"an FPU", {}, "FPU ", Fields().U32(68882).U32(0xc0000000).Raw(Zeros(138)).bytes},
        {"an MMU", {}, "MMU ", Fields().U32(68030).U32(0).bytes},
        {"AGA colours", {}, "AGAC", Zeros(1024)},
        {"a sprite", {}, "SPR7", Zeros(25)},
        {"a sound channel", {}, "AUD2", Fields().U8(0).U8(0).U8(0).U8(0x80).Raw(Zeros(21)).bytes},
        {"a CIA", {}, "CIAB", Zeros(30)},
        {"the custom chips", {}, "CHIP", Zeros(356)},
        {"the pots", {}, "CINP", Zeros(12)},
        {"chip set extras", {}, "CHPX", Chipset(Media().machine.chipset)},
        {"delayed events", {}, "CHPD", Fields().U32(1).U8(1).Raw(Zeros(13)).bytes},
        {"the blitter", {}, "BLIT", Zeros(4)},
        {"the blitter's cycles", {}, "BLTX", Zeros(87)},
        {"the floppy controller", {}, "DISK", Zeros(17)},
        {"a floppy drive", {}, "DSK1", Floppy("")},
        {"a CD drive", {}, "CDU0", Cd("")},
        {"the keyboard", {}, "KEYB", Zeros(15)},
        {"the boards' places", {}, "EXPA", Zeros(20)},
        {"the drives' numbers", {}, "FSYC", Fields().U32(2).Raw(Zeros(16)).bytes},
        {"CD32", {}, "CD32", Zeros(118)},
        {"CDTV", {}, "CDTV", Zeros(59)},
        {"Gayle", {}, "GAYL", Zeros(6)},
        {"A2065", {}, "2065", Zeros(11)},
        {"a graphics card of no memory", {}, "P96 ",
            Fields().U32(2).U32(64).U32(0).Raw(Zeros(53 + 768)).bytes},
        {"a configuration", {}, "CONF", Fields().Str("cpu_model=68000").bytes},
    };
    // The full length must pass and one byte less must count as damaged, which pins the length
    // from below. A new kind of chunk needs an entry here with both its name and its length.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FSUAE::CheckedState whole = Check(State({c.before + PlainChunk(c.chunk, c.data)}));
        EXPECT_EQ(whole.refusal, QString());
        EXPECT_EQ(
            Check(State({c.before + PlainChunk(c.chunk, c.data.chopped(1))})).refusal, QString(kDamaged));
    }
}

TEST(StateCheck, RefusesAProcessorFsuaeDoesNotHaveOrATraceBeyondItsTable)
{
    // 129 entries of 12 bytes and 4 closing bytes are really there, so nothing is cut short: the
    // count itself is more than the table takes.
    QByteArray trace = Fields().U32(2).Raw(Zeros(110)).U32(129).Raw(Zeros(129 * 12 + 4)).bytes;
    // The 140-byte 68020 has the flag for caches set, but not the 746 bytes that go with it.
    // Models are compared whole, so 1068000 does not pass for its last digits.
    ExpectRefusals({
        {"a 4-byte processor", State({PlainChunk("CPU ", Fields().U32(68000).bytes)}), kDamaged},
        {"a 68020 cut before its caches", State({PlainChunk("CPU ", SavedCpu(68020, 140))}), kDamaged},
        {"model 1068000", State({PlainChunk("CPU ", CpuData(1068000))}), kCpu},
        {"model 0", State({PlainChunk("CPU ", CpuData(0))}), kCpu},
        {"129 traced accesses", State({PlainChunk("CPUT", trace)}), kDamaged},
    });
}

TEST(StateCheck, RefusesMemoryOfASizeTheGamesAmigaDoesNotHave)
{
    const QString a500 = QStringLiteral("amiga_model = A500\n");
    const QString a1200 = QStringLiteral("amiga_model = A1200\n");
    const QByteArray cpu = PlainChunk("CPU ", CpuData(68000));
    const QByteArray chip = PackedChunk("CRAM", Zeros(512 << 10));
    const QByteArray slow = PackedChunk("BRAM", Zeros(512 << 10));
    const QByteArray bootRom = PackedChunk("BORO", Zeros(7156));
    // The A500 here has 512 KB each of chip and slow memory and a boot ROM. Most A500 cases start
    // from this accepted state, so the one chunk they bring in decides the result.
    const QByteArray usual = State({cpu, chip, slow, bootRom});
    // Settings give memory in KB and chunks hold bytes: 8192 matches 8 << 20. A chunk has to agree
    // with the settings in size as well as in kind, with one allowance: 1536 KB of slow memory is
    // saved as its whole 2 MB bank.
    const struct {
        const char* name;
        QString settings;
        QByteArray state;
        const char* reason; // "" where it passes
    } cases[] = {
        {"3 MB of slow memory on a 2 MB Amiga", a1200,
            WithChunk(State({cpu, PackedChunk("CRAM", Zeros(2 << 20))}), OversizedSlowMemory()), kMemory},
        {"3 MB of slow memory on an A500", a500, WithChunk(usual, OversizedSlowMemory()), kMemory},
        {"a boot ROM of 16 MB", a500, WithChunk(usual, PackedChunk("BORO", Zeros(16 << 20))), kMemory},
        {"fast memory where it has none", a500, WithChunk(usual, PackedChunk("FRAM", Zeros(8 << 20))),
            kMemory},
        {"chip memory of another size", a500, WithChunk(usual, PackedChunk("CRAM", Zeros(1 << 20))), kMemory},
        {"Zorro III memory where it has none", a1200, State({PackedChunk("ZRAM", Zeros(1 << 20))}), kMemory},
        {"a graphics card's memory where it has none", a1200, State({PackedChunk("PRAM", Zeros(4 << 20))}),
            kMemory},
        {"a graphics card sizing memory it has none of", a1200 + "graphics_card = picasso-ii\n",
            State({PlainChunk("P96 ", Fields().U32(2).U32(0).U32(4 << 20).Raw(Zeros(53)).bytes)}), kMemory},
        {"motherboard memory where it has none", a1200, State({PackedChunk("A3K1", Zeros(8 << 20))}),
            kMemory},
        {"the usual state of an A500", a500, usual, ""},
        {"the usual state of an A1200", a1200, State({PackedChunk("CRAM", Zeros(2 << 20)), bootRom}), ""},
        {"slow memory of 1.5 MB in its 2 MB bank", a500 + "slow_memory = 1536\n",
            WithChunk(usual, PackedChunk("BRAM", Zeros(2 << 20))), ""},
        {"fast memory it has", a500 + "fast_memory = 8192\n",
            WithChunk(usual, PackedChunk("FRAM", Zeros(8 << 20))), ""},
        {"a 4000's motherboard memory", "amiga_model = A4000/040\n",
            State({PackedChunk("CRAM", Zeros(2 << 20)), PackedChunk("A3K1", Zeros(8 << 20))}), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FSUAE::CheckedState checked = CheckOn(c.settings, c.state);
        EXPECT_EQ(checked.refusal, QString::fromUtf8(c.reason));
        // Data must be missing exactly when a reason is expected, so one line covers both the
        // accepted and the refused entries.
        EXPECT_EQ(checked.data.isEmpty(), *c.reason != '\0');
    }
}

TEST(StateCheck, TakesAMediumNamedInOtherLetterCaseWhereOnlyOneIsSoNamed)
{
    // All of the path is in capitals here, yet the expected result has the spelling of this
    // computer's own file.
    const FSUAE::CheckedState floppy
        = Check(State({PlainChunk("DSK0", Floppy("C:\\FS-UAE\\GAME DISK 1.ADF"))}));
    ASSERT_EQ(floppy.refusal, QString());
    EXPECT_EQ(DataOf(floppy.data, "DSK0"), Floppy(kHome + "Floppies/Game/Game Disk 1.adf"));
    Drive theirs = GameDrive();
    theirs.root = "C:\\USERS\\X\\FS-UAE\\HARD DRIVES\\GAME\\";
    Drive ours = GameDrive();
    ours.root = kHome + "Hard Drives/Game";
    const FSUAE::CheckedState drive = Check(DriveState(theirs));
    ASSERT_EQ(drive.refusal, QString());
    EXPECT_EQ(DataOf(drive.data, "FSYS"), DriveData(ours));

    FSUAE::StateMedia twice = Media();
    // Two files whose names differ in nothing but case. An exact spelling picks its own file,
    // while Game.adf fits both equally well and gets an empty path, as a floppy without a match
    // does.
    twice.floppies = {kHome + "Floppies/A/game.adf", kHome + "Floppies/B/GAME.ADF"};
    const auto floppyOf = [&twice](const QByteArray& name) {
        return DataOf(
            FSUAE::CheckNetworkState(State({PlainChunk("DSK0", Floppy(name))}), twice).data, "DSK0");
    };
    EXPECT_EQ(floppyOf("C:\\Game.adf"), Floppy(""));
    EXPECT_EQ(floppyOf("C:\\game.adf"), Floppy(kHome + "Floppies/A/game.adf"));
    EXPECT_EQ(floppyOf("C:\\GAME.ADF"), Floppy(kHome + "Floppies/B/GAME.ADF"));
}

TEST(StateCheck, SharesThisComputersStateWithEachMediumsNameAlone)
{
    Drive ours = GameDrive();
    ours.root = kHome + "Hard Drives/Game";
    // DSK1 names a floppy that is not in the game's media, so its path must come out empty and not
    // even its name is shared. The parts added after the first end hold this computer's folder
    // too, and have to go.
    const QByteArray state = State({PlainChunk("DSK0", Floppy(kHome + "Floppies/Game/Game Disk 1.adf")),
                                 PlainChunk("DSK1", Floppy("/home/me/Elsewhere/Other.adf")),
                                 PlainChunk("FSYS", DriveData(ours))})
        + PackedChunk("CONF", "floppy0=" + kHome + "Floppies/Game/Game Disk 1.adf")
        + PlainChunk("LOG ", kHome) + End();
    const FSUAE::CheckedState shared = FSUAE::ShareableState(state, Media());
    ASSERT_EQ(shared.refusal, QString());
    EXPECT_FALSE(shared.data.contains("/home/me"));
    EXPECT_TRUE(shared.data.endsWith(End()));
    EXPECT_EQ(DataOf(shared.data, "DSK0"), Floppy("Game Disk 1.adf"));
    EXPECT_EQ(DataOf(shared.data, "DSK1"), Floppy(""));
    Drive named = GameDrive();
    named.root = "Game";
    EXPECT_EQ(DataOf(shared.data, "FSYS"), DriveData(named));

    // Stands for the joining computer, with its folders laid out differently: its floppy lies
    // directly under Floppies. Since the shared state holds bare names, the check can still find
    // each medium and fill in the path used there.
    FSUAE::StateMedia theirs = Media();
    theirs.floppies = {"/home/you/FS-UAE/Floppies/Game Disk 1.adf"};
    theirs.hardDrives = {{"/home/you/FS-UAE/Hard Drives/Game", false}};
    const FSUAE::CheckedState joined = FSUAE::CheckNetworkState(shared.data, theirs);
    ASSERT_EQ(joined.refusal, QString());
    EXPECT_EQ(DataOf(joined.data, "DSK0"), Floppy("/home/you/FS-UAE/Floppies/Game Disk 1.adf"));
    Drive yours = GameDrive();
    yours.root = "/home/you/FS-UAE/Hard Drives/Game";
    EXPECT_EQ(DataOf(joined.data, "FSYS"), DriveData(yours));
    EXPECT_EQ(FSUAE::ShareableState("not a state", Media()).refusal, QString(kNotPlain));
}

namespace {

// The chipset's part as FS-UAE writes it for a model: the chipset it copies, then the switches that
// differ from zero by their place in the part, every other field as `fill`.
QByteArray ChipsetOf(quint8 chipset, const QList<std::pair<int, quint8>>& switches, char fill = '\0')
{
    QByteArray data(39, fill);
    // These places are cleared after the fill, so `fill` reaches just the fields that are not
    // switches. A switch appears in the result only when the caller lists it.
    const int switchBytes[] = {10, 11, 14, 15, 24, 25, 26, 27, 28, 29, 32, 33, 34, 35, 37, 38};
    for (const int at : switchBytes)
        data[at] = '\0';
    data[0] = char(chipset);
    // Setting the lowest bit keeps this byte from being zero whatever the fill is: 0 gives 1, and
    // 0x5a gives 0x5b.
    data[3] = char(fill | 1);
    for (const auto& [at, value] : switches)
        data[at] = char(value);
    return data;
}

// The switches of UAE's built_in_chipset_prefs for the usual models, by place: PCMCIA 15, CD32's C2P,
// CD and NVRAM 24 to 26, CDTV's CD and RAM 27 and 28, IDE 32, Kickstart mirrors at A8 34 and E0 35,
// Zorro III autoconfig 37; and the 1 MB chip memory jumper 38, which UAE sets for more than 512 KB.
const QByteArray kA500Chipset = ChipsetOf(5, {{35, 1}});
const QByteArray kA1200Chipset = ChipsetOf(9, {{15, 1}, {32, 1}, {34, 1}, {35, 1}, {38, 1}});
// The value of a switch matters and not just whether it is set: IDE is 2 here but 1 on the A1200.
const QByteArray kA4000Chipset = ChipsetOf(13, {{32, 2}, {37, 1}, {38, 1}});
const QByteArray kCd32Chipset = ChipsetOf(4, {{24, 1}, {25, 1}, {26, 1}, {34, 1}, {38, 1}});
const QByteArray kCdtvChipset = ChipsetOf(2, {{27, 1}, {28, 1}, {38, 1}});

// Takes boards, chipset and memory from the settings text, unlike CheckOn, which changes the
// memory alone and keeps all the boards of Media().
FSUAE::CheckedState CheckFor(const QString& settings, const QByteArray& state)
{
    return FSUAE::CheckNetworkState(state, FSUAE::StateMediaOf(settings, QString()));
}

} // namespace

// A board's part is taken only where the game's Amiga has the board, as FS-UAE writes it only then.
TEST(StateCheck, RefusesAPartForHardwareTheGamesAmigaDoesNotHave)
{
    const QByteArray p96 = PlainChunk("P96 ", Fields().U32(2).U32(64).U32(0).Raw(Zeros(53 + 768)).bytes);
    const QByteArray cd32 = PlainChunk("CD32", Zeros(118));
    const QByteArray cdtv = PlainChunk("CDTV", Zeros(59));
    const QByteArray gayle = PlainChunk("GAYL", Zeros(6));
    const QByteArray ide = PlainChunk("IDE ", Fields().U32(0).U64(0).Str("").bytes);
    const QByteArray network = PlainChunk("2065", Zeros(11));
    const QByteArray drives = PlainChunk("FSYC", Fields().U32(2).Raw(Zeros(16)).bytes);
    const QByteArray cd = PlainChunk("CDU0", Cd(""));
    const QByteArray replay = PlainChunk("ACTR", Fields().U8(0).U8(0).bytes);
    // The model decides first, and options may then add or remove a board: uae_cd32cd gives an
    // A500 the CD32 part, or takes it from a CD32. Some parts need two things at once: an IDE part
    // needs a model with IDE and a drive set to that controller, so an A500 with such a drive is
    // still refused. A graphics card with no memory does not count as present, and a CD32 has CDU0
    // but not CDU1.
    const struct {
        const char* settings;
        QByteArray chunk;
        bool taken;
    } cases[] = {
        {"amiga_model = A500\n", p96, false},
        {"amiga_model = A1200\ngraphics_card = picasso-iv\n", p96, true},
        {"amiga_model = A4000\ngraphics_card = uaegfx\n", p96, true},
        {"amiga_model = A4000\ngraphics_card = uaegfx\ngraphics_card_memory = 0\n", p96, false},
        {"amiga_model = A1200\n", cd32, false},
        {"amiga_model = CD32\n", cd32, true},
        {"amiga_model = CD32/FMV\n", cd32, true},
        {"amiga_model = A500\nuae_cd32cd = yes\n", cd32, true},
        {"amiga_model = CD32\nuae_cd32cd = no\n", cd32, false},
        {"amiga_model = CD32\n", cdtv, false},
        {"amiga_model = CDTV\n", cdtv, true},
        {"amiga_model = CDTV\nuae_cdtv-cr = true\n", cdtv, false},
        {"amiga_model = A500\n", gayle, false},
        {"amiga_model = A600\n", gayle, true},
        {"amiga_model = A1200\n", gayle, true},
        {"amiga_model = A4000\n", gayle, true},
        {"amiga_model = A1200\nuae_ide = none\n", gayle, false},
        {"amiga_model = A1200\n", ide, false},
        {"amiga_model = A1200\nhard_drive_0 = Game.hdf\nhard_drive_0_controller = ide\n", ide, true},
        {"amiga_model = A500\nhard_drive_0 = Game.hdf\nhard_drive_0_controller = ide\n", ide, false},
        {"amiga_model = A1200\n", network, false},
        {"amiga_model = A1200\nnetwork_card = a2065\n", network, true},
        {"amiga_model = A1200\nuae_a2065 = slirp\n", network, true},
        {"amiga_model = A500\n", drives, false},
        {"amiga_model = A500\nhard_drive_0 = Game\n", drives, true},
        {"amiga_model = A1200\n", cd, false},
        {"amiga_model = A1200\ncdrom_drive_0 = Game.cue\n", cd, true},
        {"amiga_model = A1200\ncdrom_drive_0 = Game.cue\ncdrom_drive_count = 0\n", cd, false},
        {"amiga_model = CD32\n", cd, true},
        {"amiga_model = CDTV\n", cd, true},
        {"amiga_model = CD32\n", PlainChunk("CDU1", Cd("")), false},
        {"amiga_model = A500\n", replay, false},
        {"amiga_model = A500\nfreezer_cartridge = action-replay-2\n", replay, true},
        {"amiga_model = A500\nuae_cart_file = :HRTMon\n", replay, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.settings) + c.chunk.left(4).toStdString());
        const FSUAE::CheckedState checked = CheckFor(QString::fromUtf8(c.settings), State({c.chunk}));
        EXPECT_EQ(checked.refusal, c.taken ? QString() : QString(kHardware));
        EXPECT_EQ(checked.data.isEmpty(), !c.taken);
    }
}

// The chipset's part switches about thirty boards of the running Amiga: taken only with the switches
// FS-UAE sets for the game's model and UAE's own options; its other fields (clock, revisions, timings)
// as they come.
TEST(StateCheck, TakesTheChipsetsSwitchesOnlyAsFsuaeSetsThemForTheGamesAmiga)
{
    // Each of these copies differs from an accepted chipset in one byte, so a refusal can be
    // traced to that byte.
    QByteArray cdtvScsi = kA500Chipset;
    cdtvScsi[14] = 1;
    QByteArray noMode = kA500Chipset;
    noMode[3] = 0;
    // Options apply in the order written. uae_chipset_compatible sets all switches at once, so a
    // uae_pcmcia = no after it clears place 15, while one before it is overwritten and the place
    // stays 1. The jumper at 38 follows the memory instead: these A500 cases take the A1200's
    // chipset without it, and 1024 KB of chip memory sets it. An unknown model is treated as an
    // A500. The 0x5a fill shows that the other fields are not compared.
    const struct {
        const char* name;
        const char* settings;
        QByteArray chipset;
        bool taken;
    } cases[] = {
        {"an A500's", "amiga_model = A500\n", kA500Chipset, true},
        {"an A500's, its other fields set", "amiga_model = A500\n", ChipsetOf(5, {{35, 1}}, char(0x5a)),
            true},
        {"an A500's on a model FS-UAE does not know", "amiga_model = A9000\n", kA500Chipset, true},
        {"an A500's of 1 MB chip memory", "amiga_model = A500\nchip_memory = 1024\n",
            ChipsetOf(5, {{35, 1}, {38, 1}}), true},
        {"an A1200's", "amiga_model = A1200/1230\n", kA1200Chipset, true},
        {"an A4000's", "amiga_model = A4000/040\n", kA4000Chipset, true},
        {"a CD32's", "amiga_model = CD32\n", kCd32Chipset, true},
        {"a CDTV's", "amiga_model = CDTV\n", kCdtvChipset, true},
        {"a CD32's on an A500", "amiga_model = A500\n", kCd32Chipset, false},
        {"an A1200's on an A500", "amiga_model = A500\n", kA1200Chipset, false},
        {"an A500's on a CDTV", "amiga_model = CDTV\n", kA500Chipset, false},
        {"CDTV SCSI on an A500", "amiga_model = A500\n", cdtvScsi, false},
        {"no chipset", "amiga_model = A500\n", noMode, false},
        {"all bytes 0xff", "amiga_model = A500\n", QByteArray(39, char(0xff)), false},
        {"UAE's CD32 CD on an A500", "amiga_model = A500\nuae_cd32cd = true\n",
            ChipsetOf(5, {{25, 1}, {35, 1}}), true},
        {"UAE's A1200 chipset on an A500", "amiga_model = A500\nuae_chipset_compatible = a1200\n",
            ChipsetOf(9, {{15, 1}, {32, 1}, {34, 1}, {35, 1}}), true},
        {"UAE's chipset, then a switch",
            "amiga_model = A500\nuae_chipset_compatible = A1200\nuae_pcmcia = no\n",
            ChipsetOf(9, {{32, 1}, {34, 1}, {35, 1}}), true},
        {"a switch, then UAE's chipset",
            "amiga_model = A500\nuae_pcmcia = no\nuae_chipset_compatible = A1200\n",
            ChipsetOf(9, {{15, 1}, {32, 1}, {34, 1}, {35, 1}}), true},
        {"UAE's A4000T SCSI", "amiga_model = A4000\nuae_scsi_a4000t = yes\n",
            ChipsetOf(13, {{32, 2}, {33, 2}, {37, 1}, {38, 1}}), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const FSUAE::CheckedState checked
            = CheckFor(QString::fromUtf8(c.settings), State({PlainChunk("CHPX", c.chipset)}));
        EXPECT_EQ(checked.refusal, c.taken ? QString() : QString(kChipset));
    }
    // 38 bytes instead of 39: a short part is damage, reported before its switches are compared.
    EXPECT_EQ(CheckFor("amiga_model = A500\n", State({PlainChunk("CHPX", kA500Chipset.chopped(1))})).refusal,
        QString(kDamaged));
}

// FS-UAE opens an IDE drive's image by the state's path: this computer's hard file of that name.
TEST(StateCheck, PutsThisComputersHardFileOnAnIdeDrive)
{
    // The path sits in the middle of the data, so a new one of another length moves all that
    // follows. Comparing the whole part shows that the fields after it arrive unchanged.
    const auto ide = [](const QByteArray& path) {
        return Fields().U32(1).U64(1 << 20).Str(path).U32(512).U32(0).Raw(Zeros(16)).bytes;
    };
    const FSUAE::CheckedState checked
        = Check(State({PlainChunk("IDE ", ide("C:\\Users\\x\\FS-UAE\\Hard Drives\\Work.hdf"))}));
    ASSERT_EQ(checked.refusal, QString());
    EXPECT_EQ(DataOf(checked.data, "IDE "), ide(kHome + "Hard Drives/Work.hdf"));
    // Game is one of the game's hard drives, but a folder, so its name is no image for an IDE
    // drive. An image that is not found refuses the state; it is not left empty as a floppy would
    // be.
    ExpectRefusals({
        {"a folder drive's name", State({PlainChunk("IDE ", ide("/home/y/Hard Drives/Game"))}), kController},
        {"another image", State({PlainChunk("IDE ", ide("/home/y/Hard Drives/Other.hdf"))}), kController},
    });
}
