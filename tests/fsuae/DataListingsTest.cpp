/*
 * Checks the lists and controller mapping lookups made from the folders of an FS-UAE installation.
 * The fixture gives each test a fresh folder tree, which the test fills with entries that should
 * and should not match before it asks for a list or a mapping. HasMapping depends on the form
 * MappingName gives a pad's name, so those name rules have a test of their own. The last test
 * removes the whole FS-UAE folder: the lists are then empty, but a pad counts as mapped.
 */
#include "fsuae/DataListings.h"
#include "core/Prefs.h"
#include "support/FsuaeFolder.h"

#include <QDir>
#include <QFile>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

class DataListings : public testing::Test {
protected:
    FsuaeFolder folder;
};

TEST_F(DataListings, ShadersAndThemes)
{
    folder.WriteFsuae("Data/Shaders/crt.shader", "x");
    folder.WriteFsuae("Data/Shaders/Scanlines.SHADER", "x");
    folder.WriteFsuae("Data/Shaders/readme.txt", "x");
    // A file that is nothing but the ending gives an empty name, the "" at the head of the
    // expected list.
    folder.WriteFsuae("Data/Shaders/.shader", "x");
    QDir().mkpath(folder.Fsuae("Data/Shaders/folder.shader"));
    QDir().mkpath(folder.Fsuae("Themes/Wood"));
    QDir().mkpath(folder.Fsuae("Themes/amber"));
    folder.WriteFsuae("Themes/notes.shader", "x");
    QFile::link(folder.Fsuae("Themes/Wood"), folder.Fsuae("Themes/Link"));
    struct Case {
        const char* folder;
        const char* ending;
        QStringList expected;
    };
    // Shaders is found under Data and Themes directly under the FS-UAE folder, in either case of
    // letters. With an ending, files are listed without it and folder.shader is left out for being
    // a folder; with no ending, folders are listed, a link to one included. The order ignores
    // case, so amber comes before Wood.
    const Case cases[] = {
        {"Shaders", ".shader", {"", "crt", "Scanlines"}},
        {"shaders", ".shader", {"", "crt", "Scanlines"}},
        {"Themes", "", {"amber", "Link", "Wood"}},
        {"Themes", ".shader", {"notes"}},
        {"Missing", "", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::SubFolderNames(c.folder, c.ending), c.expected) << c.folder << " " << c.ending;
}

TEST_F(DataListings, KeyboardLayouts)
{
    folder.WriteFsuae("Data/Devs/Keyboards/Zeta.ini", "x");
    folder.WriteFsuae("Data/Devs/Keyboards/arrows.INI", "x");
    folder.WriteFsuae("Data/Devs/Keyboards/.ini", "x");
    folder.WriteFsuae("Data/Devs/Keyboards/notes.txt", "x");
    QDir().mkpath(folder.Fsuae("Data/Devs/Keyboards/folder.ini"));
    EXPECT_EQ(FSUAE::KeyboardLayouts(), (QStringList{"", "arrows", "Zeta"}));

    QDir(folder.Fsuae("Data/Devs")).removeRecursively();
    EXPECT_EQ(FSUAE::KeyboardLayouts(), QStringList());
}

TEST_F(DataListings, MappingCheck)
{
    // A match is the pad's name, then nothing or the numbers and system name, then ".conf".
    // "Gamepad" fails because "usb" follows it, "Twin Pad" because its file is for Windows, and
    // "Folder Pad" because its entry is a folder.
    folder.WriteFsuae("Controllers/gamepad_usb_12_6_1_0_linux.conf", "x");
    folder.WriteFsuae("Controllers/arcade_stick.CONF", "x");
    folder.WriteFsuae("Controllers/wireless_controller_ps4_13_6_1_0_linux.conf", "x");
    folder.WriteFsuae("Controllers/twin_pad_10_4_1_0_windows.conf", "x");
    folder.WriteFsuae("Controllers/joy_con.txt", "x");
    folder.WriteFsuae("Controllers/_pad_8_2_0_0_linux.conf", "x");
    QDir().mkpath(folder.Fsuae("Controllers/folder_pad.conf"));
    struct Case {
        const char* pad;
        bool expected;
    };
    // The file names FS-UAE itself looks for: a name that only contains the pad's is not its mapping.
    const Case cases[] = {
        {"Pad #2", false},
        {"Gamepad", false},
        {"Gamepad USB", true},
        {"GamePad  USB #2", true},
        {"Arcade Stick", true},
        {"Arcade Stick #3", true},
        {"Wireless Controller - PS4", true},
        {"Twin Pad", false},
        {"Pad - USB", false},
        {"Joy Con", false},
        {"Folder Pad", false},
        {"???", true},
        {"(Pad)", true},
        {"(Gamepad USB)", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FSUAE::HasMapping(c.pad), c.expected) << c.pad;

    QDir(folder.Fsuae("Controllers")).removeRecursively();
    EXPECT_FALSE(FSUAE::HasMapping("Arcade Stick"));
    EXPECT_FALSE(FSUAE::HasMapping("???")) << "without the folder no pad is mapped";
}

TEST(DataListingsNames, MappingNamesFoldRunsAndStopAtTheNumber)
{
    // The name is cut at "#", put in lower case, and each run of other characters becomes one "_",
    // with a trailing run dropped. "Pad  (USB) #2" is cut to "Pad  (USB) " and ends as "pad_usb".
    EXPECT_EQ(FSUAE::MappingName("Wireless Controller - PS4"), "wireless_controller_ps4");
    EXPECT_EQ(FSUAE::MappingName("Pad  (USB) #2"), "pad_usb");
    EXPECT_EQ(FSUAE::MappingName("8BitDo SN30.Pro"), "8bitdo_sn30_pro");
    EXPECT_EQ(FSUAE::MappingName("#"), "");
    EXPECT_EQ(FSUAE::MappingName("(Pad)"), "_pad") << "a leading run is one \"_\"";
    EXPECT_EQ(FSUAE::MappingName("  -Pad 2-  "), "_pad_2");
}

TEST(DataListingsWithoutFsuae, NothingListedAndEveryPadCountsAsMapped)
{
    FsuaeFolder folder;
    // Losing the FS-UAE folder differs from losing Controllers alone: the missing Controllers
    // folder gives false, this gives true.
    QDir(folder.Fsuae()).removeRecursively();
    EXPECT_EQ(FSUAE::SubFolderNames("Themes", ""), QStringList());
    EXPECT_EQ(FSUAE::KeyboardLayouts(), QStringList());
    EXPECT_TRUE(FSUAE::HasMapping("Pad"));
}

} // namespace
