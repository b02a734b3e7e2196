// Whether FS-UAE maps UAE's boot ROM for a configuration: FS-UAE's own options that put a unit, card,
// library or memory into the Amiga that needs it, UAE's own options set by "uae_" lines after them, the
// reading of both as FS-UAE reads them, and the line that keeps the boot ROM off whatever came before.

#include "fsuae/BootRom.h"
#include "fsuae/ServerConfig.h"
#include "fsuae/ServerOptions.h"

#include "support/Printers.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct BootRomCase {
    const char* text;
    bool mapped;
};

const BootRomCase kCases[] = {
    // A floppy game, and nothing at all.
    {"[fs-uae]\namiga_model = A500\nfloppy_drive_0 = Floppies/Game.adf\nchip_memory = 1024\n", false},
    {"", false},
    // Drives on UAE's controller: every hard drive FS-UAE reads (0 to 9), an image file on IDE too where it
    // is not known to be a file.
    {"hard_drive_0 = Hard Drives/Game\n", true},
    {"hard_drive_9 = Hard Drives/Game.hdf\nhard_drive_9_controller = ide\n", true},
    {"hard_drive_10 = Hard Drives/Game\n", false},
    {"hard_drive_0 =\n", false},
    // WHDLoad's arguments FS-UAE does not read: the game's hard drive counts.
    {"whdload_args = Game.slave\n", false},
    {"whdload_args = Game.slave\nhard_drive_0 = Hard Drives/Game\n", true},
    {"# hard_drive_0 = Hard Drives/Game\n; hard_drive_1 = Hard Drives/Game\n", false},
    // FS-UAE's spelling of keys, and the last value of a key.
    {"Hard-Drive-0 = Hard Drives/Game\n", true},
    {"chip_memory = 4096\nchip_memory = 2048\n", false},
    {"chip_memory = 2048\nchip_memory = 4096\n", true},
    // Chip memory above 2 MB, in FS-UAE's forms of a size.
    {"chip_memory = 2048\n", false},
    {"chip_memory = 2560\n", true},
    {"chip_memory = 4M\n", true},
    {"chip_memory = 0x1000\n", true},
    {"chip_memory = 3000\n", false},
    // A uaegfx card; a real card, none, or too little memory for one is no card of UAE's.
    {"graphics_card = uaegfx\n", true},
    {"graphics_card = UAEGFX-Z3\n", true},
    {"graphics_card = picasso-iv\n", false},
    {"graphics_card = none\n", false},
    {"graphics_card = uaegfx\ngraphics_card_memory = 512K\n", false},
    {"uaegfx_card = 1\namiga_model = A4000\n", true},
    {"uaegfx_card = 1\namiga_model = A500\n", false},
    // Libraries and mouse integration.
    {"bsdsocket_library = 1\n", true},
    {"mouse_integration = 1\n", true},
    // A CD drive on UAE's controller, but not the CD32's own or one on another controller.
    {"amiga_model = A1200\ncdrom_drive_0 = CD-ROMs/Game.cue\n", true},
    {"amiga_model = CD32\ncdrom_drive_0 = CD-ROMs/Game.cue\n", false},
    {"amiga_model = A1200\ncdrom_drive_0 = CD-ROMs/Game.cue\ncdrom_drive_count = 0\n", false},
    {"amiga_model = A1200\ncdrom_drive_0 = CD-ROMs/Game.cue\ncdrom_drive_0_controller = ide\n", false},
    {"amiga_model = A4000/OS4\ncdrom_image_0 = CD-ROMs/Game.cue\n", false},
    // UAE's own options, after FS-UAE's whatever their place in the text.
    {"uae_boot_rom_uae = disabled\nhard_drive_0 = Hard Drives/Game\n", false},
    {"hard_drive_0 = Hard Drives/Game\nuae_boot_rom_uae = Disabled\n", false},
    {"hard_drive_0 = Hard Drives/Game\nuae_boot_rom_uae = yes\n", false},
    {"hard_drive_0 = Hard Drives/Game\nuae_boot_rom_uae = disabled\nuae_boot_rom_uae = automatic\n", true},
    {"hard_drive_0 = Hard Drives/Game\nuae_BOOT_ROM_UAE = disabled\n", true},
    {"hard_drive_0 = Hard Drives/Game\nuae_boot_rom_uae = off\n", true},
    {"uae_boot_rom_uae = full\n", true},
    {"uae_boot_rom_uae = min\n", true},
    {"uae_boot_rom_uae = full\nuae_boot_rom_uae = disabled\n", false},
    {"uae_chipmem_size = 8\n", true},
    {"uae_chipmem_size = 4\n", false},
    {"uae_chipmem_size = 4\nchip_memory = 4096\n", false},
    {"uae_megachipmem_size = 16\n", true},
    {"uae_z3chipmem_size = 16\n", false},
    {"uae_gfxcard_size = 8\n", true},
    {"uae_sana2 = yes\n", true},
    {"uae_uaeserial = 1\n", true},
    {"uae_scsi = true\n", true},
    {"uae_scsi = scsi\n", false},
    {"uae_BSDSOCKET_EMU = yes\n", true},
    {"bsdsocket_library = 1\nuae_bsdsocket_emu = false\n", false},
    {"uae_absolute_mouse = mousehack\n", true},
    {"uae_absolute_mouse = none\nmouse_integration = 1\n", false},
    {"uae_hardfile2 = rw,DH0:/tmp/x.hdf,32,1,2,512,0,,uae\n", true},
    {"uae_chipmem_size = [chipmem_size]\n", true},
    // Two sections giving one key: either may be the one FS-UAE takes.
    {"[fs-uae]\nchip_memory = 512\n[config]\nchip_memory = 4096\n", true},
};

TEST(BootRom, MappedAsFsuaeReadsTheConfiguration)
{
    for (const BootRomCase& c : kCases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FSUAE::BootRomMapped(text, {}), c.mapped) << c.text;
        // The line written last keeps it off whatever stands before it.
        EXPECT_FALSE(FSUAE::BootRomMapped(text + QLatin1Char('\n') + FSUAE::kBootRomOffLine, {})) << c.text;
    }
}

// UAE's own board calls into the emulator from its I/O area whatever the boot ROM's option says.
TEST(BootRom, UaesOwnBoardCountsAsMappedEvenBesideTheOffLine)
{
    const struct {
        const char* text;
        bool mapped;
    } cases[] = {
        {"uae_uaeboard_mode = 1\n", true},
        {"uae_uaeboard_mode = 2\n", true},
        {"uae_uaeboard_mode = yes\n", true},
        {"uae_uaeboard_mode = 0x10\n", true},
        {"uae_uaeboard_mode = [x]\n", true},
        {"uae_uaeboard_mode = 0\n", false},
        {"uae_uaeboard_mode = no\n", false},
        {"uae_uaeboard_mode = 1\nuae_uaeboard_mode = 0\n", false},
        // Not an option of this FS-UAE's UAE.
        {"uae_uaeboard = full\n", false},
    };
    for (const auto& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(FSUAE::BootRomMapped(text, {}), c.mapped) << c.text;
        EXPECT_EQ(FSUAE::BootRomMapped(text + FSUAE::kBootRomOffLine, {}), c.mapped) << c.text;
    }
}

// An image file FS-UAE puts on an IDE or SCSI controller is no unit of UAE's; a folder always is, and a
// drive not seen to be a file in "Hard Drives" counts.
TEST(BootRom, AHardFileOnIdeOrScsiInHardDrivesDoesNotCount)
{
    QTemporaryDir fsuae;
    const QString drives = fsuae.filePath("Hard Drives");
    ASSERT_TRUE(QDir().mkpath(drives + "/Game"));
    for (const char* name : {"Game.hdf", "Game.zip"}) {
        QFile file(drives + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    ASSERT_TRUE(QFile::link(drives + "/Game.hdf", drives + "/Linked.hdf"));
    QFile outside(fsuae.filePath("Outside.hdf"));
    ASSERT_TRUE(outside.open(QIODevice::WriteOnly));
    const QString hdf = drives + "/Game.hdf";
    const struct {
        QString text;
        bool mapped;
    } cases[] = {
        {"amiga_model = A1200\nhard_drive_0 = " + hdf + "\nhard_drive_0_controller = ide\n", false},
        {"amiga_model = A600\nhard_drive_0 = Game.hdf\nhard_drive_0_controller = IDE\n", false},
        {"amiga_model = A4000\nhard_drive_1 = " + hdf + "\nhard_drive_1_controller = scsi\n", false},
        {"amiga_model = A4000/OS4\nhard_drive_0 = " + hdf + "\n", false},
        {"amiga_model = A1200\nhard_drive_0 = " + hdf + "\n", true},
        {"amiga_model = A1200\nhard_drive_0 = " + hdf + "\nhard_drive_0_controller = uae\n", true},
        {"amiga_model = A1200\nhard_drive_0 = " + drives + "/Game\nhard_drive_0_controller = ide\n", true},
        {"amiga_model = A1200\nhard_drive_0 = " + drives + "/Game.zip\nhard_drive_0_controller = ide\n",
            true},
        {"amiga_model = A1200\nhard_drive_0 = " + drives + "/Linked.hdf\nhard_drive_0_controller = ide\n",
            true},
        {"amiga_model = A1200\nhard_drive_0 = " + fsuae.filePath("Outside.hdf")
                + "\nhard_drive_0_controller = ide\n",
            true},
        {"amiga_model = A1200\nhard_drive_0 = ../Outside.hdf\nhard_drive_0_controller = ide\n", true},
        {"amiga_model = A1200\nhard_drive_0 = " + hdf
                + "\nhard_drive_0_controller = ide\nhard_drive_1 = " + drives + "/Game\n",
            true},
        {"amiga_model = A1200\nhard_drive_0 = " + hdf
                + "\nhard_drive_0_controller = ide\nwhdload_args = Game.slave\n",
            true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        EXPECT_EQ(FSUAE::BootRomMapped(c.text, FSUAE::HardFilesIn(c.text, fsuae.path())), c.mapped);
        EXPECT_TRUE(FSUAE::BootRomMapped(c.text, {}));
    }
    EXPECT_EQ(FSUAE::HardFilesIn("hard_drive_0 = Game.hdf\nhard_drive_1 = " + hdf + "\n", fsuae.path()),
        QStringList({"Game.hdf", hdf}));
    EXPECT_EQ(FSUAE::HardFilesIn("hard_drive_0 = Game.hdf\n", QString()), QStringList());
}

// A game server can neither set UAE's boot ROM nor UAE's own board: such lines never reach FS-UAE.
TEST(BootRom, AServerNeverSetsTheBootRomOrUaesBoard)
{
    for (const char* key : {"uae_boot_rom_uae", "uae_uaeboard", "uae_uaeboard_mode"})
        EXPECT_EQ(
            FSUAE::JudgeServerOption(QString::fromUtf8(key), QStringLiteral("full"), QStringLiteral("$BASE"))
                .verdict,
            FSUAE::ServerVerdict::NotListed)
            << key;
    FSUAE::LeftOut left;
    const QString settings = FSUAE::ServerSettings(
        QStringLiteral("floppy_drive_0 = Game.adf\nuae_boot_rom_uae = full\nuae_uaeboard_mode = 2\n"),
        QStringLiteral("$BASE"), left);
    EXPECT_FALSE(settings.contains(QLatin1String("uae_"))) << qPrintable(settings);
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::NotAllowed), 2);
    EXPECT_FALSE(FSUAE::BootRomMapped(settings));
}

} // namespace
