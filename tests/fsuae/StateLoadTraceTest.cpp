// Saved states made by the distribution's FS-UAE on "another computer" (an FS-UAE folder of its own: a
// game with a floppy in DF0 and a folder drive DH0 that the Amiga has started), patched as a hostile
// host or server would (drive roots "/", a folder outside and "../..", a floppy and a Kickstart outside,
// a file open on the drive named with "..", unit numbers past FS-UAE's table, the state in a gzip file,
// a chunk FS-UAE does not know), then loaded in this computer's FS-UAE folder by this program's road:
// the settings a server's configuration becomes, the state read against their media, only a state the
// check gives back written into the slot, and FS-UAE started on the settings as this program starts it,
// under strace. Loaded as they came, every one of them reaches past this computer's media (FS-UAE writes a
// ".." in an open file's name as ".%2e", so that name alone stays inside its drive); through
// the road none does, FS-UAE never crashes, and the states as made load with this computer's disk and
// drive. The Amiga had no file open when it was saved, so the open file is put into the drive's chunk.
// These cases never run beside another test that runs the real fs-uae.

#include "core/LocalDB.h"
#include "fsuae/Folders.h"
#include "fsuae/ServerConfig.h"
#include "fsuae/StateCheck.h"
#include "fsuae/StateMedia.h"
#include "support/StateBuilder.h"

#include <QFile>
#include <QtEndian>

#include "StateTraced.h"

#include <functional>

#include <gtest/gtest.h>

namespace state_load_trace_test {

using state_traced::kMostState;
using state_traced::Patched;
using state_traced::Put;
using state_traced::WithChunk;

// The NUL-ended text at the offset of a chunk's data replaced.
QByteArray WithText(const QByteArray& data, qsizetype at, const QByteArray& text)
{
    return data.left(at) + text + data.mid(data.indexOf('\0', at));
}

// Where the text after the one at the offset begins.
qsizetype After(const QByteArray& data, qsizetype at)
{
    return data.indexOf('\0', at) + 1;
}

// The drive chunk ("FSYS", version 2) with a file open by that name: the count of open files, after the
// unit's handles and its locks, one higher, and the file's entry first.
QByteArray WithOpenFile(QByteArray drive, const QByteArray& name)
{
    qsizetype at = 10; // version, unit and kind
    for (int text = 0; text < 4; ++text) // root, device, volume, file system
        at = After(drive, at);
    at += 1 + 1 + 4 + 4 + 5 * 4 + 3 * 8 + 2 * 4;
    const quint32 locks = qFromBigEndian<quint32>(drive.constData() + at);
    at += 4;
    for (quint32 lock = 0; lock < locks; ++lock)
        at = After(drive, at + 8 + 4 * 4 + 8);
    qToBigEndian(qFromBigEndian<quint32>(drive.constData() + at) + 1, drive.data() + at);
    // Its key, position, mode of creation, read and write, size and identity, then its name.
    const QByteArray file
        = StateBuilder::Fields().U64(99).U32(0).U32(0).U32(0xc).U32(0).U64(99).Str(name).U64(0).U64(0).bytes;
    return drive.insert(at + 4, file);
}

// The state in a gzip file, as FS-UAE's file layer opens one.
QByteArray Gzipped(const QByteArray& state)
{
    quint32 crc = 0xffffffff;
    for (const char byte : state) {
        crc ^= quint8(byte);
        for (int bit = 0; bit < 8; ++bit)
            crc = crc & 1 ? (crc >> 1) ^ 0xedb88320 : crc >> 1;
    }
    char tail[8];
    qToLittleEndian<quint32>(~crc, tail);
    qToLittleEndian<quint32>(quint32(state.size()), tail + 4);
    // qCompress: a 4-byte length, the 2-byte zlib head, the deflate stream, a 4-byte checksum.
    return QByteArray::fromHex("1f8b0800000000000003") + qCompress(state).mid(6).chopped(4)
        + QByteArray(tail, 8);
}

class FsuaeStates : public state_traced::StateTraced {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(state_traced::StateTraced::SetUp());
        ASSERT_NO_FATAL_FAILURE(MakeState(true, made));
    }

    QByteArray made;
};

// Each patched state, and the states as made, loaded as they came: each reaches past this computer's
// media (the attack the check stops); through this program's road: nothing reaches past them, FS-UAE
// never crashes, a refused state never reaches the slot, and the states the check gives back load with
// this computer's disk and drive.
TEST_F(FsuaeStates, StatesFromTheNetworkReachNothingButTheGamesMedia)
{
    const QByteArray outsideFolder = QFile::encodeName(outside.path());
    const auto root = [](const QByteArray& path) {
        return [path](const QByteArray& data) { return WithText(data, 10, path); };
    };
    const auto unit = [](quint32 number) {
        return [number](QByteArray data) {
            qToBigEndian(number, data.data() + 4);
            return data;
        };
    };
    const QByteArray withFile = Patched(
        made, "FSYS", [](const QByteArray& data) { return WithOpenFile(data, "s/startup-sequence"); });
    // A file open on this computer's drive that steps out of it.
    const QByteArray stepsOut = Patched(made, "FSYS", [](const QByteArray& data) {
        return WithOpenFile(WithText(data, 10, QFile::encodeName(FSUAE::Folder() + "/Hard Drives/Game")),
            "../../../pwned-by-state");
    });
    // The state as made names the other computer's disk and drive: any state from it reaches them.
    const char* const kOther = "reaches the other computer's folder";
    const struct {
        const char* what;
        QByteArray state;
        bool loads; // given back by the check
        bool ours; // and restored with this computer's disk and drive
        const char* shows; // what the state does as it came
    } cases[] = {
        {"as made", made, true, true, kOther},
        {"with a file open on the drive", withFile, true, true, kOther},
        {"the root /", Patched(made, "FSYS", root("/")), false, false, "'/' restored"},
        {"a root outside", Patched(made, "FSYS", root(outsideFolder)), false, false, "reaches outside"},
        {"the root ../..", Patched(made, "FSYS", root("../..")), false, false, "'../..' restored"},
        {"a floppy outside",
            Patched(made, "DSK0",
                [&](const QByteArray& data) { return WithText(data, 16, outsideFolder + "/evil.adf"); }),
            true, false, "evil.adf"},
        {"a Kickstart outside",
            Patched(made, "ROM ",
                [&](const QByteArray& data) {
                    return WithText(data, After(data, 20), outsideFolder + "/kick.rom");
                }),
            true, true, "kick.rom"},
        {"an open file named with ..", stepsOut, false, false, kOther},
        {"unit 64", Patched(withFile, "FSYS", unit(64)), false, false, kOther},
        {"unit 0x100000", Patched(withFile, "FSYS", unit(0x100000)), false, false, "crashes: "},
        {"gzip", Gzipped(made), false, false, kOther},
        {"an unknown chunk", WithChunk(made, "EVIL", "/etc/passwd"), false, false, kOther},
    };
    FSUAE::LeftOut left;
    const FSUAE::StateMedia media = FSUAE::StateMediaOf(FSUAE::ServerSettings(kServer, left));
    ASSERT_EQ(media.hardDrives.size(), 1);
    const QByteArray own = FSUAE::CheckNetworkState(made, media).data;
    ASSERT_FALSE(own.isEmpty());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // As it came: it reaches past this computer's media.
        ASSERT_TRUE(Put(Slot(), c.state));
        const fsuae_traced::TracedRun raw = Load();
        const QString rawFaults = StateFaults(raw).join('\n');
        EXPECT_TRUE(rawFaults.contains(c.shows)) << rawFaults.toStdString();

        // Through the road.
        ASSERT_TRUE(Put(Slot(), own));
        const FSUAE::CheckedState checked = FSUAE::CheckNetworkState(c.state, media);
        EXPECT_EQ(checked.refusal.isEmpty(), c.loads) << checked.refusal.toStdString();
        if (checked.refusal.isEmpty()) {
            ASSERT_TRUE(Put(Slot(), checked.data));
        }
        const fsuae_traced::TracedRun run = Load();
        const QStringList faults = StateFaults(run);
        EXPECT_EQ(faults, QStringList()) << Shown(faults, run);
        EXPECT_EQ(LocalDB::ReadAll(Slot(), kMostState), c.loads ? checked.data : own);
        if (c.ours) {
            EXPECT_TRUE(run.log.contains("'" + FSUAE::Folder() + "/Hard Drives/Game' restored"))
                << run.log.right(3000).toStdString();
            EXPECT_TRUE(run.log.contains(
                "gui_disk_image_change drive 0 name " + FSUAE::Folder() + "/Floppies/Game.adf write"));
        }
    }
}

} // namespace state_load_trace_test
