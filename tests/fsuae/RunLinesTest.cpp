/*
 * Checks the builders of single configuration lines that are added for a run: the screenshot
 * prefix, the titles, the floppy swap keys and the ports of an offline start. Names and titles are
 * free text, so characters that would break a line or a file name must be replaced before they are
 * used. Where there is nothing to set, the title builder returns an empty text and the swap key
 * builder an empty list.
 */
#include "fsuae/RunLines.h"

#include <gtest/gtest.h>

namespace run_lines_test {

TEST(RunLines, ScreenshotPrefix)
{
    struct Case {
        QString name;
        bool lower;
        const char* line;
    };
    // Each unsuitable character becomes one underscore, so "\r\n" gives two. A name of spaces
    // alone is empty after trimming and falls back to a fixed prefix, while "///" becomes "___"
    // and is kept.
    const Case cases[] = {
        {"A/B: C?", false, "screenshots_output_prefix=A_B_ C_"},
        {"Zorbo Quest", true, "screenshots_output_prefix=zorbo quest"},
        {"   ", false, "screenshots_output_prefix=Pelloquin"},
        {"///", false, "screenshots_output_prefix=___"},
        {"a\"b|c<d>e*f\\g", false, "screenshots_output_prefix=a_b_c_d_e_f_g"},
        {"Line\r\nBreak\tTab", false, "screenshots_output_prefix=Line__Break_Tab"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ScreenshotPrefixLine(c.name, c.lower), c.line) << qPrintable(c.name);
}

TEST(RunLines, TitleLines)
{
    // The four texts serve the modes game, twitch, tag and custom, in this order. The second is
    // empty, so the twitch mode has nothing to show.
    const FSUAE::TitleSources sources{"Zorbo Quest", "", "AB1", "  Mine  "};
    struct Case {
        const char* key;
        const char* mode;
        FSUAE::TitleSources sources;
        const char* line;
    };
    // An empty source or an unknown mode gives no line. Control characters become one space each,
    // so the text after "Evil\r\n" stays part of the title and cannot start a setting of its own.
    const Case cases[] = {
        {"title", "game", sources, "title=Zorbo Quest"},
        {"sub_title", "game", sources, "sub_title=Zorbo Quest"},
        {"title", "twitch", sources, ""},
        {"title", "twitch", {"x", "Streamer", "", ""}, "title=Streamer"},
        {"title", "tag", sources, "title=AB1"},
        {"title", "custom", sources, "title=Mine"},
        {"title", "custom", {"x", "", "", "   "}, ""},
        {"title", "", sources, ""},
        {"title", "other", sources, ""},
        {"title", "game", {"Evil\r\nshader = x\rfull\x0bscreen", "", "", ""},
            "title=Evil  shader = x full screen"},
        {"title", "custom", {"x", "", "", "a\nb"}, "title=a b"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::TitleLine(c.key, c.mode, c.sources), c.line) << c.key << " " << c.mode;
}

TEST(RunLines, FloppySwapKeys)
{
    // With fewer than two disks there is nothing to swap.
    EXPECT_TRUE(FSUAE::FloppySwapLines(0).isEmpty());
    EXPECT_TRUE(FSUAE::FloppySwapLines(1).isEmpty());
    // Keys count from 1 and disks from 0, so F2 inserts floppy 1.
    EXPECT_EQ(FSUAE::FloppySwapLines(2),
        (QStringList{"keyboard_key_ctrl_f1 = action_drive_0_insert_floppy_0",
            "keyboard_key_ctrl_f2 = action_drive_0_insert_floppy_1"}));
    // There are twelve function keys, so of 20 disks only the first 12 get one.
    const QStringList twenty = FSUAE::FloppySwapLines(20);
    ASSERT_EQ(twenty.size(), 12);
    EXPECT_EQ(twenty.last(), "keyboard_key_ctrl_f12 = action_drive_0_insert_floppy_11");
}

TEST(RunLines, OfflineStartLines)
{
    const QStringList noneButPort1{"joystick_port_0 = none", "joystick_port_1 = Pad",
        "joystick_port_2 = none", "joystick_port_3 = none", "joystick_port_4 = none",
        "joystick_port_5 = none", "joystick_port_6 = none", "joystick_port_7 = none"};
    struct Case {
        const char* what;
        QString text;
        bool autoswitch;
        QString controller;
        qint64 state;
        QStringList lines;
    };
    // The autoswitch line comes first, and is left out when the switch is off or the game's text
    // already sets it. The load_state line comes last, and only for a state other than 0. Without
    // a controller the keyboard takes port 1. A mouse on port 0 gives the two-line form, where
    // port 1 gets the controller unless the game sets that port to mouse or none.
    const Case cases[] = {
        {"a joystick game", "amiga_model = A500", true, "Pad", 0,
            QStringList{"joystick_port_0_autoswitch=1"} + noneButPort1},
        {"the game decides the switch", "joystick_port_0_autoswitch = 0", true, "Pad", 0, noneButPort1},
        {"the switch is off", "", false, "Pad", 3, noneButPort1 + QStringList{"load_state=3"}},
        {"no controller chosen", "", false, "", 0,
            QStringList{"joystick_port_0 = none", "joystick_port_1 = Keyboard", "joystick_port_2 = none",
                "joystick_port_3 = none", "joystick_port_4 = none", "joystick_port_5 = none",
                "joystick_port_6 = none", "joystick_port_7 = none"}},
        {"a mouse game", "joystick_port_0_mode = mouse\njoystick_port_1_autoswitch=1", false, "Pad", 0,
            {"joystick_port_0 = USB Mouse", "joystick_port_1 = Pad"}},
        {"a mouse game with two mice", "joystick_port_0_mode = mouse\njoystick_port_1_mode = mouse", false,
            "Pad", 0, {"joystick_port_0 = USB Mouse", "joystick_port_1 = none"}},
        {"a mouse game with port 1 off", "joystick_port_0_mode = mouse\njoystick_port_1_mode = none", false,
            "Pad", 0, {"joystick_port_0 = USB Mouse", "joystick_port_1 = none"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::OfflineStartLines(c.text, c.autoswitch, c.controller, "USB Mouse", c.state), c.lines)
            << c.what;
}

} // namespace run_lines_test
