#include "fsuae/PadVersions.h"
#include "core/Prefs.h"
#include "fsuae/PadKeyTables.h"
#include "support/FsuaeFolder.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// The blank on both sides is part of the separator, so a controller name may itself contain the
// bare dot.
const QString kDot = QStringLiteral(" \u00B7 ");

// The fixture has the same name as the function FSUAE::PadVersions, so calls in the tests need the
// namespace in front.
class PadVersions : public testing::Test {
protected:
    // Writes the text unchecked, which lets the tests store broken JSON too.
    void Store(const char* json) const { Prefs::Write("pad_keys", QString::fromUtf8(json)); }
    FsuaeFolder folder;
};

TEST_F(PadVersions, SplittingAnEntry)
{
    struct Case {
        QString entry;
        QString base;
        QString version;
    };
    const Case cases[] = {
        {"Gamepad" + kDot + "Keyboard 2", "Gamepad", "Keyboard 2"},
        {"Gamepad", "Gamepad", ""},
        {"Gamepad #2" + kDot + "Left hand", "Gamepad #2", "Left hand"},
        {"Gamepad\u00B7Keyboard", "Gamepad\u00B7Keyboard", ""},
        {"Gamepad \u00B7Keyboard", "Gamepad \u00B7Keyboard", ""},
        {"Gamepad" + kDot + "A" + kDot + "B", "Gamepad", "A" + kDot + "B"},
        {"Gamepad" + kDot, "Gamepad", ""},
        {"", "", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FSUAE::PadBase(c.entry), c.base) << c.entry.toStdString();
        EXPECT_EQ(FSUAE::PadVersion(c.entry), c.version) << c.entry.toStdString();
    }
}

TEST_F(PadVersions, StoredVersions)
{
    // Before anything is stored the result is an empty object, not an error.
    EXPECT_TRUE(FSUAE::PadVersions().empty());
    EXPECT_TRUE(FSUAE::PadVersionNames("Gamepad").isEmpty());
    // The names come back sorted without regard to case, which puts "arcade" before "Keyboard".
    // Controller and version are also found in any case.
    Store(R"({"Gamepad": {"Keyboard 2": {"a": "up"}, "Keyboard": {"space": "fire_button"}, "arcade": {}}})");
    EXPECT_EQ(FSUAE::PadVersions().size(), 1u);
    EXPECT_EQ(FSUAE::PadVersionNames("Gamepad"), QStringList({"arcade", "Keyboard", "Keyboard 2"}));
    EXPECT_EQ(FSUAE::PadVersionNames("gamepad"), QStringList({"arcade", "Keyboard", "Keyboard 2"}));
    EXPECT_TRUE(FSUAE::PadVersionNames("Other").isEmpty());
    // The port number goes into the action: port 2 and the job "up" give action_joy_2_up.
    EXPECT_EQ(FSUAE::PadVersionLines(2, "Gamepad", "keyboard 2"),
        QStringList({"keyboard_key_a = action_joy_2_up"}));
    EXPECT_TRUE(FSUAE::PadVersionLines(1, "Gamepad", "Missing").isEmpty());
    EXPECT_TRUE(FSUAE::PadVersionLines(1, "Gamepad", "arcade").isEmpty());

    // Text that is not JSON, and JSON that is not an object, both read as no versions. Reading
    // must not write the empty result back, or a damaged setting would be lost for good.
    for (const char* bad : {"{not json", "[1, 2]", "\"text\"", ""}) {
        Store(bad);
        EXPECT_TRUE(FSUAE::PadVersions().is_object()) << bad;
        EXPECT_TRUE(FSUAE::PadVersions().empty()) << bad;
        EXPECT_TRUE(FSUAE::PadVersionNames("Gamepad").isEmpty()) << bad;
        EXPECT_EQ(Prefs::Read("pad_keys", "<unset>"), QString::fromUtf8(bad)) << "the stored text stays";
    }

    // The outer object is sound here but an inner level has the wrong type. That controller or
    // version counts as empty.
    Store(R"({"Gamepad": ["not", "an", "object"], "Pad": {"v": "not an object"}})");
    EXPECT_TRUE(FSUAE::PadVersionNames("Gamepad").isEmpty());
    EXPECT_TRUE(FSUAE::PadVersionLines(0, "Pad", "v").isEmpty());
}

TEST_F(PadVersions, OnlyKeysAndJobsOfTheTablesBecomeLines)
{
    // In the raw string \n reaches the JSON parser as an escape and becomes a real line break.
    // Copied into the configuration, such a key would add "quit = 1" as a setting of its own.
    Store(
        R"({"Pad": {"v": {"space": "fire_button", "f12\nquit = 1": "up", "zz": "up", "a": "2nd_button\nx = 1",
        "b": "jump", "c": 3, "KP_ENTER": "CD32_RED"}}})");
    // Two of the seven entries are left: the others have an unknown key, an unknown job or a
    // number for a job. Names are written in small letters, so KP_ENTER and CD32_RED match their
    // table rows.
    EXPECT_EQ(FSUAE::PadVersionLines(1, "Pad", "v"),
        QStringList({"keyboard_key_space = action_joy_1_fire_button",
            "keyboard_key_kp_enter = action_joy_1_cd32_red"}));
    EXPECT_EQ(FSUAE::PadKeyNames().size(), 132);
    EXPECT_EQ(FSUAE::PadJobIds().size(), 15);
    EXPECT_EQ(FSUAE::PadJobLabels().size(), 15);
}

TEST_F(PadVersions, NoKeyGetsTwoLines)
{
    // Both versions use the space bar, spelled differently. The port line that comes first keeps
    // it, here port 1, and the later version loses only that key. Both may use "up", since it is
    // another action on each port.
    Store(
        R"({"Pad": {"A": {"space": "fire_button", "x": "up"}}, "Stick": {"B": {"SPACE": "2nd_button", "y": "up"}}})");
    const QStringList lines{"joystick_port_1 = Pad" + kDot + "A", "joystick_port_0 = Stick" + kDot + "B"};
    EXPECT_EQ(FSUAE::ResolvePadVersions(lines),
        QStringList(
            {"joystick_port_1 = Pad", "joystick_port_0 = Stick", "# Pad: keyboard version \"A\" (Pelloquin)",
                "keyboard_key_space = action_joy_1_fire_button", "keyboard_key_x = action_joy_1_up",
                "# Stick: keyboard version \"B\" (Pelloquin)", "keyboard_key_y = action_joy_0_up"}));
    // The same keys that ResolvePadVersions gives lines to, in the same order, with the space bar
    // once.
    EXPECT_EQ(FSUAE::PadVersionKeys(lines), QStringList({"space", "x", "y"}));
    EXPECT_EQ(FSUAE::PadVersionKeys({"joystick_port_1 = Pad"}), QStringList());
}

TEST_F(PadVersions, ResolvingPortLines)
{
    Store(R"({"Gamepad": {"Keyboard": {"space": "fire_button", "lalt": "2nd_button"}},
              "Stick": {"Arcade": {"kp0": "cd32_red"}}})");
    struct Case {
        QStringList given;
        QStringList returned;
    };
    // A port line with a version is rewritten as "key = value" with its key's case kept, while
    // other lines stay exactly as they were, blanks included. Key lines follow at the end in the
    // order of the port lines. A version that is no longer stored still loses its suffix, because
    // the controller is known only by its bare name, and leaves just its heading. Keys such as
    // joystick_port_1_autofire and commented lines are not port lines.
    const Case cases[] = {
        {{"joystick_port_1 = Gamepad" + kDot + "Keyboard", "joystick_port_1_mode = joystick"},
            {"joystick_port_1 = Gamepad", "joystick_port_1_mode = joystick",
                "# Gamepad: keyboard version \"Keyboard\" (Pelloquin)",
                "keyboard_key_space = action_joy_1_fire_button",
                "keyboard_key_lalt = action_joy_1_2nd_button"}},
        {{"  JOYSTICK_PORT_0=Gamepad" + kDot + "Keyboard  ", "zoom=auto"},
            {"JOYSTICK_PORT_0 = Gamepad", "zoom=auto", "# Gamepad: keyboard version \"Keyboard\" (Pelloquin)",
                "keyboard_key_space = action_joy_0_fire_button",
                "keyboard_key_lalt = action_joy_0_2nd_button"}},
        {{"joystick_port_0 = Stick" + kDot + "Arcade", "joystick_port_1 = Gamepad" + kDot + "Keyboard",
             "joystick_port_2 = none"},
            {"joystick_port_0 = Stick", "joystick_port_1 = Gamepad", "joystick_port_2 = none",
                "# Stick: keyboard version \"Arcade\" (Pelloquin)",
                "keyboard_key_kp0 = action_joy_0_cd32_red",
                "# Gamepad: keyboard version \"Keyboard\" (Pelloquin)",
                "keyboard_key_space = action_joy_1_fire_button",
                "keyboard_key_lalt = action_joy_1_2nd_button"}},
        {{"joystick_port_1 = Gamepad" + kDot + "Deleted"},
            {"joystick_port_1 = Gamepad", "# Gamepad: keyboard version \"Deleted\" (Pelloquin)"}},
        {{"  joystick_port_1 =  Gamepad  ", "joystick_port_0_mode = x" + kDot + "y",
             "joystick_port_1_autofire = Gamepad" + kDot + "Keyboard",
             "# joystick_port_1 = Gamepad" + kDot + "Keyboard"},
            {"  joystick_port_1 =  Gamepad  ", "joystick_port_0_mode = x" + kDot + "y",
                "joystick_port_1_autofire = Gamepad" + kDot + "Keyboard",
                "# joystick_port_1 = Gamepad" + kDot + "Keyboard"}},
        {{}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ResolvePadVersions(c.given), c.returned) << c.given.join(" | ").toStdString();
}

} // namespace
