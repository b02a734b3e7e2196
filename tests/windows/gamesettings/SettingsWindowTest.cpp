/*
 * Checks what the settings window shows, asks and writes, using real files in the fixture's
 * folder. A test puts files in place, opens the window for a game or, with an empty name, for
 * every game, works it through the driver, and compares the desk's records, the rows and the bytes
 * on disk. A game's configuration arrives after the window opens, so the tests that need it wait
 * with QTRY before they go on. Write faults are set through LocalDB for the whole process, not for
 * one window, so a test that sets one takes it out again.
 */
#include "SettingsWindowDriver.h"

#include "appearance/AmigaCheck.h"

#include "core/LocalDB.h"
#include "fsuae/GameSettingsFiles.h"

#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/StandIn.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>

namespace {

using namespace GameSettings;
using Rows = QList<Row>;

class SettingsWindow : public testing::Test {
protected:
    QString Own(const QString& name) const { return folder.File("Game-Settings/" + name); }
    // A file that can't be read gives "(none)", so a comparison fails with a readable text.
    QByteArray Bytes(const QString& file) const { return Snapshot(file).value_or("(none)"); }

    // Made anew for each test, and outlives the drivers, which are locals of the test's body.
    FsuaeFolder folder;
};

TEST_F(SettingsWindow, OpensOnTheCommonPageWithItsFileAndTexts)
{
    SettingsDriver every;
    every.Open(QString());
    EXPECT_EQ(every.window.windowTitle(), "Custom settings: every game");
    EXPECT_EQ(every.window.CurrentPage(), Page::Common);
    EXPECT_EQ(every.window.findChild<QLabel*>("FileLabel")->text(),
        "UserData/custom-settings.txt  \u00B7  used alone and online");
    EXPECT_TRUE(
        every.window.findChild<QLabel*>("Intro")->text().startsWith("For every game, alone and online"));
    // The pad picture exists from the start and is only hidden, so Canvas() finds it on the other
    // pages too.
    EXPECT_FALSE(every.Canvas()->isVisible());
    // Counts every entry the box holds. The page for playing alone offers more, 41 further down,
    // so a setting added to either menu changes its number here.
    EXPECT_EQ(every.window.findChild<QComboBox*>("AddPop")->count(), 22);

    SettingsDriver one;
    one.Open("Quest");
    EXPECT_EQ(one.window.windowTitle(), "My own settings: Shown Quest");
    one.Press("Settings for playing alone");
    EXPECT_EQ(one.window.findChild<QLabel*>("FileLabel")->text(),
        "Game-Settings/Quest.local  \u00B7  only when playing alone");
    EXPECT_EQ(one.window.findChild<QLabel*>("Intro")->text(),
        "Any FS-UAE setting, used only when you play this game alone (never online). Pick one below or type "
        "a "
        "line; double-click a value to change it.");
    EXPECT_EQ(one.window.findChild<QComboBox*>("AddPop")->count(), 41);
    one.Press("Controller buttons");
    EXPECT_TRUE(one.Canvas()->isVisible());
    EXPECT_EQ(one.window.findChild<QComboBox*>("PlayerPop")->currentText(), "Player 1 (port 1)");
}

// Follows rows through typing, changing pages and saving. The common rows wait in the window until
// Save, while a changed list page has to be saved or dropped before it is left.
TEST_F(SettingsWindow, RowsAreAddedCheckedSavedAndKeptAcrossPages)
{
    SettingsDriver one;
    one.Open("Quest");
    one.Type("Zoom = Full");
    // The same key in other capitals replaces the row instead of adding one: "Zoom = Full" and
    // then "zoom = auto" leave the single row zoom, auto.
    one.Type("zoom = auto");
    // Refused on the common page, whose settings are used online too: one message is told and no
    // row is added.
    one.Type("cpu = 68000");
    EXPECT_EQ(one.desk->told.size(), 1);
    EXPECT_TRUE(one.desk->told.value(0).startsWith("cpu can make an online game go out of sync"));
    EXPECT_EQ(one.Rows(), (Rows{{"zoom", "auto"}}));
    EXPECT_TRUE(one.window.IniDirty());

    // The common rows stay while other pages are shown, and leaving never asks.
    one.Press("Controller buttons");
    one.Press("Settings for playing alone");
    // The line refused on the common page is taken here, which is what gives the page a change to
    // ask about. No answer is queued, so the question gets "Don't save".
    one.Type("cpu = 68000");
    one.Press("Common settings");
    EXPECT_EQ(one.desk->asked, QStringList({"Save the changes on this page first?"}));
    EXPECT_EQ(one.Rows(), (Rows{{"zoom", "auto"}}));
    EXPECT_FALSE(QFileInfo::exists(Own("Quest.local"))) << "\"Don't save\" dropped the alone rows";

    one.Press("Save");
    // Compares the whole file, so the heading lines, the blank line and the \r\n line ends all
    // count. A change to the heading's words must be made here too.
    EXPECT_EQ(Bytes(Own("Quest.ini")),
        "#! Your own settings for Quest: used alone and online.\r\n#! (Pelloquin: right-click the game > My "
        "own "
        "settings for this game...)\r\n\r\n#! Common settings\r\nzoom = auto\r\n");
    EXPECT_EQ(one.window.findChild<QLabel*>("FileLabel")->text(),
        "Saved: Quest.ini  \u00B7  used the next time a game starts");
    EXPECT_FALSE(one.window.IniDirty());
}

// The file holds three settings but the message names two, as zoom is not among the unsafe ones.
// It is one message for the page, not one for each key, and all three rows are still loaded.
TEST_F(SettingsWindow, OnlineFilesNameTheirUnsafeKeysOnce)
{
    folder.Write("UserData/custom-settings.netplay", "cpu = 68000\r\nzoom = 2\r\nfloppy_drive_speed = 0\r\n");
    SettingsDriver every;
    every.Open(QString());
    every.Press("Settings for playing online");
    EXPECT_EQ(every.desk->told, QStringList({UnsafeMessage({"cpu", "floppy_drive_speed"})}));
    EXPECT_EQ(every.Rows().size(), 3);
}

// A settings file far larger than one can be is not read: each page whose file it is names it.
TEST_F(SettingsWindow, AHugeSettingsFileIsNamedAndNotRead)
{
    for (const char* name : {"Quest.ini", "Quest.local"}) {
        folder.Write("Game-Settings/" + QString::fromLatin1(name), "zoom = auto\r\n");
        QFile huge(Own(QString::fromLatin1(name)));
        // ReadWrite keeps the valid line already in the file, so the empty rows below show that
        // the size alone stops the reading. Resizing reaches 299 MB without building the content
        // in memory. The file is closed at the end of each turn, before the window opens it.
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(299LL * 1024 * 1024));
    }
    SettingsDriver one;
    one.Open("Quest");
    EXPECT_EQ(one.Rows(), Rows());
    one.Press("Settings for playing alone");
    EXPECT_EQ(one.Rows(), Rows());
    EXPECT_EQ(one.desk->told,
        QStringList({"Quest.ini was not read: it is larger than 1 MB",
            "Quest.local was not read: it is larger than 1 MB"}));
}

// A settings file that could not be read is never written over as if it were empty: a save says why
// and keeps the changes in the window; with nothing changed the pages can be left and the window
// closed, and the file stays.
TEST_F(SettingsWindow, AFileThatCannotBeReadIsNotWrittenOver)
{
    // Just over the limit: the filling alone is as long as the limit, and the first line adds 13
    // bytes. That line is a valid setting, so an empty list can't be put down to bad content.
    const QByteArray persons = "zoom = auto\r\n" + QByteArray(LocalDB::kSmallFileMost, ';');
    folder.Write("Game-Settings/Quest.ini", persons);
    SettingsDriver one;
    one.Open("Quest");
    one.Type("zoom = 2");
    one.Press("Save");
    EXPECT_EQ(one.desk->told,
        QStringList({"Quest.ini was not read: it is larger than 1 MB",
            "Quest.ini was not read: it is larger than 1 MB, so it is not written over."}));
    EXPECT_TRUE(one.window.IniDirty());
    EXPECT_EQ(folder.Read("Game-Settings/Quest.ini"), persons);

    // A second window with nothing typed. Its single message, the one from opening, shows that
    // neither changing the page nor closing tried to save.
    SettingsDriver another;
    another.Open("Quest");
    another.Press("Settings for playing alone");
    EXPECT_EQ(another.window.CurrentPage(), Page::Alone);
    another.Press("Close");
    EXPECT_FALSE(another.window.isVisible());
    EXPECT_EQ(another.desk->told, QStringList({"Quest.ini was not read: it is larger than 1 MB"}));
    EXPECT_EQ(folder.Read("Game-Settings/Quest.ini"), persons);
}

// Mended: a page left with "Save" dropped its rows when the file could not be written.
TEST_F(SettingsWindow, LeavingAListPageWhoseSaveFailsStaysOnItWithItsChanges)
{
    SettingsDriver one;
    one.Open("Quest");
    one.Press("Settings for playing alone");
    one.Type("cpu = 68000");
    // Makes writes to this one file fail; other files are written as usual.
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("Quest.local"); });
    one.desk->answers = {true};
    one.Press("Settings for playing online");
    // Taken out before the ASSERT below, which can end the test early and would leave the fault in
    // force for later tests.
    LocalDB::SetWriteFaultForTest({});
    ASSERT_EQ(one.desk->told.size(), 1);
    EXPECT_TRUE(one.desk->told.at(0).startsWith("The file could not be saved: "));
    EXPECT_EQ(one.window.CurrentPage(), Page::Alone);
    EXPECT_EQ(one.Rows(), (Rows{{"cpu", "68000"}}));
    EXPECT_TRUE(one.window.ListDirty());

    // The next try writes it and goes on.
    one.desk->answers = {true};
    one.Press("Settings for playing online");
    EXPECT_EQ(one.window.CurrentPage(), Page::Online);
    // Only the end is compared, because heading lines stand above the settings.
    EXPECT_TRUE(Bytes(Own("Quest.local")).endsWith("\r\ncpu = 68000\r\n"));
}

// Esc goes to the window and to the pad picture separately, since the picture handles keys itself:
// there, a key pressed over a button sets that button's action.
TEST_F(SettingsWindow, EscNeitherClosesTheWindowNorDropsItsChanges)
{
    SettingsDriver one;
    one.Open("Quest");
    one.Type("zoom = 2");
    QTest::keyClick(&one.window, Qt::Key_Escape);
    one.Press("Controller buttons");
    QTest::keyClick(one.Canvas(), Qt::Key_Escape);
    EXPECT_TRUE(one.window.isVisible());
    EXPECT_TRUE(one.window.IniDirty());
}

TEST_F(SettingsWindow, AFailedSaveLeavesTheOldFileWholeAndTheChangesInTheWindow)
{
    folder.Write("UserData/custom-settings.txt", "zoom = 1\r\n");
    SettingsDriver every;
    every.Open(QString());
    every.Type("zoom = 2");
    LocalDB::SetWriteFaultForTest([](const QString& file) { return file.endsWith("custom-settings.txt"); });
    // Answers yes to the question asked on closing. The save then fails, and that must call off
    // the closing as well, or the typed row would be lost with the window.
    every.desk->answers = {true};
    every.Press("Close");
    LocalDB::SetWriteFaultForTest({});
    EXPECT_TRUE(every.window.isVisible()) << "the window stays open";
    EXPECT_EQ(every.desk->told.size(), 1);
    EXPECT_EQ(folder.Read("UserData/custom-settings.txt"), "zoom = 1\r\n");
    EXPECT_TRUE(every.window.IniDirty());
}

// Mended: Save wrote over what the person had typed in their editor after "Edit as text...".
TEST_F(SettingsWindow, AFileChangedOutsideIsNotWrittenOverWithoutAsking)
{
    SettingsDriver one;
    one.Open("Quest");
    // Typed but not saved, so the window and the file differ when the editor writes its own
    // version.
    one.Type("zoom = 2");
    one.Press("Edit as text...");
    ASSERT_EQ(one.desk->opened, QStringList({Own("Quest.ini")}));
    EXPECT_TRUE(one.desk->asked.isEmpty());
    // The person's editor writes the file.
    folder.Write("Game-Settings/Quest.ini", "zoom = 3\r\nshader = crt\r\n");

    // No answer is queued, so the question about the outside change gets "Don't save": the file's
    // two rows replace the typed zoom = 2.
    one.Press("Save");
    ASSERT_EQ(one.desk->asked.size(), 1);
    EXPECT_TRUE(one.desk->asked.at(0).contains("was changed outside this window"));
    EXPECT_EQ(folder.Read("Game-Settings/Quest.ini"), "zoom = 3\r\nshader = crt\r\n");
    EXPECT_EQ(one.Rows(), (Rows{{"zoom", "3"}, {"shader", "crt"}}))
        << "\"Don't save\" reads the file in again";

    // Now the window knows the file: a save asks nothing.
    one.Press("Save");
    EXPECT_EQ(one.desk->asked.size(), 1);
    EXPECT_TRUE(folder.Read("Game-Settings/Quest.ini").endsWith("zoom = 3\r\nshader = crt\r\n"));

    // Changed outside once more, now with yes queued. The window's rows win and volume = 5 is
    // written over.
    folder.Write("Game-Settings/Quest.ini", "volume = 5\r\n");
    one.desk->answers = {true};
    one.Press("Save");
    EXPECT_EQ(one.desk->asked.size(), 2);
    EXPECT_TRUE(folder.Read("Game-Settings/Quest.ini").endsWith("zoom = 3\r\nshader = crt\r\n"))
        << "\"Save\" writes over the outside change";
}

// For every game the window closes and leaves TextWanted set for its caller, without asking the
// desk to open anything. For one game the desk opens the file and the window stays, even when
// opening fails.
TEST_F(SettingsWindow, EditAsTextOpensOrHandsOverTheFile)
{
    SettingsDriver every;
    every.Open(QString());
    every.Press("Edit as text...");
    EXPECT_TRUE(every.window.TextWanted());
    EXPECT_FALSE(every.window.isVisible());
    EXPECT_TRUE(every.desk->opened.isEmpty());

    SettingsDriver one;
    one.Open("Quest");
    one.Press("Settings for playing online");
    one.desk->refusal = "no program";
    one.Press("Edit as text...");
    // There was no such file before the press: it is made with a single comment line, so there is
    // something to open, and it stays although the opening was refused.
    EXPECT_EQ(folder.Read("Game-Settings/Quest.netplay"), "# Quest.netplay\r\n");
    EXPECT_EQ(one.desk->told, QStringList({"The file could not be opened: no program"}));
    EXPECT_FALSE(one.window.TextWanted());
    EXPECT_TRUE(one.window.isVisible());
}

// Each step builds on the actions left by the one before, so their order matters. ActionOf gives
// the person's own action for a button, while NowActionOf falls back on the game's where the
// person has set none.
TEST_F(SettingsWindow, KeysDragsAndMenusSetThePlayersButtons)
{
    folder.Write("game.fs-uae",
        "joystick_port_1_primary = action_joy_1_fire_button\njoystick_port_1_up = "
        "action_joy_1_up\n");
    SettingsDriver one;
    one.Open("Quest", "file:" + folder.File("game.fs-uae"));
    one.Press("Controller buttons");
    // The configuration is read in the background even from a local file. Without this wait the
    // checks below could run before the game's actions are there.
    QTRY_VERIFY(!one.window.Buttons().GameMaps().isEmpty());
    const int south = SettingsDriver::T("south_button"), north = SettingsDriver::T("north_button");
    const int up = SettingsDriver::T("dpad_up"), west = SettingsDriver::T("west_button");
    EXPECT_EQ(one.window.Buttons().NowActionOf(south), "action_joy_1_fire_button");
    EXPECT_EQ(one.Canvas()->Note(), "");

    // Must come before the key: the key is given to the button under the pointer, and keyClick
    // sends no position.
    one.Hover(SettingsDriver::At(north));
    EXPECT_EQ(one.Canvas()->Hover(), north);
    QTest::keyClick(one.Canvas(), Qt::Key_Space);
    EXPECT_EQ(one.window.Buttons().ActionOf(north), "action_key_space");
    EXPECT_TRUE(one.window.IniDirty());

    // A drag swaps what the two buttons do now. South had only the game's fire action, and after
    // the swap that action is north's own, while south gets the space key.
    one.Drag(SettingsDriver::At(north), SettingsDriver::At(south));
    EXPECT_EQ(one.window.Buttons().ActionOf(south), "action_key_space");
    EXPECT_EQ(one.window.Buttons().ActionOf(north), "action_joy_1_fire_button");

    // Up has only the game's action here, and copying takes that one. Each menu uses up one
    // choice, so the queue is filled again before every click.
    one.desk->choices = {"copy"};
    one.Click(SettingsDriver::At(up), Qt::RightButton);
    one.desk->choices = {"paste"};
    one.Click(SettingsDriver::At(west), Qt::RightButton);
    EXPECT_EQ(one.window.Buttons().ActionOf(west), "action_joy_1_up");
    one.desk->choices = {"none"};
    one.Click(SettingsDriver::At(up), Qt::RightButton);
    EXPECT_EQ(one.window.Buttons().ActionOf(up), "action_none");
    // The copied action is kept as it was, although the button it came from now does nothing.
    EXPECT_EQ(one.Canvas()->Copied(), "action_joy_1_up");

    // A click picks from the action menu.
    one.desk->choices = {"action_key_f1"};
    one.Click(SettingsDriver::At(west));
    EXPECT_EQ(one.window.Buttons().ActionOf(west), "action_key_f1");

    one.Press("Save");
    const QByteArray saved = folder.Read("Game-Settings/Quest.ini");
    // The keys written differ from the target names: dpad_up is saved as joystick_port_1_up and
    // west_button as joystick_port_1_green. South gets its controller key here, but
    // joystick_port_1_primary in the fill box test, where no game's configuration is loaded.
    EXPECT_TRUE(saved.contains("joystick_port_1_controller_south_button = action_key_space\r\n"));
    EXPECT_TRUE(saved.contains("joystick_port_1_up = action_none\r\n"));
    EXPECT_TRUE(saved.contains("joystick_port_1_green = action_key_f1\r\n"));
}

// Mended: "(not set)" in the action menu changed nothing.
TEST_F(SettingsWindow, NotSetTakesTheButtonsOwnActionAway)
{
    SettingsDriver every;
    every.Open(QString());
    every.Press("Controller buttons");
    const int start = SettingsDriver::T("start_button");
    every.desk->choices = {"action_key_p"};
    every.Click(SettingsDriver::At(start));
    ASSERT_EQ(every.window.Buttons().ActionOf(start), "action_key_p");
    // The empty tag is a choice of its own, "(not set)". An empty list of choices would dismiss
    // the menu and change nothing.
    every.desk->choices = {""};
    every.Click(SettingsDriver::At(start));
    EXPECT_EQ(every.window.Buttons().ActionOf(start), "");
    // One queue serves three menus: the left click takes action_key_p, the right click takes
    // "pick", and the action menu that opens from it takes the empty tag.
    every.desk->choices = {"action_key_p", "pick", ""};
    every.Click(SettingsDriver::At(start));
    every.Click(SettingsDriver::At(start), Qt::RightButton);
    EXPECT_EQ(every.window.Buttons().ActionOf(start), "");
}

// Mended: the filled "action_none" lines came back as the person's own, and one "Does nothing" ticked the
// box.
TEST_F(SettingsWindow, TheFillBoxIsKeptAndUntickingItTakesTheFillingAway)
{
    {
        // The first window is gone at the end of this block, so the second one can know the box's
        // state only from the saved file.
        SettingsDriver first;
        first.Open(QString());
        first.Press("Controller buttons");
        first.Hover(SettingsDriver::At(SettingsDriver::T("south_button")));
        QTest::keyClick(first.Canvas(), Qt::Key_A);
        QTest::mouseClick(first.window.findChild<QWidget*>("FillNone"), Qt::LeftButton, {}, QPoint(5, 10));
        first.Press("Save");
    }
    ASSERT_TRUE(folder.Read("UserData/custom-settings.txt").contains("north_button = action_none"));
    SettingsDriver second;
    second.Open(QString());
    second.Press("Controller buttons");
    auto* box = second.window.findChild<AmigaCheck*>("FillNone");
    ASSERT_TRUE(box->Value());
    // The file holds action_none for this button, yet it must not come back as the person's own
    // action, or unticking the box would leave it in place.
    EXPECT_EQ(second.window.Buttons().ActionOf(SettingsDriver::T("north_button")), "");
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(5, 10));
    second.Press("Save");
    const QByteArray saved = folder.Read("UserData/custom-settings.txt");
    // Unticking takes out the filled lines and nothing else: the A key set on the south button in
    // the first window is still saved.
    EXPECT_FALSE(saved.contains("action_none"));
    EXPECT_TRUE(saved.contains("joystick_port_1_primary = action_key_a"));
}

TEST_F(SettingsWindow, TheGamesConfigurationThatCannotBeReadLeavesANote)
{
    SettingsDriver one;
    // The capitals show that the "file:" prefix is recognised in either case. A file that can't be
    // found gives one note, and one that is read but sets no buttons, as below, gives another.
    one.Open("Quest", "FILE:" + folder.File("missing.fs-uae"));
    QTRY_COMPARE(
        one.Canvas()->Note(), "The game's configuration could not be read: only your own buttons are shown.");
    folder.Write("plain.fs-uae", "chip_memory = 2048\n");
    SettingsDriver two;
    two.Open("Quest", "file:" + folder.File("plain.fs-uae"));
    QTRY_COMPARE(two.Canvas()->Note(),
        "The game's configuration doesn't change any buttons: FS-UAE's usual ones apply.");
}

TEST_F(SettingsWindow, TheGamesConfigurationComesFromTheWebWithoutBlocking)
{
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    ASSERT_TRUE(standIn.Running());
    standIn.Put("configs/Quest.fs-uae", "joystick_port_0_controller_up = action_key_w\n");
    standIn.SetRule("/configs/Slow.fs-uae", {200, 1500, QByteArray("joystick_port_1_red = action_key_r\n")});
    SettingsDriver one;
    one.Open("Quest", standIn.Url("/configs/Quest.fs-uae"));
    // The maps are keyed by port and target, whatever name the configuration used:
    // joystick_port_0_controller_up becomes "0|dpad_up", and joystick_port_1_red further down
    // becomes "1|south_button".
    QTRY_COMPARE(one.window.Buttons().GameMaps(), (QHash<QString, QString>{{"0|dpad_up", "action_key_w"}}));
    EXPECT_EQ(one.Canvas()->Note(), "");

    SettingsDriver missing;
    missing.Open("Quest", standIn.Url("/configs/Missing.fs-uae"));
    QTRY_COMPARE(missing.Canvas()->Note(),
        "The game's configuration could not be read: only your own buttons are shown.");

    SettingsDriver slow;
    slow.Open("Quest", standIn.Url("/configs/Slow.fs-uae"));
    // Shows only while the answer is under way, so the slow rule must hold it back longer than the
    // window takes to open.
    QTRY_COMPARE(slow.Canvas()->Note(), "Reading the game's configuration...");
    // The window answers while it waits.
    slow.Press("Settings for playing alone");
    EXPECT_EQ(slow.window.CurrentPage(), Page::Alone);
    // The maps arrive although the pad page was never opened: the reading starts with the window
    // and goes on whatever page is shown.
    QTRY_COMPARE(
        slow.window.Buttons().GameMaps(), (QHash<QString, QString>{{"1|south_button", "action_key_r"}}));
}

} // namespace
