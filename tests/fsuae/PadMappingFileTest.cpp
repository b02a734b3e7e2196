/*
 * Follows a controller from the helper's text output to its mapping file and back.
 * ControllerFacts, ReadStateLine and LineCutter turn that output into names, counts and input
 * states; PadBaseName, MappingFileName and GuidFileName derive names from them. MappingText lays
 * out a PadMapping as text, WriteMappingFile puts it on disk, and ReadMappingText and MappingGuid
 * take it apart again. Failure is reported by value: an empty string from WriteMappingFile means
 * success, while one from GuidFileName means that there is no usable name.
 */
#include "fsuae/PadMappingFile.h"
#include "fsuae/DeviceHelper.h"
#include "fsuae/HelperState.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolder.h"

#include <QDir>
#include <QFile>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace pad_mapping_file_test {

using namespace FSUAE;

TEST(ControllerFacts, FactsFollowTheirControllerThroughTheSort)
{
    // A "J:" line opens a controller and the facts lines after it belong to that one until the
    // next "J:". A value that is no number, or is absent, counts as 0, and 2.9 is cut to 2.
    const QList<PadFacts> pads
        = ControllerFacts("Buttons: 99\n" // before any controller: not read
                          "J: Zed\r\n"
                          "Buttons: 12 Hats: 1 Axes: 6 Balls: 0 GUID: ABCD\r\n"
                          "j: Pad\n"
                          "GUID: 11 Buttons: 3\n" // not a facts line: it does not begin so
                          "buttons: x Axes: 2.9 GUID: 0a junk Hats:\n"
                          "Buttons: 4\n" // a second facts line replaces what it names
                          "J: pad\n"
                          "Buttons: 7  Axes: 1\n"); // two blanks: an empty word between
    ASSERT_EQ(pads.size(), 3);
    // The order ignores case, otherwise "pad #2" would come after "Zed". The second "pad" gets its
    // number although it is spelled differently from "Pad", and it keeps its own spelling. Pad
    // ends with 4 buttons from its second facts line but keeps the guid and axes of the first.
    const struct {
        const char* name;
        const char* guid;
        qint64 buttons, hats, axes, balls;
    } expected[] = {{"Pad", "0a", 4, 0, 2, 0}, {"pad #2", "", 7, 0, 1, 0}, {"Zed", "abcd", 12, 1, 6, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pads[i].name, expected[i].name);
        EXPECT_EQ(pads[i].guid, expected[i].guid) << i;
        EXPECT_EQ(pads[i].buttons, expected[i].buttons) << i;
        EXPECT_EQ(pads[i].hats, expected[i].hats) << i;
        EXPECT_EQ(pads[i].axes, expected[i].axes) << i;
        EXPECT_EQ(pads[i].balls, expected[i].balls) << i;
    }
    // Equal names are numbered from the second one on, so that each controller can be told apart.
    EXPECT_EQ(ControllerNames("J: A\nJ: A\nJ: A\n"), QStringList({"A", "A #2", "A #3"}));
}

TEST(HelperState, StateLines)
{
    using K = StateLine::Kind;
    // The kind is found regardless of case and may follow a device path. Numbers are cut towards
    // zero (12.7 gives 12, -3.9 gives -3), a word that is no number gives 0 to keep later values
    // in their places, and repeated blanks add no value. A kind without values is ignored.
    const struct {
        const char* line;
        K kind;
        QList<qint64> values;
        bool noDevice;
    } cases[] = {
        {"buttons 0 1 0", K::Buttons, {0, 1, 0}, false},
        {"BUTTONS 1", K::Buttons, {1}, false},
        {"/dev/input/js0 hats 0 4", K::Hats, {0, 4}, false},
        {"axes  -32768  12.7 -3.9 x", K::Axes, {-32768, 12, -3, 0}, false},
        {"buttons", K::Ignored, {}, false},
        {"nothing here", K::Ignored, {}, false},
        {"# No devices matched \"Pad\"", K::Comment, {}, true},
        {"# no DEVICES matched", K::Comment, {}, true},
        {"# hello", K::Comment, {}, false},
    };
    for (const auto& c : cases) {
        const StateLine read = ReadStateLine(QString::fromUtf8(c.line));
        EXPECT_EQ(read.kind, c.kind) << c.line;
        EXPECT_EQ(read.values, c.values) << c.line;
        EXPECT_EQ(read.noDevice, c.noDevice) << c.line;
    }
}

TEST(HelperState, OnlyWholeLinesComeOut)
{
    // Output arrives in pieces that can end anywhere. "hats" has no line end yet, so it is held
    // back and comes out as "hats 0" with the next piece. An empty line is a line too and comes
    // out empty.
    LineCutter cutter;
    EXPECT_EQ(cutter.Add("buttons 0 1\r\nhats"), QStringList({"buttons 0 1"}));
    EXPECT_EQ(cutter.Add(" 0\naxes 1\n\n"), QStringList({"hats 0", "axes 1", ""}));
    // One byte over the limit without a line end. The cutter has to remember that it is skipping,
    // or the "yy" that follows would come out as a line of its own.
    EXPECT_EQ(cutter.Add(QByteArray(LineCutter::kMaxLine + 1, 'x')), QStringList());
    EXPECT_EQ(cutter.Add("yy\nbuttons 1\n"), QStringList({"buttons 1"})) << "the long line is dropped whole";
}

TEST(PadMappingFile, Names)
{
    // The number that tells equal controllers apart is taken off only when it is digits after " #"
    // and a name stands before it. " #2" would otherwise become an empty name.
    const char* const bases[][2] = {
        {"Xbox 360 Controller #2", "Xbox 360 Controller"},
        {"Pad #A", "Pad #A"},
        {" #2", " #2"},
        {"Pad", "Pad"},
    };
    for (const auto& b : bases)
        EXPECT_EQ(PadBaseName(QString::fromUtf8(b[0])), b[1]) << b[0];
    EXPECT_EQ(MappingFileName("Xbox 360 Controller", 11, 6, 1, 0), "xbox_360_controller_11_6_1_0_linux.conf");
    EXPECT_EQ(MappingFileName("Keyboard", 0, 0, 0, 0), "keyboard_0_0_0_0_linux.conf");
    // A run of other characters becomes one underscore, and it merges with the one before the
    // first count: "(Pad)" gives "_pad_8", not "_pad__8".
    EXPECT_EQ(MappingFileName("!!", 8, 2, 0, 0), "_8_2_0_0_linux.conf");
    EXPECT_EQ(MappingFileName("(Pad)", 8, 2, 0, 0), "_pad_8_2_0_0_linux.conf");
    EXPECT_EQ(GuidFileName("030000005e0400008e02000014010000"),
        "030000005e0400008e02000014010000.fs-uae-controller");
    // A guid that is empty or holds anything but hex digits gives no file name, so a dot or slash
    // in it can't become part of a path.
    for (const char* unsafe : {"", "../x", "ab/cd", "..", "abc.def", "abcg"})
        EXPECT_EQ(GuidFileName(QString::fromUtf8(unsafe)), "") << unsafe;
}

// The shared mapping of the text tests. It has a guid and an author but no key, so a test can
// clear or set those and compare the difference.
PadMapping Sample()
{
    PadMapping m;
    m.name = "Xbox 360 Controller";
    m.guid = "0300abcd";
    m.buttons = 12;
    m.hats = 1;
    m.axes = 6;
    m.author = "Ann";
    m.picture = "Xbox";
    m.date = QDate(2026, 3, 4);
    // Deliberately out of order, to show that MappingText sorts the lines itself.
    m.lines = {{"button_2", "west_button"}, {"button_10", "start_button"}, {"hat_0_up", "dpad_up"},
        {"button_1", "east_button"}, {"axis_0_neg", "lstick_left"}};
    m.buttonTwo = "east_button";
    return m;
}

TEST(PadMappingFile, ExactText)
{
    const QByteArray head
        = "# Made with Pelloquin 1.0.2 build 339 (controller mapping format 1), 2026-03-04\r\n"
          "# By: Ann  -  Linux  -  picture: Xbox\r\n"
          "\r\n"
          "[fs-uae-controller]\r\n"
          "name = Xbox 360 Controller\r\n"
          "platform = linux\r\n"
          "\r\n"
          "[device]\r\n"
          "type = gamepad\r\n"
          "\r\n"
          "[sdl]\r\n";
    // The mapping lines are sorted as text, not by number, which puts button_10 before button_2.
    // Kept apart from the head because the guid line goes between the two.
    const QByteArray counts = "buttons = 12\r\n"
                              "hats = 1\r\n"
                              "axes = 6\r\n"
                              "balls = 0\r\n"
                              "\r\n"
                              "[default]\r\n"
                              "include = universal_gamepad\r\n"
                              "axis_0_neg = lstick_left\r\n"
                              "button_1 = east_button\r\n"
                              "button_10 = start_button\r\n"
                              "button_2 = west_button\r\n"
                              "hat_0_up = dpad_up\r\n";
    PadMapping m = Sample();
    // No key is set, so buttonTwo leaves no trace in this text.
    EXPECT_EQ(MappingText(m), head + "guid = 0300abcd\r\n" + counts);
    // Without a guid its whole line goes, while an absent author leaves a "?" in its place. The
    // key adds a block at the end, and its line maps to buttonTwo.
    m.guid.clear();
    m.author.clear();
    m.key = "space";
    QByteArray noGuid = head + counts
        + "\r\n"
          "# Button 2 from the keyboard: while this controller is in a port, this key works as its\r\n"
          "# button 2 and can't be used as a normal key (in the game or for typing)\r\n"
          "key_space = east_button\r\n";
    noGuid.replace("By: Ann", "By: ?");
    EXPECT_EQ(MappingText(m), noGuid);
}

TEST(PadMappingFile, TheAuthorIsTheNameTagAndTheTwitchLogin)
{
    // The separator appears only when both parts are there, so neither half alone leaves a stray
    // slash.
    EXPECT_EQ(FSUAE::MappingAuthor("Ann", ""), "Ann");
    EXPECT_EQ(FSUAE::MappingAuthor("Ann", "ann_tv"), "Ann / ann_tv");
    EXPECT_EQ(FSUAE::MappingAuthor("", "ann_tv"), "ann_tv");
    EXPECT_EQ(FSUAE::MappingAuthor("", ""), "");
}

TEST(PadMappingFile, ReadingBackIsTolerant)
{
    // ReadMappingText answers with one input for each of these, in this order, and an empty string
    // where no line names the target.
    const QStringList targets = {"dpad_up", "south_button", "west_button", "east_button"};
    const ReadMapping read = ReadMappingText("# header\r"
                                             "BUTTON_3 = South_Button\n"
                                             "=x\n"
                                             "# button_4 = dpad_up\n"
                                             "buttons = 12\n"
                                             "hat_0_up=dpad_up\r\n"
                                             "button_9 = nowhere\n"
                                             "button_5 = dpad_up\n" // a later line wins
                                             "key_tab = north_button\n"
                                             "key_TAB = 2\n",
        targets);
    // button_5 replaces hat_0_up for dpad_up, and BUTTON_3 is found although a lone carriage
    // return ends the line before it. West and east stay empty: the commented line, "=x" and the
    // unknown target count for nothing.
    EXPECT_EQ(read.maps, QStringList({"button_5", "button_3", "", ""}));
    EXPECT_EQ(read.key, "tab");
    EXPECT_TRUE(read.taken);
    // A key that stands for west_button does not set the flag.
    EXPECT_FALSE(ReadMappingText("buttons = 3\nkey_a = west_button\n", targets).taken);
    EXPECT_EQ(ReadMappingText("key_a = east_button\n", targets).key, "a");

    const QString written = QString::fromUtf8(MappingText(Sample()));
    EXPECT_EQ(MappingGuid(written), "0300abcd");
    // Reading back what was written gives the same pairs, whatever order the targets are asked in
    // and however the file was sorted.
    const ReadMapping again = ReadMappingText(written, {"west_button", "start_button", "lstick_left"});
    EXPECT_EQ(again.maps, QStringList({"button_2", "button_10", "axis_0_neg"}));
}

TEST(PadMappingFile, WritingReplacesTheWholeFileOrSaysWhy)
{
    ProgramFolder folder;
    const QString file = folder.File("mapping.conf");
    // The old text is longer than the new one, so a write that failed to cut the file would leave
    // its tail behind.
    folder.Write("mapping.conf", "an older and much longer text than the new one");
    EXPECT_EQ(WriteMappingFile(file, "new"), "");
    QFile read(file);
    ASSERT_TRUE(read.open(QIODevice::ReadOnly));
    EXPECT_EQ(read.readAll(), "new");
    // The folder does not exist and is not created; the caller gets a message instead.
    EXPECT_NE(WriteMappingFile(folder.File("missing/mapping.conf"), "new"), "");
}

TEST(PadMappingFile, AFullDiskLeavesTheOldFileWholeAndSaysSo)
{
    ProgramFolder folder;
    const QString file = folder.File("mapping.conf");
    folder.Write("mapping.conf", "the old mapping");
    QString said;
    {
        // Within these braces a file can't grow past 16 bytes, so 4096 bytes fail partway as on a
        // full disk. The limit ends with the block, before the results are checked.
        const FileSizeLimitScope fullDisk(16);
        said = WriteMappingFile(file, QByteArray(4096, 'x'));
    }
    EXPECT_NE(said, "");
    EXPECT_EQ(folder.Read("mapping.conf"), "the old mapping");
    // A failed write leaves no half-written helper file beside the old mapping.
    EXPECT_EQ(QDir(folder.Path()).entryList(QDir::Files), QStringList{"mapping.conf"});
}

} // namespace pad_mapping_file_test
