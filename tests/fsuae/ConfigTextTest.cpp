/*
 * Checks how settings are read out of configuration text held in memory, with no file or folder
 * involved. Each test walks a table whose rows pair a text with the expected answer. ConfigHas,
 * ConfigHasKey, PortOff and FloppyCount look at active lines and pass over commented ones, while
 * HotseatOf and PlayerFileOf read their keys from # lines only. HotseatShared draws on both kinds
 * of line and on two numbers from its caller.
 */
#include "fsuae/ConfigText.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

QString Q(const char* text)
{
    return QString::fromUtf8(text);
}

// A line splits at its first =, so "a = b = c" gives key a and value "b = c". Both sides are
// trimmed and compared without regard to case. A # after the value belongs to the value, an empty
// key never matches, and CR, LF and CR LF each end a line.
TEST(ConfigText, ConfigHasReadsLinesByTheOneRule)
{
    struct Case {
        const char* text;
        const char* key;
        const char* value;
        bool expected;
    };
    const Case cases[] = {
        {"joystick_port_0_mode=mouse", "JOYSTICK_PORT_0_MODE", "Mouse", true},
        {"  joystick_port_0_mode  =  mouse  ", "joystick_port_0_mode", "mouse", true},
        {"joystick_port_0_mode = mouse # remark", "joystick_port_0_mode", "mouse", false},
        {"joystick_port_0_mode = mouse # remark", "joystick_port_0_mode", "mouse # remark", true},
        {"#joystick_port_0_mode = mouse", "joystick_port_0_mode", "mouse", false},
        {"  # joystick_port_0_mode = mouse", "joystick_port_0_mode", "mouse", false},
        {";joystick_port_0_mode = mouse", "joystick_port_0_mode", "mouse", false},
        {"= mouse", "", "mouse", false},
        {"shader =", "shader", "", true},
        {"shader", "shader", "", false},
        {"a = b = c", "a", "b = c", true},
        {"x = 1\ra = 2\nb = 3", "a", "2", true},
        {"x = 1\r\n\r\nb = 3", "b", "3", true},
        {"", "", "", false},
        {"unsafe_save_states = 0", "unsafe_save_states", "1", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ConfigHas(Q(c.text), Q(c.key), Q(c.value)), c.expected)
            << c.text << " / " << c.key << " / " << c.value;
}

// An empty value still counts as having the key, but the whole key must match: shaderx is not
// shader. In the row with lone CRs the comment ends at its CR, so the third line is found.
TEST(ConfigText, ConfigHasKeyPassesOverCommentsOfBothKinds)
{
    struct Case {
        const char* text;
        const char* key;
        bool expected;
    };
    const Case cases[] = {
        {"shader =", "shader", true},
        {"SHADER = crt", "shader", true},
        {"# shader = crt", "shader", false},
        {"; shader = crt", "shader", false},
        {"=shader", "shader", false},
        {"shaderx = 1", "shader", false},
        {"zoom = 1\r# shader = x\rshader=x", "shader", true},
        {"", "shader", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::ConfigHasKey(Q(c.text), Q(c.key)), c.expected) << c.text << " / " << c.key;
}

// The port number becomes part of the key looked up, and none or nothing in any case means off. A
// text without that mode line leaves the port on, and a later none counts even after an earlier
// joystick.
TEST(ConfigText, PortOffLooksAtTheModeKeyOnly)
{
    struct Case {
        const char* text;
        qint64 port;
        bool expected;
    };
    const Case cases[] = {
        {"joystick_port_1_mode = none", 1, true},
        {"joystick_port_1_mode = NOTHING", 1, true},
        {"joystick_port_1_mode = joystick\njoystick_port_1_mode = none", 1, true},
        {"joystick_port_1 = nothing", 1, false},
        {"joystick_port_1 = none", 1, false},
        {"#joystick_port_1_mode = none", 1, false},
        {";joystick_port_1_mode = none", 1, false},
        {"joystick_port_1_mode = none", 0, false},
        {"joystick_port_12_mode = none", 12, true},
        {"joystick_port_0_mode = mouse", 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::PortOff(Q(c.text), c.port), c.expected) << c.text << " / " << c.port;
}

// The first # line with the key and an = decides, even when its value is no number: x followed by
// 3 gives 0. A line lacking the = is passed over, and 2.9 is cut to 2.
TEST(ConfigText, CommentKeys)
{
    struct Case {
        const char* text;
        qint64 hotseat;
        const char* playerFile;
    };
    const Case cases[] = {
        {"#hotseat=4", 4, ""},
        {"# HOTSEAT = 4", 4, ""},
        {"#hotseats = 3", 3, ""},
        {"# hotseat 4\n#hotseat = 2", 2, ""},
        {"hotseat = 4", 0, ""},
        {"##hotseat = 4", 0, ""},
        {"#hotseat = x\n#hotseat = 3", 0, ""},
        {"#hotseat = 2.9", 2, ""},
        {"#playerfile = Team, extra\r#hotseat=5", 5, "Team, extra"},
        {"#playerfile =", 0, ""},
        {"playerfile = plain", 0, ""},
        {"#  PlayerFile =  names.txt  ", 0, "names.txt"},
        {"", 0, ""},
    };
    for (const Case& c : cases) {
        // Both functions run on every row, so a row for one key also shows that the other stays at
        // 0 or empty.
        EXPECT_EQ(FSUAE::HotseatOf(Q(c.text)), c.hotseat) << c.text;
        EXPECT_EQ(FSUAE::PlayerFileOf(Q(c.text)), Q(c.playerFile)) << c.text;
    }
}

// A hotseat argument of 0 lets the text's #hotseat line supply the number. Fewer than two players
// never share. More players than playersMax always do, as with 2 against 1; otherwise sharing
// needs the mouse in port 0 and port 1 off.
TEST(ConfigText, HotseatShared)
{
    const char* const mousePortOff = "joystick_port_0_mode = mouse\njoystick_port_1_mode = none";
    struct Case {
        const char* text;
        qint64 playersMax;
        qint64 hotseat;
        bool expected;
    };
    const Case cases[] = {
        {"", 0, 0, false},
        {"", 1, 1, false},
        {mousePortOff, 2, 1, false},
        {"", 1, 2, true},
        {"", 0, 2, true},
        {"#hotseat = 2", 1, 0, true},
        {"#hotseat = 2", 2, 0, false},
        {"", 2, 2, false},
        {"joystick_port_0_mode = mouse", 2, 2, false},
        {mousePortOff, 2, 2, true},
        {"#hotseat=4\njoystick_port_0_mode = mouse\njoystick_port_1_mode = nothing", 4, 0, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::HotseatShared(Q(c.text), c.playersMax, c.hotseat), c.expected)
            << c.text << " / " << c.playersMax << " / " << c.hotseat;
}

// Gaps count too: images 0 and 3 give 4. An image with an empty value is ignored, an index that is
// no number counts as 0 and so gives 1, and floppy_drive keys play no part.
TEST(ConfigText, FloppyCountIsTheHighestFilledIndexPlusOne)
{
    struct Case {
        const char* text;
        qint64 expected;
    };
    const Case cases[] = {
        {"", 0},
        {"floppy_image_0 = a.adf\nfloppy_image_1 =", 1},
        {"floppy_image_0 = a.adf\nfloppy_image_3 = d.adf", 4},
        {"FLOPPY_IMAGE_2 = c.adf", 3},
        {"floppy_image_1 = b.adf", 2},
        {"floppy_image_x = b.adf", 1},
        {"floppy_drive_0 = a.adf\nfloppy_drive_1 = b.adf", 0},
        {"# floppy_image_5 = f.adf", 0},
        {"floppy_image_4 f.adf", 0},
        {"floppy_image_0 = a.adf\rfloppy_image_1 = b.adf\rfloppy_image_2 = c.adf", 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::FloppyCount(Q(c.text)), c.expected) << c.text;
}

} // namespace
