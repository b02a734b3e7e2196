// The distribution's FS-UAE on paths at the limits this program holds them to, and one byte past: at
// the limit it starts the Amiga, past it it ends ("buffer overflow detected"), and the program refuses
// that start. These cases never run beside another test that runs the real fs-uae.

#include "FsuaeReadsFixture.h"
#include "LongPaths.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/PathLimits.h"
#include "support/Printers.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace path_limits_fsuae_test {

using long_paths::MadeFile;
using long_paths::PathOf;

TEST_F(FsuaeReads, PathsAtTheirLimitsRunAndOneBytePastAreRefused)
{
    QTemporaryDir media;
    const QString root = media.path();
    const QString stateTail = "/Zorbo_Quest/Saved State.uss";
    // The text that puts a medium of that many bytes (a folder for a size below 0) in the key.
    const auto medium = [&root](const char* model, const char* key, const char* name, qint64 size) {
        return [=](qsizetype bytes) {
            const QString path = PathOf(root + '/' + name, bytes, name);
            EXPECT_TRUE(size < 0 ? QDir().mkpath(path) : MadeFile(path, size));
            return QString("amiga_model = %1\n%2 = %3").arg(model, key, path);
        };
    };
    const struct {
        const char* what;
        qsizetype limit;
        // The game's text with a path of that many bytes, its file made.
        std::function<QString(qsizetype)> text;
    } cases[] = {
        {"floppy drive DF0", 255, medium("A500", "floppy_drive_0", "Game.adf", 901'120)},
        {"hard drive DH0", 985, medium("A1200", "hard_drive_0", "Work", -1)},
        {"hard drive DH0", 974, medium("A1200", "hard_drive_0", "Work.hdf", 1024 * 1024)},
        {"the CD-ROM drive", 993, medium("CD32", "cdrom_drive_0", "Game.iso", 40'960)},
        {"the Kickstart", 997, medium("A1200", "kickstart_file", "K.rom", 524'288)},
        {"the saved-state file", 999,
            [&](qsizetype bytes) {
                return "amiga_model = A500\nsave_states_dir = "
                    + PathOf(root + "/states", bytes - stateTail.size(), "States");
            }},
        // The saved-state file just fits; the image's name, one byte longer than "Saved State" past it.
        {"the save file of floppy drive DF0", 999,
            [&](qsizetype bytes) {
                const QString image = root + (bytes == 999 ? "/ZorboQuest1.adf" : "/ZorboQuest12.adf");
                EXPECT_TRUE(MadeFile(image, 901'120));
                return "amiga_model = A500\nfloppy_drive_0 = " + image
                    + "\nsave_states_dir = " + PathOf(root + "/saves", 999 - stateTail.size(), "States");
            }},
    };
    const QString base = QDir::toNativeSeparators(FSUAE::Folder());
    for (const auto& c : cases) {
        for (const qsizetype bytes : {c.limit, c.limit + 1}) {
            const QString text = c.text(bytes);
            const std::string shown = std::string(c.what) + " at " + std::to_string(bytes) + " bytes";
            const QString file = FSUAE::WriteConfig("Zorbo Quest", text, {}, false);
            ASSERT_FALSE(file.isEmpty());
            const QString refused = FSUAE::ConfigPathsTooLong(file);
            const auto [running, log] = Start(file, base);
            if (bytes == c.limit) {
                EXPECT_EQ(refused, "") << shown;
                EXPECT_TRUE(running) << shown << "\n" << log.right(2000).toStdString();
            } else {
                EXPECT_TRUE(refused.startsWith(QString("The path of %1 is 1 byte too long").arg(c.what)))
                    << shown << ": " << refused.toStdString();
                EXPECT_FALSE(running) << shown;
            }
        }
    }
}

// A Kickstart whose path is longer than UAE keeps is passed over: FS-UAE runs without it.
TEST_F(FsuaeReads, AKickstartPathPastItsLimitIsRefusedThoughFsuaeRuns)
{
    QTemporaryDir media;
    for (const qsizetype bytes : {999, 1000}) {
        const QString path = PathOf(media.path(), bytes, "Kick.rom");
        ASSERT_TRUE(MadeFile(path, 524'288));
        const QString file
            = FSUAE::WriteConfig("Zorbo Quest", "amiga_model = A1200\nkickstart_file = " + path, {}, false);
        ASSERT_FALSE(file.isEmpty());
        const QString refused = FSUAE::ConfigPathsTooLong(file);
        const auto [running, log] = Start(file, QDir::toNativeSeparators(FSUAE::Folder()));
        EXPECT_TRUE(running) << bytes;
        EXPECT_EQ(log.contains("read_rom_name " + path), bytes == 999) << bytes;
        EXPECT_EQ(refused.isEmpty(), bytes == 999) << refused.toStdString();
    }
}

} // namespace path_limits_fsuae_test
