// The game's media a saved state from the network is read against, from the settings FS-UAE is given:
// each drive's medium inside its own media folder, once, the hard drives with their read-only choice,
// and nothing that lies elsewhere or is missing (FS-UAE would look for it by name in other folders).

#include "fsuae/StateMedia.h"
#include "fsuae/ServerConfig.h"
#include "support/FsuaeFolder.h"

#include <gtest/gtest.h>

namespace state_media_test {

TEST(StateMedia, TakesEachMediumInsideItsFolderOnce)
{
    const FsuaeFolder folder;
    const QString root = folder.Fsuae();
    for (const char* medium : {"Floppies/Disk 1.adf", "Floppies/Disk 2.adf", "Floppies/sub/Disk 3.adf",
             "CD-ROMs/Game.cue", "CD-ROMs/Music.iso", "Kickstarts/kick.rom", "Kickstarts/ext.rom",
             "Hard Drives/Game/s/startup-sequence", "Hard Drives/Work.hdf", "Hard Drives/FastFileSystem"})
        folder.WriteFsuae(QString::fromUtf8(medium), "medium");
    const QString settings = QStringLiteral("floppy_drive_0 = $ROOT/Floppies/Disk 1.adf\n"
                                            "floppy_drive_1 = $ROOT/Floppies/Disk 2.adf\n"
                                            "floppy_image_0 = $ROOT/Floppies/Disk 1.adf\n"
                                            "floppy_image_1 = $ROOT/Floppies/Disk 2.adf\n"
                                            "floppy_image_2 = $ROOT/Floppies/sub/Disk 3.adf\n"
                                            "floppy_image_3 = http://example.org/Disk 4.adf\n"
                                            "floppy_image_4 = $ROOT/Floppies/../Kickstarts/kick.rom\n"
                                            "floppy_image_5 = $ROOT/Floppies/Missing.adf\n"
                                            "cdrom_drive_0 = $ROOT/CD-ROMs/Game.cue\n"
                                            "cdrom_image_1 = $ROOT/CD-ROMs/Music.iso\n"
                                            "cdrom_image_2 = $ROOT/CD-ROMs/Missing.iso\n"
                                            "kickstart_file = $ROOT/Kickstarts/kick.rom\n"
                                            "kickstart_ext_file = $ROOT/Kickstarts/ext.rom\n"
                                            "hard_drive_0 = $ROOT/Hard Drives/Game\n"
                                            "hard_drive_0_read_only = 1\n"
                                            "hard_drive_1 = $ROOT/Hard Drives/Missing\n"
                                            "hard_drive_2 = $ROOT/Hard Drives/Work.hdf\n"
                                            "hard_drive_2_file_system = $ROOT/Hard Drives/FastFileSystem\n"
                                            "hard_drive_3 = $ROOT/Hard Drives\n"
                                            "hard_drive_4 = /etc\n"
                                            "hard_drive_5 = $ROOT/Floppies/Disk 1.adf\n")
                                 .replace(QStringLiteral("$ROOT"), root);
    const FSUAE::StateMedia media = FSUAE::StateMediaOf(settings, root + QLatin1Char('/'));
    EXPECT_EQ(media.floppies,
        QStringList({root + "/Floppies/Disk 1.adf", root + "/Floppies/Disk 2.adf",
            root + "/Floppies/sub/Disk 3.adf"}));
    EXPECT_EQ(media.cdroms, QStringList({root + "/CD-ROMs/Game.cue", root + "/CD-ROMs/Music.iso"}));
    EXPECT_EQ(media.kickstarts, QStringList({root + "/Kickstarts/kick.rom", root + "/Kickstarts/ext.rom"}));
    EXPECT_EQ(media.fileSystems, QStringList{root + "/Hard Drives/FastFileSystem"});
    ASSERT_EQ(media.hardDrives.size(), 2);
    EXPECT_EQ(media.hardDrives[0].path, root + "/Hard Drives/Game");
    EXPECT_TRUE(media.hardDrives[0].readOnly);
    EXPECT_EQ(media.hardDrives[1].path, root + "/Hard Drives/Work.hdf");
    EXPECT_FALSE(media.hardDrives[1].readOnly);

    const FSUAE::StateMedia none = FSUAE::StateMediaOf(settings, QString());
    EXPECT_TRUE(none.floppies.isEmpty() && none.hardDrives.isEmpty() && none.kickstarts.isEmpty());
}

// What a server names reaches the check as the settings FS-UAE is given name it, inside this computer's
// FS-UAE folder; what the rewrite left out is no medium.
TEST(StateMedia, ReadsTheSettingsAServerConfigurationBecomes)
{
    const FsuaeFolder folder;
    for (const char* medium : {"Floppies/Game.adf", "Kickstarts/kick.rom", "Hard Drives/Game/c/run"})
        folder.WriteFsuae(QString::fromUtf8(medium), "medium");
    FSUAE::LeftOut left;
    const QString settings = FSUAE::ServerSettings(
        QStringLiteral("floppy_drive_0 = Game.adf\nfloppy_drive_1 = ../../secret.adf\nhard_drive_0 = "
                       "Game\nhard_drive_1 = /\nkickstart_file = $BASE/Kickstarts/kick.rom\n"),
        left);
    const FSUAE::StateMedia media = FSUAE::StateMediaOf(settings);
    EXPECT_EQ(media.floppies, QStringList{folder.Fsuae("Floppies/Game.adf")});
    EXPECT_EQ(media.kickstarts, QStringList{folder.Fsuae("Kickstarts/kick.rom")});
    ASSERT_EQ(media.hardDrives.size(), 1);
    EXPECT_EQ(media.hardDrives[0].path, folder.Fsuae("Hard Drives/Game"));
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::Outside), 2);
}

TEST(StateMedia, AStateIsAnyFileEndingInUss)
{
    for (const char* name : {"Saved State 1.uss", "Saved State.uss", "fs-uae-state_2.USS", "x.Uss"})
        EXPECT_TRUE(FSUAE::StateFileName(QString::fromLatin1(name))) << name;
    for (const char* name : {"Saved State 1.uss.txt", "game.sdf", "uss", "Backups"})
        EXPECT_FALSE(FSUAE::StateFileName(QString::fromLatin1(name))) << name;
}

// Each memory as FS-UAE 3.1.66 sizes it (sizes of states it made with these settings): the model's own,
// then FS-UAE's options in their units, then UAE's own options over them.
TEST(StateMedia, TakesTheAmigasMemoryFromItsModelThenItsOptions)
{
    constexpr quint32 kKB = 1024;
    constexpr quint32 kMB = 1024 * 1024;
    const struct {
        const char* settings;
        quint32 chip;
        quint32 slow;
        quint32 fast;
        QList<quint32> zorroIII;
        QList<quint32> graphics;
        quint32 motherboard;
    } cases[] = {
        {"", 512 * kKB, 512 * kKB, 0, {}, {}, 0},
        {"amiga_model = a500/512k\n", 512 * kKB, 0, 0, {}, {}, 0},
        {"model = A600\n", kMB, 0, 0, {}, {}, 0},
        {"amiga_model = A1000\n", 512 * kKB, 0, 0, {}, {}, 0},
        {"amiga_model = CDTV\n", kMB, 0, 0, {}, {}, 0},
        {"amiga_model = A1200/1230\n", 2 * kMB, 0, 0, {}, {}, 0},
        {"amiga_model = A4000/040\n", 2 * kMB, 0, 0, {}, {}, 8 * kMB},
        {"amiga_model = A500\nchip_memory = 2048\nslow_memory = 1536\n", 2 * kMB, 1536 * kKB, 0, {}, {}, 0},
        {"chip_memory = 1M\nslow_memory = 0\nfast_memory = 8\n", kMB, 0, 8 * kMB, {}, {}, 0},
        {"amiga_model = A1200/020\nfast_memory = 8192\nzorro_iii_memory = 65536\n", 2 * kMB, 0, 8 * kMB,
            {64 * kMB}, {}, 0},
        {"amiga_model = A1200\ngraphics_card = uaegfx\n", 2 * kMB, 0, 0, {}, {4 * kMB}, 0},
        {"amiga_model = A4000\ngraphics_card = UAEGFX\n", 2 * kMB, 0, 0, {}, {16 * kMB, 4 * kMB}, 8 * kMB},
        {"amiga_model = A4000\ngraphics_card = picasso-iv-z3\ngraphics_card_memory = 2048\nmotherboard_ram = "
         "16\n",
            2 * kMB, 0, 0, {}, {2 * kMB}, 16 * kMB},
        {"fast_memory = 8192\nuae_fastmem_size = 2\nuae_chipmem_size = 4\nuae_bogomem_size = 0\n"
         "uae_z3mem_size = 0x10\nuae_z3mem2_size = 32\nuae_gfxcard_size = 8\n",
            2 * kMB, 0, 2 * kMB, {16 * kMB, 32 * kMB}, {8 * kMB}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.settings);
        const FSUAE::StateMemory memory
            = FSUAE::StateMediaOf(QString::fromUtf8(c.settings), QString()).memory;
        EXPECT_EQ(memory.chip, c.chip);
        EXPECT_EQ(memory.slow, c.slow);
        EXPECT_EQ(memory.fast, c.fast);
        EXPECT_EQ(memory.zorroIII, c.zorroIII);
        EXPECT_EQ(memory.graphics, c.graphics);
        EXPECT_EQ(memory.motherboardLow, c.motherboard);
    }
}

} // namespace state_media_test
