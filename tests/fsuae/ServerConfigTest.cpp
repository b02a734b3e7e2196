#include "fsuae/ServerConfig.h"

#include "fsuae/ConfigText.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

// The FS-UAE folder media are written into.
const QString kFolder = QStringLiteral("/fs/FS-UAE");

QString Settings(const QString& config, FSUAE::LeftOut& left)
{
    return FSUAE::ServerSettings(config, kFolder, left);
}

// The line as the settings are written: a comment trimmed, a setting as "key = value", a section or a
// blank line not at all.
QString Written(const QString& line)
{
    const QString trimmed = line.trimmed();
    const qsizetype equals = trimmed.indexOf(QLatin1Char('='));
    if (trimmed.startsWith(QLatin1Char('#')))
        return trimmed;
    if (trimmed.startsWith(QLatin1Char('[')) || equals < 0)
        return {};
    return trimmed.left(equals).trimmed().toLower() + QStringLiteral(" = ")
        + trimmed.mid(equals + 1).trimmed();
}

// What the settings written anew are made of: comments and plain settings, nothing a second reading
// leaves out or reads otherwise.
void ExpectPlain(const QString& written)
{
    static const QRegularExpression plain(QStringLiteral("^([#;].*|[a-z0-9_]+ = .*)$"));
    for (const QString& line : written.split(QLatin1Char('\n'))) {
        if (!written.isEmpty()) {
            EXPECT_TRUE(plain.match(line).hasMatch()) << line.toStdString();
        }
    }
    FSUAE::LeftOut again;
    EXPECT_EQ(Settings(written, again), written);
    EXPECT_EQ(again.Total(), 0) << written.toStdString();
}

struct Case {
    QString line;
    // 'k' kept, 'o' outside its media folder, 'n' not on the list, 'v' a value the option does not
    // take, 'u' an option UAE no longer takes, 'r' read otherwise, 'd' not written, FS-UAE being as
    // well without it
    char why;
    int lines = 1; // the lines left out with it
    QString written = {}; // the line written, when not the line as it stands
};

void Check(const Case& c)
{
    const QString before = QStringLiteral("floppy_drive_speed = 100");
    FSUAE::LeftOut left;
    const QString written = Settings(before + QLatin1Char('\n') + c.line, left);
    const std::string shown = c.line.toStdString();
    if (c.why == 'd') {
        EXPECT_EQ(written, before) << shown;
        EXPECT_EQ(left.Total(), 0) << shown;
    } else if (c.why == 'k') {
        const QString line = c.written.isEmpty() ? Written(c.line) : c.written;
        EXPECT_EQ(written, line.isEmpty() ? before : before + QLatin1Char('\n') + line) << shown;
        EXPECT_EQ(left.Total(), 0) << shown;
    } else {
        EXPECT_EQ(written, c.lines == 1 ? before : QString()) << shown;
        EXPECT_EQ(left.Total(), c.lines) << shown;
        EXPECT_EQ(c.why == 'o' ? left.Count(FSUAE::LeftWhy::Outside)
                : c.why == 'n' ? left.Count(FSUAE::LeftWhy::NotAllowed)
                : c.why == 'v' ? left.Count(FSUAE::LeftWhy::BadValue)
                : c.why == 'u' ? left.Count(FSUAE::LeftWhy::Obsolete)
                               : left.Count(FSUAE::LeftWhy::Otherwise),
            c.lines)
            << shown;
    }
    ExpectPlain(written);
}

TEST(ServerConfig, MediaOutsideTheirFoldersAreLeftOut)
{
    const QString config = QStringLiteral("hard_drive_0 = /etc\n"
                                          "hard_drive_1 = Games/Demo.hdf\n"
                                          "floppy_drive_0 = ~/x.adf\n"
                                          "floppy_image_2 = $HOME/y.adf\n"
                                          "cdrom_drive_0 = ../../z.iso\n"
                                          "floppies_dir = C:\\Users\n"
                                          "uae_filesystem2 = rw,DH0:work:/home/u,0\n"
                                          "hard_drive_2 = $BASE/Configurations\n"
                                          "floppy_drive_1 = Demo (Disk 2)..adf\n"
                                          "floppy_drive_3 = https://h/x.adf\n"
                                          "amiga_model = A500\n"
                                          "# hard_drive_5 = /comment\n"
                                          "kickstarts_dir = Kickstarts");
    FSUAE::LeftOut left;
    EXPECT_EQ(Settings(config, left),
        QStringLiteral("hard_drive_1 = /fs/FS-UAE/Hard Drives/Games/Demo.hdf\n"
                       "floppy_drive_1 = /fs/FS-UAE/Floppies/Demo (Disk 2)..adf\n"
                       "amiga_model = A500\n"
                       "# hard_drive_5 = /comment"));
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::Outside), 6);
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::NotAllowed), 3);
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::BadValue), 0);
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::Otherwise), 0);
}

// Each line left out is listed as the server wrote it, trimmed, in its order, with why.
TEST(ServerConfig, TheLinesLeftOutAreListedWithWhy)
{
    FSUAE::LeftOut left;
    Settings(QStringLiteral("amiga_model = A500\nhard_drive_0 = /etc\ntheme = evil\nload_state = x\n"
                            "netplay_port = 1\n[other]\nnetplay_port = 2\nfloppy_drive_0 = Demo.adf"),
        left);
    using Why = FSUAE::LeftWhy;
    const QList<std::pair<Why, QString>> expected = {{Why::Outside, "hard_drive_0 = /etc"},
        {Why::NotAllowed, "theme = evil"}, {Why::BadValue, "load_state = x"},
        {Why::Otherwise, "netplay_port = 1"}, {Why::Otherwise, "netplay_port = 2"}};
    QList<std::pair<Why, QString>> listed;
    for (const FSUAE::LeftLine& line : left.lines)
        listed.append({line.why, line.text});
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(left.Total(), 5);
}

// A server sets only the options on the list, each to a value of its kind: a media name names a file or
// folder inside its own media folder and is written as that folder's path and the name, so that FS-UAE
// finds it there alone; a value FS-UAE pastes into UAE's fields holds no ":" or ",".
TEST(ServerConfig, ServersSetOnlyListedOptionsWithValuesOfTheirKind)
{
    // The person's shortcut keys are read from the settings.
    const ProgramFolder program;
    const Case cases[] = {
        // Media that leave their folder, or name another of FS-UAE's folders or the folder itself.
        {"hard_drive_0 = $DOCUMENTS", 'o'},
        {"hard_drive_0 = $CONFIG/Work", 'o'},
        {"hard_drive_0 = $home", 'o'},
        {"hard-drive-0 = $DOCUMENTS", 'o'},
        {"HARD_DRIVE_0 = /home/u", 'o'},
        {"hard_drive_0 = C:\\Users", 'o'},
        {"hard_drive_0 = \\\\server\\share", 'o'},
        {"hard_drive_0 = $BASE", 'o'},
        {"hard_drive_0 = $BASE/../Documents", 'o'},
        {"hard_drive_0 = $BASE/Configurations", 'o'},
        {"hard_drive_1 = $BASE/Themes", 'o'},
        {"hard_drive_2 = $BASE/Configurations/Host.fs-uae", 'o'},
        {"hard_drive_0 = /fs/FS-UAE/Configurations", 'o'},
        {"hard_drive_0 = $BASE/Hard Drives", 'o'},
        {"hard_drive_0 = $BASE/Hard Drives/", 'o'},
        {"hard_drive_0 = /fs/FS-UAE/Hard Drives/./", 'o'},
        {"hard_drive_0 = /fs/FS-UAE/Hard Drives/../Themes", 'o'},
        {"hard_drive_0 = Games/ .. /x", 'o'},
        {"hard_drive_0 = .", 'o'},
        {"hard_drive_0 = ./", 'o'},
        {"hard_drive_0 = .\\", 'o'},
        {"hard_drive_0 = ././/", 'o'},
        {"hard_drive_0 = x,0:/", 'o'},
        {"hard_drive_0 = Game,1", 'o'},
        {"hard_drive_0 = https://example.org/x.hdf", 'o'},
        {"cdrom_drive_0 = Disc, The.iso", 'o'},
        {"cdrom_drive_0 = D:", 'o'},
        {"floppy_drive_0 = $BASE/Save States/np_Game/Saved State 1.uss", 'o'},
        {"floppy_drive_0 = /fs/FS-UAE/Floppies/../Configurations/Host.fs-uae", 'o'},
        {"floppy_drive_0 = file:///etc/passwd", 'o'},
        {"floppy_drive_0 = https://example.org/../x.adf", 'o'},
        {"kickstart_file = /usr/share/roms/kick.rom", 'o'},
        {"kickstart_ext_file = $BASE/Floppies/ext.rom", 'o'},
        {"kickstart_file = $DOCUMENTS/kick.rom", 'o'},
        // Options no server may set: what moves states or records, themes and shaders, file-system
        // handlers, controllers, folders, ports, libraries of this computer, and any option not known.
        {"state_dir_name = Other", 'n'},
        {"record = rec.bin", 'n'},
        {"theme = evil", 'n'},
        {"shader = /usr/share/shaders/x.shader", 'n'},
        {"accelerator_rom = np_Game.fs-uae", 'n'},
        {"joystick_port_1_controller = x", 'n'},
        {"floppy_drive_0_sounds = Sounds", 'n'},
        {"writable_floppy_images = 1", 'n'},
        {"serial_port = /dev/ttyS0", 'n'},
        {"base_dir = Documents", 'n'},
        {"hard_drives_dir = Hard Drives", 'n'},
        {"save_states_dir = x", 'n'},
        {"lua_file = x.lua", 'n'},
        {"end_config = 1", 'n'},
        {"bsdsocket_library = 1", 'n'},
        {"chipset = aga", 'n'},
        {"floppy_drive_4 = Demo.adf", 'n'},
        {"floppy_image_01 = Demo.adf", 'n'},
        {"netplay_game = x", 'n'},
        {"uae_floppy0 = /home/u/x.adf", 'n'},
        {"uae_filesystem2 = rw,DH0:work:Games/Work,0", 'n'},
        {"uae_slirp_redir = tcp:1234:10.0.2.15:1234", 'n'},
        {"uae_kickstart_rom_file = kick.rom", 'n'},
        {"uae_statefile = x.uss", 'n'},
        {"uae_cpu speed = max", 'n'},
        {"uae_filesystem 2 = rw,DH1:etc:/etc,0", 'n'},
        {"u a e _ f i l e s y s t e m 2 = rw,DH1:etc:/etc,0", 'n'},
        {"uae_ uaehf0 = dir,rw,DH1:a:/etc,0", 'n'},
        // Listed options with values they do not take; a label never begins a field of its own.
        {"hard_drive_0_label = root:/,0", 'v'},
        {"hard_drive_0_label = a,b", 'v'},
        {"amiga_model = A9000", 'v'},
        {"amiga_model = /etc", 'v'},
        {"cpu = 68020 x", 'v'},
        {"chip_memory = 2G", 'v'},
        {"load_state = 10", 'v'},
        {"load_state = x", 'v'},
        {"netplay_port = 70000", 'v'},
        {"joystick_port_1_mode = /dev/input/js0", 'v'},
        {"keyboard_key_p = quit", 'v'},
        {"whdload_args = $HOME", 'v'},
        {"whdload_args = ../../x", 'v'},
        {"uae_chipset = 68ec020/68881", 'v'},
        {"uae_cpu_speed = max ;x", 'v'},
        {"uae_cpu_model = x.adf", 'v'},
        {"uae_cpu_model = 68ec020", 'v'},
        {"uae_cpu_type = something.adf", 'v'},
        {"uae_cpu_speed = fastest", 'v'},
        {"uae_sound_frequency = something.adf", 'v'},
        {"uae_sound_frequency = 1000000", 'v'},
        {"uae_chipmem_size = 17", 'v'},
        {"uae_chipmem_size = 0x11", 'v'},
        {"uae_sound_output = loud", 'v'},
        {"dongle_type = /dev/lp0", 'v'},
        {"uae_cpu_compatible = maybe", 'v'},
        {"uae_cycle_exact = partly", 'v'},
        {"uae_rtc = auto", 'v'},
        {"uae_fastmem_size_k = 0x100000", 'v'},
        {"uae_chipset_compatible = /etc", 'v'},
        {"hard_drive_0_controller = scsi0_a4000t", 'v'},
        {"hard_drive_0_controller = ide4", 'v'},
        {"hard_drive_0_controller = scsi7", 'v'},
        {"hard_drive_0_controller = IDE0", 'v'},
        {"hard_drive_0_controller = s c s i", 'v'},
        {"hard_drive_0_controller = uae,0", 'v'},
        {"viewport = 74 * 640 400 => x", 'v'},
        {"zoom = /etc", 'v'},
        {"load_state = -1", 'v'},
        {"load_state = 12345678901", 'v'},
        {"load_state = 010", 'v'},
        {"unsafe_save_states = off", 'v'},
        {"save_states = 2", 'v'},
        // The game's keys reach the game's actions alone: nothing that writes a file (screenshots, saved
        // states), ends or resets FS-UAE, or opens its menus.
        {"keyboard_key_return = action_screenshot", 'v'},
        {"keyboard_key_f1 = action_save_state_9", 'v'},
        {"keyboard_key_f2 = action_restore_state_1", 'v'},
        {"keyboard_key_q = action_quit", 'v'},
        {"keyboard_key_m = ACTION_MENU", 'v'},
        {"keyboard_key_r = action_hard_reset", 'v'},
        {"keyboard_key_s = action_soft_reset", 'v'},
        {"keyboard_key_w = action_warp", 'v'},
        {"keyboard_key_c = action_state_capture", 'v'},
        {"keyboard_key_d = action_enter_debugger", 'v'},
        {"keyboard_key_e = action_eject_floppy_0", 'v'},
        {"keyboard_key_g = action_grab_input", 'v'},
        {"keyboard_key_f = action_fullscreen", 'v'},
        {"keyboard_key_z = action_zoom", 'v'},
        {"keyboard_key_x = action_module_ripper", 'v'},
        {"keyboard_key_v = action_volume_mute", 'v'},
        {"keyboard_key_j = action_joyport_1_mode_mouse", 'v'},
        // What games set, written as FS-UAE is to read it.
        {"hard_drive_0 = Games/Demo.hdf", 'k', 1, "hard_drive_0 = /fs/FS-UAE/Hard Drives/Games/Demo.hdf"},
        {"hard_drive_0 = $BASE/Hard Drives/Demo", 'k', 1, "hard_drive_0 = /fs/FS-UAE/Hard Drives/Demo"},
        {"hard_drive_0 = /fs/FS-UAE/Hard Drives/Demo", 'k'},
        {"hard_drive_0 = ./Games//Work/", 'k', 1, "hard_drive_0 = /fs/FS-UAE/Hard Drives/Games/Work"},
        {"hard_drive_0 = UserData", 'k', 1, "hard_drive_0 = /fs/FS-UAE/Hard Drives/UserData"},
        {"hard_drive_0 = \"/etc\"", 'k', 1, "hard_drive_0 = /fs/FS-UAE/Hard Drives/\"/etc\""},
        {"hard_drive_0 =", 'd'},
        {"hard_drive_0_label = Work", 'k'},
        {"hard_drive_0_label = My_Game-1.0 x", 'k'},
        {"hard_drive_0_priority = -5", 'k'},
        {"floppy_drive_0 = np_Game.fs-uae", 'k', 1, "floppy_drive_0 = /fs/FS-UAE/Floppies/np_Game.fs-uae"},
        {"floppy_drive_1 = Game\\Disk 2.adf", 'k', 1, "floppy_drive_1 = /fs/FS-UAE/Floppies/Game/Disk 2.adf"},
        {"floppy_image_19 = Monkey Island, The (Disk 3).adf", 'k', 1,
            "floppy_image_19 = /fs/FS-UAE/Floppies/Monkey Island, The (Disk 3).adf"},
        {"floppy_drive_0 = https://example.org/x.adf", 'o'},
        {"floppy_drive_0 = http://127.0.0.1:1/x.adf", 'o'},
        {"floppy_image_3 = ftp://h/x.adf", 'o'},
        {"cdrom_drive_0 = Game.cue", 'k', 1, "cdrom_drive_0 = /fs/FS-UAE/CD-ROMs/Game.cue"},
        {"kickstart_file = kick34005.A500", 'k', 1, "kickstart_file = /fs/FS-UAE/Kickstarts/kick34005.A500"},
        // FS-UAE's word for its own Kickstart, which names no file, and only there as FS-UAE compares it.
        {"kickstart_file = internal", 'k'},
        {"kickstart_file = Internal", 'k', 1, "kickstart_file = /fs/FS-UAE/Kickstarts/Internal"},
        {"kickstart_ext_file = internal", 'k', 1, "kickstart_ext_file = /fs/FS-UAE/Kickstarts/internal"},
        {"Amiga_Model = a1200/020", 'k', 1, "amiga_model = A1200/020"},
        {"cpu = 68ec020", 'k', 1, "cpu = 68EC020"},
        {"accuracy = -1", 'k'},
        {"chip_memory = 2048", 'k'},
        {"fast_memory = 8M", 'k'},
        {"ntsc_mode = 1", 'k'},
        {"joystick_port_1 = mouse", 'k'},
        {"joystick_port_1_mode = CD32 Gamepad", 'k', 1, "joystick_port_1_mode = cd32 gamepad"},
        {"joystick_port_1_autofire = 1", 'k'},
        {"keyboard_key_p = action_pause", 'k'},
        {"keyboard_key_a = ACTION_KEY_A", 'k', 1, "keyboard_key_a = action_key_a"},
        {"keyboard_key_ctrl_f5 = action_joy_1_fire_button", 'k'},
        {"keyboard_key_b = action_par_joy_0_2nd_button", 'k'},
        {"keyboard_key_c = action_joy_0_cd32_red", 'k'},
        {"keyboard_key_m = action_mouse_0_left", 'k'},
        {"keyboard_key_n = action_disk_swapper_next", 'k'},
        {"keyboard_key_o = action_drive_0_insert_floppy_19", 'k'},
        {"keyboard_key_i = action_disk_next_1", 'k'},
        {"keyboard_key_backslash = action_key_2b", 'k'},
        {"whdload_args = Preload NoVBRMove", 'k'},
        {"line_doubling = 0", 'k'},
        {"texture_filter = LINEAR", 'k', 1, "texture_filter = linear"},
        {"netplay_server = 192.168.0.11", 'k'},
        {"netplay_port = 27000", 'k'},
        {"load_state = 1", 'k'},
        {"load_state = 3.9", 'k', 1, "load_state = 3"},
        // FS-UAE and this program load the slot of the leading whole number, whatever follows it.
        {"load_state = 3x", 'k', 1, "load_state = 3"},
        {"load_state = 2 # slot two", 'k', 1, "load_state = 2"},
        {"load_state = 0000000000002", 'k', 1, "load_state = 2"},
        {"load_state = 0", 'k'},
        {"unsafe_save_states = 0", 'k'},
        {"savescorefile = \\Saves\\High.dat", 'k'},
        {"SaveScoreFolder = /Data/", 'k'},
        {"save_states = 0", 'k'},
        {"model = a1200", 'k', 1, "model = A1200"},
        {"viewport = 74 * 640 400 => * 20 * *", 'k'},
        {"viewport = 74 28 640 524 => * * * *, * * * * => 74 36 640 512", 'k'},
        {"rtg_viewport = * * 640 480 => 0 0 640 480", 'k'},
        {"zoom = auto", 'k'},
        {"zoom = 640x512+border", 'k'},
        {"floppy_drive_volume = 0", 'k'},
        {"cdrom_drive_0_delay = 1", 'k'},
        {"hard_drive_0_controller = IDE", 'k'},
        {"hard_drive_1_controller = scsi_cpuboard", 'k'},
        {"hard_drive_1_controller = Scsi_CPUboard", 'k'},
        {"hard_drive_0_controller = uae", 'k'},
        {"hard_drive_0_controller = UAE", 'k'},
        {"hard_drive_0_controller = ide0", 'k'},
        {"hard_drive_2_controller = ide3", 'k'},
        {"hard_drive_3_controller = scsi0", 'k'},
        {"hard_drive_3_controller = scsi6", 'k'},
        {"hard_drive_0_file_system = PFS3", 'k', 1, "hard_drive_0_file_system = /fs/FS-UAE/Hard Drives/PFS3"},
        {"hard_drive_0_file_system = np_Game.fs-uae", 'k', 1,
            "hard_drive_0_file_system = /fs/FS-UAE/Hard Drives/np_Game.fs-uae"},
        {"uae_cpu_speed = max", 'k'},
        {"uae_chipset = aga", 'k'},
        {"uae_floppy1type = -1", 'k'},
        {"uae_cpu_model = 68020", 'k'},
        {"uae_cpu_type = 68EC020/68881", 'k', 1, "uae_cpu_type = 68ec020/68881"},
        {"uae_cpu_speed = 8", 'k'},
        {"uae_chipset = ECS_Agnus", 'k', 1, "uae_chipset = ecs_agnus"},
        {"uae_immediate_blits = True", 'k'},
        {"uae_cpu_compatible = 1", 'k'},
        {"uae_immediate_blits = 0", 'k'},
        {"uae_ntsc = t", 'k'},
        {"uae_a1000ram = Y", 'k'},
        {"uae_denise_noehb = n", 'k'},
        {"uae_cd32nvram = F", 'k'},
        {"uae_cycle_exact = memory", 'k'},
        {"uae_cycle_exact = Yes", 'k', 1, "uae_cycle_exact = yes"},
        {"uae_chipset_compatible = a1200", 'k', 1, "uae_chipset_compatible = A1200"},
        {"uae_rtc = msm6242b_a2000", 'k', 1, "uae_rtc = MSM6242B_A2000"},
        {"uae_gfx_linemode = double", 'k'},
        {"uae_waiting_blits = automatic", 'k'},
        {"uae_cpu_frequency = 7093790", 'k'},
        {"uae_cpu_multiplier = 4", 'k'},
        {"uae_cpu_throttle = -200.0", 'k'},
        {"uae_fastmem_size_k = 512", 'k'},
        {"uae_z3mem_start = 0x10000000", 'k'},
        // Options UAE no longer takes, whatever their value.
        {"uae_z3chipmem_size = 16", 'u'},
        {"uae_fast_copper = true", 'u'},
        {"uae_force_0x10000000_z3 = x", 'u'},
        {"uae_fast_copper =", 'u'},
        {"uae_mbresmem_size = 64", 'k'},
        {"uae_sound_output = exact", 'k'},
        {"uae_sound_frequency = 44100", 'k'},
        {"uae_chipmem_size = 4", 'k'},
        {"dongle_type = Robocop 3", 'k', 1, "dongle_type = robocop 3"},
        {"# SaveStateFile = abc/def.uss", 'k'},
        {"[fs-uae]", 'k'},
        // FS-UAE reads a value up to a comment; so it is written.
        {"load_state = 2 ; the state", 'k', 1, "load_state = 2"},
        {"netplay_port = 25101 ; port", 'k', 1, "netplay_port = 25101"},
        {"floppy_drive_0 = Floppies/Demo.adf ; first disk", 'k', 1,
            "floppy_drive_0 = /fs/FS-UAE/Floppies/Floppies/Demo.adf"},
        // FS-UAE reads "-" in a key as "_" (a UAE option's key as it is written), and two spellings of one
        // key as it pleases.
        {"netplay-port = 27000", 'k', 1, "netplay_port = 27000"},
        {"Floppy-Drive-Volume = 0", 'k', 1, "floppy_drive_volume = 0"},
        {"floppy-drive-speed = 0", 'r', 2},
        {"uae-chipset = aga", 'r'},
        {"uae_sound-output = none", 'r'},
        {"floppy.drive.volume = 0", 'n'},
        // Spellings FS-UAE and this program read otherwise.
        {"UAE_chipset = aga", 'r'},
        {"hard_drive_0: Games/Work", 'r'},
    };
    for (const Case& c : cases)
        Check(c);
}

// Without an FS-UAE folder, media are written below FS-UAE's own base folder.
TEST(ServerConfig, WithoutAnFsuaeFolderMediaGoBelowFsuaesBase)
{
    FSUAE::LeftOut left;
    const QString written = FSUAE::ServerSettings(
        QStringLiteral("floppy_drive_0 = Demo.adf\nhard_drive_0 = $BASE/Hard Drives/Game"), QString(), left);
    EXPECT_EQ(written,
        QStringLiteral("floppy_drive_0 = $BASE/Floppies/Demo.adf\nhard_drive_0 = $BASE/Hard Drives/Game"));
    EXPECT_EQ(left.Total(), 0);
    FSUAE::LeftOut again;
    EXPECT_EQ(FSUAE::ServerSettings(written, QString(), again), written);
    EXPECT_EQ(again.Total(), 0);
}

// A line that FS-UAE reads otherwise than this program is left out: a NUL that ends FS-UAE's key or
// value there, another control character, a line FS-UAE reads in pieces or too long once written, a
// line beginning with a blank (more of the setting before it, which then goes too), a ":" for "=". A
// tab at the ends of a value or inside a comment is no reason, nor a comment that ends a value.
TEST(ServerConfig, LinesFsuaeReadsOtherwiseAreLeftOut)
{
    const auto with = [](const char* before, char16_t c, const char* after) {
        return QString::fromUtf8(before) + QChar(c) + QString::fromUtf8(after);
    };
    const Case cases[] = {
        {with("hard_drive_0 = $BASE/..", 0, ""), 'o'},
        {with("hard_drive_0 = ..", 0, ""), 'o'},
        {with("uae_filesystem2", 0, " = rw,DH1:etc:/etc,0"), 'n'},
        {with("floppy_image_0 = Demo.adf", 0, "x"), 'r'},
        {with("amiga_model = A", 0x1b, "500"), 'r'},
        {with("amiga_model = A", 0x7f, "500"), 'r'},
        {with("amiga_model = A", 0x85, "500"), 'r'},
        {with("amiga_model = A", 0x9b, "500"), 'r'},
        {with("amiga_model = A500", 0x2028, "hard_drive_0 = /etc"), 'v'},
        {with("amiga_model = A500", 0x2029, "hard_drive_0 = /etc"), 'v'},
        {with("amiga_model = A500", u'\v', "hard_drive_0 = /etc"), 'v'},
        {with("floppy_drive_0 = Demo", 0x2028, "hard_drive_0 = /etc"), 'r'},
        {with("floppy_drive_0 = Demo", u'\t', "x.adf"), 'r'},
        {with("# a note", 1, ""), 'r'},
        {QStringLiteral("  /etc"), 'v', 2},
        {QStringLiteral(" hard_drive_0 = Games/Work"), 'v', 2},
        {QStringLiteral("hard_drive_0: /etc"), 'o'},
        {QStringLiteral("hard_drive_0:/etc ;=Work"), 'o'},
        {QStringLiteral("hard_drive_0 : Games/Work"), 'r'},
        {QStringLiteral("hard_drive_0 = $BASE/.. ;Work"), 'o'},
        {QStringLiteral("hard_drive_0 = . ;Work"), 'o'},
        {QStringLiteral("uae_filesystem2 = rw,DH0:work:$BASE/.. ;x,0"), 'n'},
        {QStringLiteral("netplay_password = ") + QString(982, QLatin1Char('a')), 'r'},
        {QStringLiteral("floppy_drive_0 = ") + QString(970, QLatin1Char('a')), 'r'},
        {QStringLiteral("# ") + QString(1200, QLatin1Char('a')) + QStringLiteral("hard_drive_0 = /etc"), 'n'},
        {with("amiga_model = A500", u'\t', ""), 'k'},
        {with("amiga_model =", u'\t', "A500"), 'k'},
        {with("floppy_image_0 = Disk", 0xa0, "One.adf"), 'k', 1,
            with("floppy_image_0 = /fs/FS-UAE/Floppies/Disk", 0xa0, "One.adf")},
        {with("floppy_image_0 = Disk", 0xa0, ";One.adf"), 'k', 1,
            with("floppy_image_0 = /fs/FS-UAE/Floppies/Disk", 0xa0, ";One.adf")},
        {QStringLiteral("floppy_image_0 = Demo.adf\t; the first disk"), 'k', 1,
            QStringLiteral("floppy_image_0 = /fs/FS-UAE/Floppies/Demo.adf")},
        {with("#", u'\t', "SaveStateFile=abc.uss"), 'k'},
        {with("#rumble", u'\t', "= 1 1 fire"), 'k'},
        {QStringLiteral("   # a note"), 'k'},
        {QStringLiteral("  "), 'k'},
        {QStringLiteral("floppy_image_0 = Demo;1.adf"), 'k', 1,
            QStringLiteral("floppy_image_0 = /fs/FS-UAE/Floppies/Demo;1.adf")},
        {QStringLiteral("netplay_password = ") + QString(981, QLatin1Char('a')), 'k'},
    };
    for (const Case& c : cases)
        Check(c);
}

// FS-UAE and the writer take a byte-order mark away at the start of the file; a setting that still
// begins with one is left out.
TEST(ServerConfig, AByteOrderMarkHidesNoSetting)
{
    const QChar mark(0xFEFF);
    FSUAE::LeftOut left;
    EXPECT_EQ(Settings(mark + QStringLiteral("[fs-uae]\namiga_model = A500"), left),
        QStringLiteral("amiga_model = A500"));
    EXPECT_EQ(left.Total(), 0);
    EXPECT_EQ(Settings(QString(mark) + mark + QStringLiteral(" uae_filesystem2 = rw,DH0:etc:/etc,0"), left),
        QString());
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::NotAllowed), 1);
    EXPECT_EQ(left.Total(), 1);
    EXPECT_EQ(
        Settings(QStringLiteral("amiga_model = A500\n") + mark + QStringLiteral("hard_drive_0 = C:x"), left),
        QStringLiteral("amiga_model = A500"));
    EXPECT_EQ(left.Count(FSUAE::LeftWhy::NotAllowed), 1);
    EXPECT_EQ(left.Total(), 1);
}

// FS-UAE takes the settings of every section alike but "[theme]" (which gives them "theme_" in front):
// a setting under "[FS-UAE]" or another section is kept when one section and one spelling give its key,
// and left out as read otherwise when two do. None of the server's section lines is written, and what
// follows the written settings stands where they stand.
TEST(ServerConfig, SettingsOfTheSectionsFsuaeReadsAsItsOwnAreKept)
{
    const struct {
        const char* config;
        const char* written;
        int notAllowed;
        int otherwise;
    } cases[] = {
        {"[fs-uae]\namiga_model = A500\n[theme]", "amiga_model = A500", 0, 0},
        {"amiga_model = A500\n[theme]\nzoom = 1\n[fs-uae]\nfloppy_drive_0 = Demo.adf",
            "amiga_model = A500\nfloppy_drive_0 = /fs/FS-UAE/Floppies/Demo.adf", 1, 0},
        {"[theme]\namiga_model = A500", "", 1, 0},
        {"[other]\nload_state = 1\n[ fs-uae ]\nntsc_mode = 1\n[FS-UAE]\naccuracy = 0\n[]\ncpu = 68000",
            "load_state = 1\nntsc_mode = 1\naccuracy = 0\ncpu = 68000", 0, 0},
        {"[FS-UAE]\nchipset = aga\nx = 1", "", 2, 0},
        {"netplay_port = 1\n[other]\nnetplay_port = 2", "", 0, 2},
        {"[fs-uae]\nnetplay_port = 1\n[]\nnetplay_port = 2", "", 0, 2},
        {"cpu = 68000\nCPU = 68020", "", 0, 2},
        {"[fs-uae]\nnetplay_port = 1\nNetplay-Port = 2", "", 0, 2},
    };
    for (const auto& c : cases) {
        FSUAE::LeftOut left;
        const QString written = Settings(QString::fromUtf8(c.config), left);
        EXPECT_EQ(written, QString::fromUtf8(c.written)) << c.config;
        EXPECT_EQ(left.Count(FSUAE::LeftWhy::NotAllowed), c.notAllowed) << c.config;
        EXPECT_EQ(left.Count(FSUAE::LeftWhy::Otherwise), c.otherwise) << c.config;
        EXPECT_EQ(left.Total(), c.notAllowed + c.otherwise) << c.config;
        ExpectPlain(written);
    }
}

// A key set more than once in FS-UAE's section is written once, with the value FS-UAE takes (the last),
// where it was set last; this program's reading of what is written takes the same.
TEST(ServerConfig, ARepeatedKeyIsWrittenOnceWithTheValueFsuaeTakes)
{
    FSUAE::LeftOut left;
    const QString written = Settings(
        QStringLiteral("netplay_port = 25001\nload_state = 1\n# SaveStateFile = a.uss\namiga_model = A500\n"
                       "netplay_port = 25002\nload_state = 2\nuae_cpu_speed = real\nuae_cpu_speed = max"),
        left);
    EXPECT_EQ(written,
        QStringLiteral("# SaveStateFile = a.uss\namiga_model = A500\nnetplay_port = 25002\nload_state = 2\n"
                       "uae_cpu_speed = max"));
    EXPECT_EQ(left.Total(), 0);
    EXPECT_EQ(FSUAE::ConfigValues(written, QStringLiteral("netplay_port")), QStringList{"25002"});
    EXPECT_EQ(FSUAE::ConfigValues(written, QStringLiteral("load_state")), QStringList{"2"});
}

} // namespace
