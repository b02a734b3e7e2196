/*
 * Builds the configuration of five game starts and compares each with a complete expected text:
 * alone, hosting, joining, sharing a port, and alone with settings per game. Each test stores
 * settings and lays files of custom settings, collects the caller's lines with StartLines(),
 * passes them to WriteConfig() with the game's text and reads the file back. The order of the
 * lines counts as much as their content, so a changed default shows up in several expected texts
 * at once.
 */
#include "core/Prefs.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/LocalHost.h"
#include "fsuae/OptionLines.h"
#include "fsuae/PortLines.h"
#include "fsuae/Shortcuts.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

#include "support/Printers.h"

#include <gtest/gtest.h>

// Whole configuration files as the game starts of every road write them. The expected files are
// written here with LF line ends and {desktop} for the test's desktop folder; the real files end
// every line with CR LF.

namespace {

// There is no line end after the last line. The options still start on a line of their own after
// one empty line, while texts that end with a line end get two.
const char* const kZorboText = R"([fs-uae]
amiga_model = A500
floppy_drive_0 = Zorbo Quest II (Disk 1).adf
floppy_image_0 = Zorbo Quest II (Disk 1).adf
floppy_image_1 = Zorbo Quest II (Disk 2).adf
shader = crt
joystick_port_1_mode = joystick)";

// The option block has no `shader` line because the game's text sets one itself; the other
// expected files, whose games do not, have an empty one. The stored password is missing too, since
// this start is not online. window_size 1280x720 has become two lines.
const char* const kZorboAlone = R"([fs-uae]
amiga_model = A500
floppy_drive_0 = Zorbo Quest II (Disk 1).adf
floppy_image_0 = Zorbo Quest II (Disk 1).adf
floppy_image_1 = Zorbo Quest II (Disk 2).adf
shader = crt
joystick_port_1_mode = joystick

# --- Pelloquin Meridian options ---
fullscreen=1
fullscreen_mode=fullscreen
keep_aspect=1
stretch=0
zoom=auto
scale=1
line_doubling=1
low_resolution=0
bezel=0
volume=20
stereo_separation=70
mouse_speed=100
window_width=1280
window_height=720
window_resizable=1
save_state_compression=1
notification_duration=10000
screenshots_output_mask=2
screenshots_output_dir={desktop}
joystick_port_0 = none
joystick_port_1 = Pad A
joystick_port_2 = none
joystick_port_3 = none
joystick_port_4 = none
joystick_port_5 = none
joystick_port_6 = none
joystick_port_7 = none
full_keyboard = 1
keyboard_key_alt_f4 = action_quit
keyboard_key_ctrl_alt_escape = action_key_0e
keyboard_key_alt_return = action_fullscreen
keyboard_key_alt_f = action_fullscreen
keyboard_key_alt_z = action_zoom
keyboard_key_alt_b = action_zoom_border
keyboard_key_alt_a = action_cycle_stretch_mode
keyboard_key_alt_s = action_screenshot
keyboard_key_alt_comma = action_volume_down
keyboard_key_alt_period = action_volume_up
keyboard_key_alt_m = action_volume_mute
keyboard_key_alt_n = action_mute_floppy_sounds
keyboard_key_alt_tab = action_none
keyboard_key_backquote = action_key_tab
keyboard_key_ctrl_backquote = action_key_backquote
keyboard_key_alt_w = action_warp
keyboard_key_alt_p = action_pause
keyboard_key_alt_g = action_grab_input
keyboard_key_alt_k = action_full_keyboard
keyboard_key_alt_up = action_key_cursor_up
keyboard_key_alt_down = action_key_cursor_down
keyboard_key_alt_left = action_key_cursor_left
keyboard_key_alt_right = action_key_cursor_right
)";

const char* const kTankText = "[fs-uae]\r\namiga_model = A1200\r\nchip_memory = 2048\r\n";

// Lines that repeat a key of the game's text are dropped from the option block but not from the
// custom sections: chip_memory stands here as 2048, 1024 and 512, one after the other. The files
// for online play are sifted further: chip_memory from custom-settings.netplay and cpu from the
// game's .netplay file are left out. The boot ROM line ends the file, as it does in the other two
// online starts.
const char* const kTankHost = R"([fs-uae]
amiga_model = A1200
chip_memory = 2048


# --- Pelloquin Meridian options ---
fullscreen=0
keep_aspect=1
stretch=0
zoom=auto
scale=1
line_doubling=1
low_resolution=0
shader=
bezel=0
volume=20
stereo_separation=70
mouse_speed=100
netplay_password=hunter2
window_resizable=1
save_state_compression=1
notification_duration=10000
screenshots_output_mask=2
screenshots_output_dir={desktop}
joystick_port_0 = none
joystick_port_1 = Pad A
joystick_port_2 = none
joystick_port_3 = none
joystick_port_4 = none
joystick_port_5 = none
joystick_port_6 = none
joystick_port_7 = none
full_keyboard = 1
keyboard_key_ctrl_alt_escape = action_key_0e
keyboard_key_alt_r = action_soft_reset
keyboard_key_alt_return = action_fullscreen
keyboard_key_alt_f = action_fullscreen
keyboard_key_alt_z = action_zoom
keyboard_key_alt_b = action_zoom_border
keyboard_key_alt_a = action_cycle_stretch_mode
keyboard_key_alt_s = action_screenshot
keyboard_key_alt_comma = action_volume_down
keyboard_key_alt_period = action_volume_up
keyboard_key_alt_m = action_volume_mute
keyboard_key_alt_n = action_mute_floppy_sounds
keyboard_key_alt_tab = action_none
keyboard_key_backquote = action_key_tab
keyboard_key_ctrl_backquote = action_key_backquote
keyboard_key_alt_w = action_warp
keyboard_key_alt_p = action_pause
keyboard_key_alt_g = action_grab_input
keyboard_key_alt_k = action_full_keyboard
keyboard_key_alt_up = action_key_cursor_up
keyboard_key_alt_down = action_key_cursor_down
keyboard_key_alt_left = action_key_cursor_left
keyboard_key_alt_right = action_key_cursor_right
netplay_port = 25000

# --- custom settings (Options > Custom settings) ---
zoom = 640x400
chip_memory = 1024

# --- custom settings for playing online (Options > Custom settings) ---
volume = 30
keyboard_key_f1 = action_none

# --- Game-Settings/Tank_Duel_AGA.ini ---
automatic_input_grab = 0
chip_memory = 512

# --- Game-Settings/Tank Duel (AGA).netplay ---
mouse_speed = 80
uae_boot_rom_uae = disabled
)";

const char* const kGridText = "[fs-uae]\namiga_model = CD32\njoystick_port_1_mode = cd32 gamepad\n";

// Player 2 is given port 0, where player 1 has port 1 in the other files, and the keys of the
// keyboard version follow with action_joy_0. Turning keep_aspect off turns stretch on. The
// settings for playing alone are absent, although the test lays a file of them.
const char* const kGridJoin = R"([fs-uae]
amiga_model = CD32
joystick_port_1_mode = cd32 gamepad


# --- Pelloquin Meridian options ---
fullscreen=0
keep_aspect=0
stretch=1
zoom=auto
scale=1
line_doubling=1
low_resolution=0
shader=
bezel=0
volume=20
stereo_separation=70
mouse_speed=100
netplay_password=tulip
window_resizable=1
save_state_compression=1
notification_duration=10000
screenshots_output_mask=2
screenshots_output_dir={desktop}
joystick_port_0 = Gamepad
joystick_port_1 = none
joystick_port_2 = none
joystick_port_3 = none
joystick_port_4 = none
joystick_port_5 = none
joystick_port_6 = none
joystick_port_7 = none
full_keyboard = 1
keyboard_key_alt_f4 = action_quit
# Gamepad: keyboard version "Left hand" (Pelloquin)
keyboard_key_space = action_joy_0_fire_button
keyboard_key_lalt = action_joy_0_cd32_blue
uae_boot_rom_uae = disabled
)";

const char* const kDuelText
    = "[fs-uae]\n#hotseat = 2\njoystick_port_0_mode = mouse\njoystick_port_1_mode = none\n"
      "keyboard_key_alt_f4 = action_none\n";

// Both ports follow the game's modes: port 0 is for a mouse and gets the mouse's name, port 1 has
// none, and Pad B appears nowhere. Ports 2 to 7 get no line here. The quit shortcut is missing
// because the game's text already uses alt_f4.
const char* const kDuelHotseat = R"([fs-uae]
#hotseat = 2
joystick_port_0_mode = mouse
joystick_port_1_mode = none
keyboard_key_alt_f4 = action_none


# --- Pelloquin Meridian options ---
fullscreen=0
keep_aspect=1
stretch=0
zoom=auto
scale=1
line_doubling=1
low_resolution=0
shader=
bezel=0
volume=20
stereo_separation=70
mouse_speed=100
netplay_password=tulip
window_width=640
window_height=480
window_resizable=1
save_state_compression=1
notification_duration=10000
screenshots_output_mask=2
screenshots_output_dir={desktop}
joystick_port_0 = USB Mouse
joystick_port_1 = none
full_keyboard = 1
keyboard_key_alt_z = action_zoom
uae_boot_rom_uae = disabled
)";

// Bare CR counts as a line end as well. The text ends with two of them, which gives three empty
// lines before the options.
const char* const kMiaText = "[fs-uae]\ramiga_model = A600\rtexture_filter = linear\r\r";

// The one setting for scanlines gives two lines. bezel is 0 although the test stores 1, next to
// the theme that it also stores. The stored texture_filter does not appear, as the game's text has
// its own.
const char* const kMiaAlone = R"([fs-uae]
amiga_model = A600
texture_filter = linear



# --- Pelloquin Meridian options ---
fullscreen=0
keep_aspect=1
stretch=0
scanlines=1
rtg_scanlines=1
zoom=auto
scale=1
line_doubling=1
low_resolution=0
shader=
theme=Wood
bezel=0
volume=20
stereo_separation=70
mouse_speed=100
window_resizable=1
save_state_compression=1
notification_duration=10000
screenshots_output_mask=2
screenshots_output_dir={desktop}
joystick_port_0 = none
joystick_port_1 = Stick
joystick_port_2 = none
joystick_port_3 = none
joystick_port_4 = none
joystick_port_5 = none
joystick_port_6 = none
joystick_port_7 = none
full_keyboard = 1
keyboard_key_alt_f4 = action_quit
# Stick: keyboard version "Arcade" (Pelloquin)
keyboard_key_kp0 = action_joy_1_cd32_red

# --- custom settings (Options > Custom settings) ---
floppy_drive_volume = 0

# --- custom settings for playing alone (Options > Custom settings) ---
fullscreen = 0

# --- Game-Settings/Mia Leos Run.ini ---
cpu = 68020

# --- Game-Settings/Mia_&_Leo's_Run!.local ---
zoom = 2
)";

class ConfigGolden : public testing::Test {
protected:
    // The desktop's path is part of every expected file, so the folder is made before any lines
    // are built.
    ConfigGolden() { folder.MakeDesktop(); }

    // What the game-start roads hand the writer: the option block, the port lines, then the
    // running-games lines (shortcuts) and the network lines of the start.
    static QStringList StartLines(const char* text, const QString& controller, const QString& player,
        const QString& mouse, qint64 playersMax, qint64 hotseat, bool online, const QStringList& own = {})
    {
        const QString game = QString::fromUtf8(text);
        // The lines reach the file in this order, which is why netplay_port follows the shortcuts.
        // UserSettingLines() is not given the game's text, so a clash such as `shader` can only be
        // settled later, in WriteConfig(); the ports and shortcuts can take the text into account
        // here.
        return FSUAE::UserSettingLines(online)
            + FSUAE::PortLines(game, controller, player, mouse, playersMax, hotseat)
            + FSUAE::ShortcutLines(game) + own;
    }

    QByteArray Expected(const char* golden) const
    {
        QString text = QString::fromUtf8(golden);
        text.replace("{desktop}", folder.Desktop());
        // Works because the expected texts hold LF alone; a CR LF in one of them would come out
        // with two CRs.
        return text.replace("\n", "\r\n").toUtf8();
    }

    // Compares section by section (the game's text and the caller's lines, then one per head), then
    // the whole file byte for byte.
    static void ExpectFile(const QString& file, const QByteArray& expected)
    {
        QFile in(file);
        ASSERT_TRUE(in.open(QIODevice::ReadOnly)) << file.toStdString();
        const QByteArray actual = in.readAll();
        // The lookahead leaves each heading at the start of its section and uses up only the line
        // end before it. The heading of the option block does not match, so the options are
        // compared together with the game's text.
        const QRegularExpression head(QStringLiteral("\r\n(?=# --- (custom|Game-Settings))"));
        const QStringList actualSections = QString::fromUtf8(actual).split(head);
        const QStringList expectedSections = QString::fromUtf8(expected).split(head);
        // Stops at the shorter list, so that a missing section is reported by the size check below
        // instead of being read past the end.
        for (qsizetype i = 0; i < qMin(actualSections.size(), expectedSections.size()); ++i)
            EXPECT_EQ(actualSections[i], expectedSections[i]) << "section " << i;
        EXPECT_EQ(actualSections.size(), expectedSections.size());
        // Decoding as UTF-8 can make different broken bytes look alike; the comparison of raw
        // bytes cannot.
        EXPECT_EQ(actual, expected);
    }

    static void Store(const char* key, const char* value) { Prefs::Write(key, QString::fromUtf8(value)); }

    FsuaeFolder folder;
};

TEST_F(ConfigGolden, PlayingAlone)
{
    Store("fullscreen", "1");
    Store("window_size", "1280x720");
    Store("password", "never written alone");
    const QString file = FSUAE::WriteConfig(
        "Zorbo Quest II", kZorboText, StartLines(kZorboText, "Pad A", "1", "mouse", 0, 0, false), false);
    EXPECT_EQ(file, folder.LaunchFolder() + "/Zorbo_Quest_II.fs-uae");
    ExpectFile(file, Expected(kZorboAlone));
}

TEST_F(ConfigGolden, HostingOnline)
{
    // The spaces around it are not written: the expected line is netplay_password=hunter2.
    Store("password", "  hunter2 ");
    Store("localhost_port", "25000");
    // The first field switches the shortcut on or off and the second names its key. This takes out
    // the alt_f4 line, which is there by default, and the next one adds the soft reset, which is
    // not.
    Store("shortcut_quit", "0|alt_f4|");
    Store("shortcut_softreset", "1|alt_r|");
    // CR LF in these files is accepted, and comment lines do not reach the result.
    folder.Write("UserData/custom-settings.txt", "zoom = 640x400\r\n# comment\r\nchip_memory = 1024\r\n");
    folder.Write("UserData/custom-settings.netplay",
        "volume = 30\nchip_memory = 1024\nkeyboard_key_f1 = action_none\n");
    // Laid to be ignored, like the .local file of the game below: an online start does not take
    // the settings for playing alone.
    folder.Write("UserData/custom-settings.local", "fullscreen = 1\n");
    // The comment line and the [config] heading are left out, so only the two settings show up
    // under the file's name. That name lacks the brackets of the game's and has underscores for
    // its spaces, and is found all the same.
    folder.Write("Game-Settings/Tank_Duel_AGA.ini",
        "#! written by the window\r\n[config]\r\nautomatic_input_grab = 0\r\n"
        "chip_memory = 512\r\n");
    folder.Write("Game-Settings/Tank Duel (AGA).netplay", "cpu = 68020\nmouse_speed = 80\n");
    folder.Write("Game-Settings/Tank Duel (AGA).local", "zoom = 3\n");
    folder.Write("UserData/Launch/Zorbo_Quest_II.fs-uae", "an earlier start");

    const QStringList lines
        = StartLines(kTankText, "Pad A", "1", "mouse", 2, 0, true, {"netplay_port = " + FSUAE::HostPort()});
    const QString file = FSUAE::WriteConfig("Tank Duel (AGA)", kTankText, lines, true);
    // Online starts get the prefix np_. Spaces become underscores but the brackets stay, unlike in
    // the name of the .ini file above.
    EXPECT_EQ(file, folder.LaunchFolder() + "/np_Tank_Duel_(AGA).fs-uae");
    ExpectFile(file, Expected(kTankHost));
    // The file of the earlier start is gone: writing a configuration clears the others out of the
    // launch folder, so nothing that has to last may be kept there.
    EXPECT_EQ(QDir(folder.LaunchFolder()).entryList(QDir::Files), QStringList({"np_Tank_Duel_(AGA).fs-uae"}));
}

TEST_F(ConfigGolden, JoiningWithAPadKeyboardVersion)
{
    Store("keep_aspect", "0");
    // Nested as controller, version, key and button. The controller is passed below as its name
    // and version with a middle dot between them; the port line gets the name alone, and the
    // version picks the keys.
    Store("pad_keys", R"({"Gamepad": {"Left hand": {"space": "fire_button", "lalt": "cd32_blue"}}})");
    // The quit shortcut is not in this list, so its default line is the only one left in the
    // expected file.
    for (const char* id : {"whdquit", "fullscreen", "zoom", "border", "stretch", "screenshot", "voldown",
             "volup", "mute", "floppymute", "alttab", "tab", "backquote", "warp", "pause", "grab", "fullkb",
             "up", "down", "left", "right"})
        Store(QByteArray("shortcut_").append(id).constData(), "0||");
    folder.Write("UserData/custom-settings.local", "fullscreen = 1\n");

    const QString file = FSUAE::WriteConfig("Grid", kGridText,
        StartLines(kGridText, QStringLiteral("Gamepad \u00B7 Left hand"), "2", "mouse", 4, 0, true), true);
    ExpectFile(file, Expected(kGridJoin));
}

TEST_F(ConfigGolden, HotSeatSharesTheFirstPlayersPort)
{
    // No width and height can be read from this value; the expected file has 640 by 480.
    Store("window_size", "custom");
    // Zoom is missing from this list on purpose of the expected text, where alt_z is the one
    // shortcut left. A bare "0" switches off just as "0||" and "0|x|y" do in the other tests.
    for (const char* id :
        {"whdquit", "fullscreen", "border", "stretch", "screenshot", "voldown", "volup", "mute", "floppymute",
            "alttab", "tab", "backquote", "warp", "pause", "grab", "fullkb", "up", "down", "left", "right"})
        Store(QByteArray("shortcut_").append(id).constData(), "0");

    // Player 2 with a hot seat of 2 still gets port 0, the port of the first player.
    const QString file = FSUAE::WriteConfig(
        "Duel", kDuelText, StartLines(kDuelText, "Pad B", "2", "USB Mouse", 2, 2, true), true);
    ExpectFile(file, Expected(kDuelHotseat));
}

TEST_F(ConfigGolden, PerGameSettingsAlone)
{
    Store("scanlines", "1");
    Store("theme", "Wood");
    Store("bezel", "1");
    Store("texture_filter", "nearest");
    Store("pad_keys", R"({"Stick": {"Arcade": {"kp0": "cd32_red"}}})");
    for (const char* id : {"whdquit", "fullscreen", "zoom", "border", "stretch", "screenshot", "voldown",
             "volup", "mute", "floppymute", "alttab", "tab", "backquote", "warp", "pause", "grab", "fullkb",
             "up", "down", "left", "right"})
        Store(QByteArray("shortcut_").append(id).constData(), "0|x|y");
    // Spaces around a setting are trimmed, and a line that starts with a semicolon is dropped like
    // one with a number sign.
    folder.Write("UserData/custom-settings.txt", "  floppy_drive_volume = 0  \n; off\n");
    folder.Write("UserData/custom-settings.local", "fullscreen = 0\n");
    folder.Write("UserData/custom-settings.netplay", "volume = 1\n");
    // The four files test how a game's name is matched. The .ini is found without the punctuation,
    // and the .local with underscores for spaces. The .loc ending is not read, nor is .netplay
    // when playing alone. The zoom values 2, 4 and 5 differ so that the result shows which file
    // was used.
    folder.Write("Game-Settings/Mia Leos Run.ini", "cpu = 68020\n");
    folder.Write("Game-Settings/Mia_&_Leo's_Run!.local", "zoom = 2\n");
    folder.Write("Game-Settings/Mia & Leo's Run!.loc", "zoom = 4\n");
    folder.Write("Game-Settings/Mia & Leo's Run!.netplay", "zoom = 5\n");

    const QString file = FSUAE::WriteConfig("Mia & Leo's Run!", kMiaText,
        StartLines(kMiaText, QStringLiteral("Stick \u00B7 Arcade"), "1", "mouse", 0, 0, false), false);
    // Only the spaces are replaced; the ampersand, the apostrophe and the exclamation mark stay in
    // the file's name.
    EXPECT_EQ(file, folder.LaunchFolder() + "/Mia_&_Leo's_Run!.fs-uae");
    ExpectFile(file, Expected(kMiaAlone));
}

} // namespace
