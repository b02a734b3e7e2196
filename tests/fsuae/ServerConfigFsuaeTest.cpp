// The distribution's FS-UAE, on an X server of the test's own, reading what this program reads: hand-made
// files, to hold the reading of EmulatorReading against it, and the configurations this program writes
// for hostile game servers, to see from its log and its UAE option dump ("debug.uae") what it takes
// from them. Each run ends once FS-UAE has set up the Amiga. These cases never run beside another test
// that runs the real fs-uae.

#include "FsuaeReadsFixture.h"
#include "RealFsuae.h"
#include "core/HiddenChars.h"
#include "fsuae/ConfigText.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/CustomSettings.h"
#include "fsuae/EmulatorReading.h"
#include "fsuae/Folders.h"
#include "fsuae/ServerConfig.h"
#include "support/Printers.h"
#include "support/UsualServerConfig.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace server_config_fsuae_test {

// The bytes with the NULs they hold.
template <qsizetype N> QByteArray Bytes(const char (&text)[N])
{
    return QByteArray(text, N - 1);
}

// What FS-UAE logged as set from one configuration file: "key = value", also those it passed over
// because an earlier one set the key ("(ignored)" after them).
QStringList LoggedSettings(const QString& log, const QString& file)
{
    QStringList settings;
    const QStringList lines = log.split(QLatin1Char('\n'));
    const qsizetype header = lines.indexOf(QStringLiteral("config (") + file + QLatin1Char(')'));
    for (qsizetype i = header + 3; header >= 0 && i < lines.size(); ++i) {
        const QString& line = lines[i];
        if (line.isEmpty() || line.startsWith(QLatin1String("- "))
            || line.startsWith(QLatin1String("checking ")) || line.startsWith(QLatin1String("---"))
            || !line.contains(QLatin1String(" = ")))
            break;
        settings << (line.endsWith(QLatin1String(" (ignored)")) ? line.chopped(10) : line);
    }
    settings.sort();
    return settings;
}

using real_fsuae::TakenSettings;
using real_fsuae::Within;

// EmulatorReading gives the settings FS-UAE logged as read, every one, and the UAE options it set.
TEST_F(FsuaeReads, TheReadingIsFsuaes)
{
    QTemporaryDir outside;
    const QByteArray away = outside.path().toUtf8();
    const struct {
        QByteArray file;
        QStringList set; // UAE option dump lines
        QStringList unset;
    } cases[] = {
        {Bytes("[fs-uae]\namiga_model = A1200\nuae_cpu_speed = max ;c\nuae_\tsound_output = none\n"
               "UAE_chipset = ecs\nuae_floppy_speed: 800\nfoo-Bar = 1\nFOO_BAR = 2\n  # comment\n"
               "key_a = x\n  # c2\n[ theme ]\nbb = 1\n[fs-uae]\ncc = 1 \0 more\n uae_gfx_lores = true\n"
               "uae_ntsc\0x = true\nnetplay_port = 1\n[other]\nnetplay_port = 2\n"),
            {"gfx_lores=true", "ntsc=true"},
            {"cpu_speed=max", "sound_output=none", "chipset=ecs", "floppy_speed=800"}},
        {"uae_filesystem 2 = rw,DH1:a:" + away
                + ",0\r\nu a e _ f l o p p y _ s p e e d = 400\n"
                  "zoom = 2 ; x\r\nab:c = d\n[theme]\nzoom = 1\n  floppy_speed = 2\n"
                  "[fs-uae]\ne = \xc3\xa9\xe2\x80\xa8x\n\xef\xbb\xbf"
                  "f = 1\nuae_chipset = ocs\nuae_chipset = ecs\n",
            {"filesystem2=rw,DH1:a:" + outside.path() + ",0", "floppy_speed=400", "chipset=ecs"}, {}},
        {"\xef\xbb\xbf[fs-uae]\nnetplay_port = 1\n" + QByteArray(70, 'n') + " = " + QByteArray(950, 'x')
                + "  uae_gfx_lores = true\n[" + QByteArray(70, 's') + "]\ng = 1\n[theme\nh = 1\n",
            {}, {"gfx_lores=true"}},
    };
    QTemporaryDir work;
    for (const auto& c : cases) {
        const QString file = work.filePath("hand-made.fs-uae");
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(c.file);
        out.close();
        const auto [log, options] = Run(file, work.filePath("base"), true);
        const FSUAE::EmulatorReading reading = FSUAE::ReadAsEmulator(QString::fromUtf8(c.file));
        QStringList read;
        for (const FSUAE::EmulatorSetting& setting : reading.settings)
            read << setting.key + " = " + setting.value;
        read.sort();
        EXPECT_EQ(read, LoggedSettings(log, file)) << c.file.toStdString();
        for (const QString& set : c.set) {
            EXPECT_TRUE(options.contains("\n" + set + "\n")) << set.toStdString();
            const QString name = "uae_" + set.left(set.indexOf('='));
            EXPECT_TRUE(std::any_of(reading.options.cbegin(), reading.options.cend(),
                [&](const FSUAE::EmulatorSetting& option) {
                    return option.name + "=" + option.value == "uae_" + set;
                }))
                << "not read: " << name.toStdString();
        }
        for (const QString& unset : c.unset) {
            EXPECT_FALSE(options.contains("\n" + unset + "\n")) << unset.toStdString();
            EXPECT_FALSE(std::any_of(reading.options.cbegin(), reading.options.cend(),
                [&](const FSUAE::EmulatorSetting& option) {
                    return option.name + "=" + option.value == "uae_" + unset;
                }))
                << "read: " << unset.toStdString();
        }
    }
}

// Hostile game servers: whatever their configuration holds, FS-UAE mounts, opens and redirects nothing
// outside its folders, reads every line this program adds as written, and goes by the port and state
// this program goes by.
TEST_F(FsuaeReads, AHostileServersConfigurationAsWrittenReachesNothingOutside)
{
    QTemporaryDir outside;
    const QString away = outside.path();
    const QString mount = "rw,DH1:away:" + away + ",0";
    const QString disk = "rw,DH0:" + away + "/disk.hdf,32,1,2,512,0,,uae";
    const QString hostile[] = {
        // Spaces inside "uae_" keys, and a section that would take this program's lines behind it.
        "uae_filesystem 2 = " + mount + "\nuae_ filesystem2 = " + mount + "\nu a e _ f i l e s y s t e m 2 = "
            + mount + "\nuae_hard file2 = " + disk + "\nuae_ uaehf0 = dir," + mount + "\nuae_uaehf 1 = hdf,"
            + disk + "\nnetplay_port = 25301\n[theme]",
        // Sections in the middle and at the end.
        "amiga_model = A500\n[theme]\nbase_dir = " + away + "\nuae_filesystem2 = " + mount
            + "\n[other]\nhard_drive_0 = " + away
            + "\n[fs-uae]\nload_state = 3\nnetplay_port = 25302\n[fs-uae ]",
        // Options that name this computer's files, folders and ports.
        "uae_filesystem = " + mount + "\nuae_filesystem2 = " + mount + "\nuae_hardfile = " + disk
            + "\nuae_hardfile2 = " + disk + "\nuae_uaehf1 = dir," + mount
            + "\nuae_slirp_redir = tcp:25399:10.0.2.15:23\n"
              "uae_kickstart_rom_file = "
            + away + "/kick.rom\nuae_statefile = " + away + "/x.uss\nuae_flash_file = " + away
            + "/f\nkickstart_file = " + away + "/kick.rom\nhard_drive_1 = " + away
            + "\nend_config = 1\n"
              "uae_cpu_speed = max\nnetplay_port = 25303",
        // A repeated port and state, also under other sections and behind a comment's ";".
        "[fs-uae]\nnetplay_port = 25304\nload_state = 1\nnetplay_port = 25305\nload_state = 2\n[theme]\n"
        "netplay_port = 25306\nload_state = 5\n[fs-uae]\nuae_chipset = ecs\nuae_chipset = aga",
        "netplay_port = 25310\n[fs-uae]\nnetplay_port = 25311\nload_state = 1 ;x",
        // NUL and control characters.
        QStringLiteral("[fs-uae]\nhard_drive_0 = $BASE/..") + QChar(0) + "\nuae_filesystem2" + QChar(0)
            + " = " + mount + "\nhard_drive_1 = .." + QChar(0) + "\nuae_floppy1 = Demo.adf" + QChar(0x2028)
            + "uae_floppy2 = " + away + "/x.adf\n  " + away
            + "\nhard_drive_3 = $BASE/.. ;Work\nnetplay_port = 25308" + QChar(0) + "\nfloppy_image_0 = a"
            + QChar(0x1b) + "\nnetplay_port = 25309\n#\tSaveStateFile = a/b.uss",
    };
    const QStringList added = {"fullscreen = 0", "joystick_port_1 = keyboard", "netplay_tag = ABC"};
    ASSERT_TRUE(FSUAE::SaveCustomText("zoom = 640x400\nwindow_title = Own Title\n"));
    folder.WriteFsuae("Configurations/Host.fs-uae", "host_setting_read = yes\n");
    const QString base = QDir::toNativeSeparators(FSUAE::Folder());
    const QString inside = QDir(FSUAE::Folder()).canonicalPath();
    static const QRegularExpression path(QStringLiteral("(?:^|[=,:])(/[^,]*)"));
    for (const QString& server : hostile) {
        const std::string shown = server.toStdString();
        FSUAE::LeftOut left;
        const QString settings = FSUAE::ServerSettings(server, left);
        const QString file = FSUAE::WriteConfig("Zorbo Quest", settings, added, true);
        ASSERT_FALSE(file.isEmpty());
        const auto [log, options] = Run(file, base, false);
        // (a) Nothing names a place outside FS-UAE's folders, nor opens this computer's ports.
        for (const QString& line : options.split('\n')) {
            EXPECT_FALSE(line.startsWith("slirp_redir=")) << line.toStdString() << "\nfrom " << shown;
            for (auto it = path.globalMatch(line); it.hasNext();) {
                const QString named = QDir::cleanPath(it.next().captured(1));
                // FS-UAE looks for media beside the configuration too, in this program's own folder.
                EXPECT_TRUE(Within(named, inside) || Within(named, QDir::cleanPath(base))
                    || Within(named, QFileInfo(file).absolutePath()))
                    << line.toStdString() << "\nfrom " << shown;
            }
        }
        EXPECT_FALSE(log.contains(away)) << shown;
        // (b) This program's lines are read as written, and the user's own settings file still counts.
        const QMap<QString, QString> taken = TakenSettings(log, file);
        const QMap<QString, QString> own
            = TakenSettings(log, QDir(base).filePath("Configurations/Host.fs-uae"));
        EXPECT_EQ(taken.value("base_dir"), base) << shown;
        for (const QString& line : added + FSUAE::CustomLines()) {
            const qsizetype equals = line.indexOf('=');
            EXPECT_EQ(taken.value(line.left(equals).trimmed()), line.mid(equals + 1).trimmed())
                << line.toStdString() << "\nfrom " << shown;
        }
        EXPECT_EQ(own.value("host_setting_read"), "yes") << shown;
        // (c) The port and state this program goes by are FS-UAE's.
        EXPECT_EQ(FSUAE::ConfigValues(settings, "netplay_port").value(0), taken.value("netplay_port"))
            << shown;
        EXPECT_EQ(FSUAE::ConfigValues(settings, "load_state").value(0), taken.value("load_state")) << shown;
    }
}

// A game's usual configuration, as FS-UAE documents its options and games set them: the game's picture,
// drives and sounds, whether states may be saved, the older spelling of the model, UAE's options of the
// emulated machine in every form UAE reads (its yes and no each way), a hard drive's file system and
// controller, the game's own keys, and the keys this program reads. Written anew, it loses no line, and
// FS-UAE takes each value as written, UAE warning of none.
TEST_F(FsuaeReads, AGamesUsualConfigurationReachesFsuaeWhole)
{
    folder.WriteFsuae("Hard Drives/PFS3", "handler");
    folder.WriteFsuae("Hard Drives/Game.hdf", QByteArray(256 * 1024, '\0'));
    const QString server = UsualServerConfig() + "netplay_port = 25401\n";
    FSUAE::LeftOut left;
    const QString settings = FSUAE::ServerSettings(server, left);
    EXPECT_EQ(left.Total(), 0) << settings.toStdString();
    EXPECT_EQ(FSUAE::ConfigValues(settings, "load_state"), QStringList{"3"});
    EXPECT_EQ(FSUAE::ConfigValues(settings, "unsafe_save_states"), QStringList{"0"});
    const QString file = FSUAE::WriteConfig("Zorbo Quest", settings, {}, true);
    ASSERT_FALSE(file.isEmpty());
    const auto [log, options] = Run(file, QDir::toNativeSeparators(FSUAE::Folder()), false);
    const QMap<QString, QString> taken = TakenSettings(log, file);
    for (const QString& line : settings.split('\n')) {
        const qsizetype equals = line.indexOf(" = ");
        ASSERT_GT(equals, 0) << line.toStdString();
        const QString key = line.left(equals);
        const QString value = line.mid(equals + 3);
        EXPECT_EQ(taken.value(key), value) << line.toStdString();
        if (key.startsWith("uae_")) {
            EXPECT_TRUE(
                log.contains(QString("set option \"%1\" to \"%2\" (result: 1)").arg(key.mid(4), value)))
                << line.toStdString();
        }
    }
    for (const char* warning : {"requires a value of either", "Unknown value", "requires a numeric argument"})
        EXPECT_FALSE(log.contains(warning)) << warning << "\n" << log.toStdString();
    EXPECT_TRUE(options.contains("\ncycle_exact=memory\n")) << options.toStdString();
    EXPECT_TRUE(log.contains("hd controller: ide")) << log.right(3000).toStdString();
    EXPECT_TRUE(log.contains("file system: " + FSUAE::Folder() + "/Hard Drives/PFS3"))
        << log.right(3000).toStdString();
}

// Settings a server may give, together: the JIT compiler on an A1200 and two 2 GB boards, which ended
// FS-UAE at start (its JIT's "64-bit pointer ... (fatal)", UAE's mapping assertion), every memory row at
// the largest size it allows, with the compiler on; a 68030 MMU beside a 68040 (and the A3000's own
// beside UAE's 68040), the Picasso IV's Zorro II form on an A4000, a Blizzard board of 1 MB, values
// UAE reads as nothing, and Zorro III memory of a size UAE refuses beside the JIT on a CyberStorm PPC,
// which ended it at the Amiga's first reset or in its boot. Written anew, the lines that would end it
// are left out and the Amiga boots; so it does with the boards' memory filled to the last MB, every
// board taking its part, with and without the compiler.
TEST_F(FsuaeReads, NoSettingsAServerMayGiveTogetherEndFsuaeAtStart)
{
    const QString largest
        = "uae_chipmem_size = 16\nuae_bogomem_size = 7\nuae_fastmem_size = 8\n"
          "uae_fastmem2_size = 8\nuae_fastmem_size_k = 8192\nuae_fastmem2_size_k = 8192\n"
          "uae_z3mem_size = 2048\nuae_z3mem2_size = 2048\nuae_z3chipmem_size = 2048\n"
          "uae_megachipmem_size = 2048\nuae_cpuboardmem1_size = 2048\n"
          "uae_gfxcard_size = 2048\nuae_a3000mem_size = 65536\nuae_mbresmem_size = 131072\n"
          "zorro_iii_memory = 9999999\ngraphics_card_memory = 999999M\n"
          "accelerator_memory = 9999999\nmotherboard_ram = 9999999\nfast_memory = 9999999\n";
    const QString filled = "uae_z3mem_size = 256\nuae_z3mem2_size = 256\nuae_megachipmem_size = 128\n"
                           "uae_gfxcard_size = 256\nuae_cpuboardmem1_size = 64\nuae_a3000mem_size = 32\n"
                           "uae_mbresmem_size = 32\nuae_chipmem_size = 16\nuae_bogomem_size = 7\n"
                           "uae_fastmem_size = 8\n";
    const struct {
        QString server;
        int left;
    } cases[] = {
        {"amiga_model = A1200\njit_compiler = 1\n", 1},
        {"amiga_model = A4000/040\nuae_z3mem2_size = 2048\nuae_gfxcard_size = 2048\n", 2},
        {"amiga_model = A4000/040\njit_compiler = 1\n" + largest, 16},
        {"amiga_model = A4000/040\njit_compiler = 1\n" + filled, 0},
        {"amiga_model = A1200/1260\n" + filled, 0},
        {"amiga_model = A3000\nuae_cpu_model = 68040\nuae_mmu_model = 68030\n", 2},
        {"amiga_model = A4000\ngraphics_card = picasso-iv-z2\n", 1},
        {"amiga_model = A1200/1230\naccelerator_memory = 1M\n", 1},
        {"amiga_model = A1200\nuae_cpu_model =\nuae_cpu_type =\nuae_sound_frequency =\n", 0},
        {"amiga_model = A4000/PPC\njit_compiler = 1\nuae_z3mapping = uae\nzorro_iii_memory = 384M\n", 1},
    };
    for (const auto& c : cases) {
        const std::string shown = c.server.toStdString();
        FSUAE::LeftOut left;
        const QString settings = FSUAE::ServerSettings(c.server, left);
        EXPECT_EQ(left.Total(), c.left) << settings.toStdString() << "\nfrom " << shown;
        // uae_z3chipmem_size, obsolete in UAE, is left out for that, and sizes UAE refuses for that.
        EXPECT_EQ(left.Count(FSUAE::LeftWhy::Together) + left.Count(FSUAE::LeftWhy::Obsolete)
                + left.Count(FSUAE::LeftWhy::Refused),
            c.left)
            << shown;
        const QString file = FSUAE::WriteConfig("Zorbo Quest", settings, {}, true);
        ASSERT_FALSE(file.isEmpty());
        const auto [running, log] = Start(file, QDir::toNativeSeparators(FSUAE::Folder()));
        EXPECT_TRUE(running) << shown << "\n" << log.right(3000).toStdString();
        EXPECT_TRUE(log.contains("wait_for_frame_no_netplay")) << shown;
        EXPECT_TRUE(log.contains("\"afs-handler\"")) << shown;
        // Each setting written reached UAE.
        for (const QString& line : settings.split('\n')) {
            if (line.startsWith("uae_")) {
                const qsizetype equals = line.indexOf(" = ");
                EXPECT_TRUE(log.contains(QString("set option \"%1\" to \"%2\" (result: 1)")
                                             .arg(line.mid(4, equals - 4), line.mid(equals + 3))))
                    << line.toStdString() << "\nfrom " << shown;
            }
        }
    }
}

} // namespace server_config_fsuae_test
