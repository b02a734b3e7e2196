/*
 * Drives an OptionPanel through real widgets and checks what each change leaves in the program's
 * settings file, in FS-UAE's Settings.ini, and in the history and status line. The fixture places
 * a few controls and runs a first load, so a test body starts with the defaults already stored.
 * Tests then work a control, or rewrite a file and call SyncOptions to load it again. The write
 * fault, the folder picker and its delay are static and outlive a fixture, so a test that sets one
 * puts it back itself.
 */
#include "appearance/AmigaCheck.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/shell/WindowShell.h"
#include "options/NameTags.h"
#include "support/FileSizeLimit.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"

#include "OptionFakeHost.h"

#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace {

// A few options of each kind on a page, with the recent changes group, over a temporary FS-UAE
// installation.
class OptionDriven : public testing::Test {
protected:
    // The order counts: the status label is in place before the panel can report, and the controls
    // exist before SyncOptions fills them. The page has to be the active window because the tests
    // type into fields and rely on focus moving between them. EXPECT is used since a GoogleTest
    // ASSERT returns from its function and cannot stand in a constructor.
    OptionDriven()
    {
        shell.SetStatusLabel(&status);
        Prefs::Write("setup_todo", "tag map");
        panel.BeginBuild();
        box = panel.OptCheck("Full screen", "fullscreen", "0", 30, 117, "");
        menu = panel.OptPopup(
            "Zoom", "zoom", {"Auto", "Full", "640x400"}, {"auto", "full", "640x400"}, "auto", 30, 142);
        slider = panel.OptSlider("Volume", "volume", 0, 100, "20", 30, 167);
        field = panel.OptText("Server port", "localhost_port", "27886", 30, 192);
        tag = panel.OptText("Your name-tag", "nametag", "", 30, 217);
        panel.SetControl(OptionCtl::NameTagBox, tag);
        // Makes the history text and the three buttons, which are then fetched by id. A control of
        // another kind would come back null from qobject_cast.
        panel.MakeHistoryControls(420, 92);
        history = qobject_cast<QTextEdit*>(panel.Control(OptionCtl::HistoryLabel));
        undo = qobject_cast<QPushButton*>(panel.Control(OptionCtl::UndoB));
        redo = qobject_cast<QPushButton*>(panel.Control(OptionCtl::RedoB));
        reset = qobject_cast<QPushButton*>(panel.Control(OptionCtl::ResetB));
        // This is the first load: it stores a default for each setting that has none and makes a
        // name-tag, but enters nothing in the history.
        panel.SyncOptions();
        host.page.show();
        host.page.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&host.page));
    }

    // What the files hold now.
    QString Saved(const QString& key) const
    {
        // Reads the file rather than asking Prefs, so a value that is held in memory but was not
        // written does not pass. With key "zoom" the line "zoom=auto" matches on "zoom=", and the
        // text from position 5 on, "auto", is the answer.
        const QByteArray text = folder.Read("UserData/pelloquin-settings.ini");
        for (const QByteArray& line : text.split('\n')) {
            if (line.startsWith(key.toUtf8() + '='))
                return QString::fromUtf8(line.mid(key.size() + 1));
        }
        // Differs from the empty string, which means that the key is there with an empty value.
        return "<absent>";
    }
    QString Fsuae(const QString& key) const
    {
        // FS-UAE's file is written as "volume = 70", so both sides are trimmed. A line counts only
        // if it splits into exactly two parts: the heading "[settings]" gives one and is passed
        // over, and a value with an equals sign of its own would read as absent.
        const QByteArray text = Bytes(folder.Fsuae("Data/Settings.ini"));
        for (const QByteArray& line : text.split('\n')) {
            const QList<QByteArray> parts = line.trimmed().split('=');
            if (parts.size() == 2 && parts[0].trimmed() == key.toUtf8())
                return QString::fromUtf8(parts[1].trimmed());
        }
        return "<absent>";
    }
    static QByteArray Bytes(const QString& file)
    {
        // A file that is missing or cannot be opened gives no bytes, which Fsuae then reports as
        // an absent key.
        QFile in(file);
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    void Type(QLineEdit* into, const QString& text)
    {
        // Selecting everything makes the first key replace the old text instead of adding to it.
        // Return ends the edit, which is when the change enters the history.
        into->setFocus();
        into->selectAll();
        QTest::keyClicks(into, text);
        QTest::keyClick(into, Qt::Key_Return);
    }
    void Press(QPushButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    FsuaeFolder folder;
    WindowShell shell;
    QLabel status;
    OptionFakeHost host;
    OptionPanel panel{shell, host};
    AmigaCheck* box = nullptr;
    QComboBox* menu = nullptr;
    QSlider* slider = nullptr;
    QLineEdit* field = nullptr;
    QLineEdit* tag = nullptr;
    QTextEdit* history = nullptr;
    QPushButton* undo = nullptr;
    QPushButton* redo = nullptr;
    QPushButton* reset = nullptr;
};

TEST_F(OptionDriven, LoadingStoresDefaultsAndFillsTheControls)
{
    // Nothing is done here first, since the fixture's constructor has already loaded the options.
    EXPECT_EQ(Saved("fullscreen"), "0");
    EXPECT_EQ(Saved("zoom"), "auto");
    EXPECT_EQ(Saved("volume"), "20");
    EXPECT_EQ(Saved("localhost_port"), "27886");
    EXPECT_EQ(Fsuae("zoom"), "auto") << "shared defaults reach FS-UAE's file";
    EXPECT_EQ(Fsuae("volume"), "20");
    EXPECT_EQ(Fsuae("localhost_port"), "<absent>") << "FS-UAE does not share the port";
    EXPECT_EQ(menu->currentText(), "Auto");
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(field->text(), "27886");
    // The text of the made tag is not fixed by the test, so the check is that three characters are
    // left after cleaning.
    EXPECT_EQ(Options::CleanTag(Saved("nametag")).size(), 3) << "a tag was made";
    EXPECT_EQ(history->toPlainText(), "No changes yet.");
    EXPECT_FALSE(undo->isEnabled());
    EXPECT_FALSE(redo->isEnabled());
}

TEST_F(OptionDriven, StoredValuesWinAndAnOddPopupValueStays)
{
    // Both values differ from the 20 and "auto" stored by the first load, so seeing them proves
    // that FS-UAE's file wins. The fraction is cut off, not rounded: 70.9 gives 70.
    folder.WriteFsuae("Data/Settings.ini", "[settings]\nvolume = 70.9\nzoom = 800x600\n");
    panel.SyncOptions();
    EXPECT_EQ(slider->value(), 70);
    EXPECT_EQ(menu->currentText(), "800x600") << "the value in use, on a row of its own";
    EXPECT_EQ(Saved("zoom"), "800x600") << "and the setting is not rewritten";
    EXPECT_EQ(history->toPlainText(), "No changes yet.") << "filling makes no entry";
}

// What a pop-up shows for a stored value, and what is left after the person picks a row.
TEST_F(OptionDriven, APopupShowsTheStoredValueEvenWhenNoRowHoldsIt)
{
    struct Case {
        const char* stored;
        const char* shown;
        int rows;
    };
    // The order of the cases matters, as they share one pop-up. "800x600" followed by "wide" shows
    // that the extra row is replaced and not added to, with 4 rows both times, and "auto" at the
    // end shows that it goes away again. Known values match their row whatever their case.
    const Case cases[] = {
        {"full", "Full", 3},
        {"FULL", "Full", 3},
        {"640X400", "640x400", 3},
        {"800x600", "800x600", 4},
        {"wide", "wide", 4},
        {"auto", "Auto", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // FS-UAE's own file wins over the program's settings when the options are loaded.
        folder.WriteFsuae("Data/Settings.ini", QByteArray("[settings]\nzoom = ") + c.stored + "\n");
        panel.SyncOptions();
        EXPECT_EQ(menu->currentText(), QString(c.shown));
        EXPECT_EQ(menu->count(), c.rows) << "one extra row at most, never a pile of them";
        // Compared in lower case, so this leaves open whether "FULL" keeps its capitals; it only
        // rules out another value.
        EXPECT_EQ(Saved("zoom").toLower(), QString(c.stored).toLower()) << "the stored value is kept";
    }
    EXPECT_EQ(history->toPlainText(), "No changes yet.");

    folder.WriteFsuae("Data/Settings.ini", "[settings]\nzoom = 800x600\n");
    panel.SyncOptions();
    ASSERT_EQ(menu->count(), 4);
    // Row 1 is "Full"; the extra row is dropped by the change itself, without another load.
    menu->setCurrentIndex(1);
    EXPECT_EQ(Saved("zoom"), "full");
    EXPECT_EQ(menu->count(), 3) << "the extra row goes once another row is picked";
    // A value without a row of its own is entered in quotes, while one that has a row is entered
    // by the row's caption.
    EXPECT_TRUE(history->toPlainText().endsWith("Zoom: \"800x600\" -> Full"))
        << history->toPlainText().toStdString();

    // Undo has to make the extra row again, as picking "Full" removed it, and redo has to drop it
    // once more: 4 rows, then 3.
    Press(undo);
    EXPECT_EQ(Saved("zoom"), "800x600");
    EXPECT_EQ(menu->currentText(), "800x600") << "undo brings the odd value back into view";
    EXPECT_EQ(menu->count(), 4);
    Press(redo);
    EXPECT_EQ(menu->currentText(), "Full");
    EXPECT_EQ(menu->count(), 3);
}

TEST_F(OptionDriven, EachKindOfChangeIsSavedUndoneAndRedone)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(7, 11));
    menu->setCurrentIndex(1);
    slider->setValue(45);
    Type(field, "25101");

    EXPECT_EQ(Saved("fullscreen"), "1");
    EXPECT_EQ(Fsuae("fullscreen"), "1");
    EXPECT_EQ(Saved("zoom"), "full");
    EXPECT_EQ(Fsuae("zoom"), "full");
    EXPECT_EQ(Saved("volume"), "45");
    EXPECT_EQ(Fsuae("volume"), "45");
    EXPECT_EQ(Saved("localhost_port"), "25101");
    const QStringList lines = history->toPlainText().split('\n');
    ASSERT_EQ(lines.size(), 4) << history->toPlainText().toStdString();
    EXPECT_TRUE(lines[0].endsWith("Server port: \"27886\" -> \"25101\""));
    EXPECT_TRUE(lines[1].endsWith("Volume: 20% -> 45%"));
    EXPECT_TRUE(lines[2].endsWith("Zoom: Auto -> Full"));
    EXPECT_TRUE(lines[3].endsWith("Full screen: off -> on"));
    EXPECT_TRUE(undo->isEnabled());

    // Undo goes from the newest change back to the oldest: port, volume, zoom, full screen. Each
    // step must restore the control as well as the files, and the button goes off when the fourth
    // is undone.
    Press(undo);
    EXPECT_EQ(field->text(), "27886");
    EXPECT_EQ(Saved("localhost_port"), "27886");
    EXPECT_EQ(status.text(), "Undone: Server port: \"27886\" -> \"25101\"");
    Press(undo);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(Fsuae("volume"), "20");
    Press(undo);
    EXPECT_EQ(menu->currentText(), "Auto");
    EXPECT_EQ(Fsuae("zoom"), "auto");
    Press(undo);
    EXPECT_FALSE(box->Value());
    EXPECT_EQ(Fsuae("fullscreen"), "0");
    EXPECT_FALSE(undo->isEnabled());
    // Undone entries stay in the list with a mark, so that they can be done again; the line count
    // remains 4.
    EXPECT_EQ(history->toPlainText().count("(undone) "), 4);
    EXPECT_EQ(history->toPlainText().split('\n').size(), 4) << "undoing enters nothing";

    // Redo runs the other way and starts with the change undone last, which is the oldest one. The
    // marks are all gone at the end.
    Press(redo);
    EXPECT_TRUE(box->Value());
    EXPECT_EQ(Saved("fullscreen"), "1");
    EXPECT_EQ(status.text(), "Done again: Full screen: off -> on");
    Press(redo);
    EXPECT_EQ(Saved("zoom"), "full");
    Press(redo);
    EXPECT_EQ(Saved("volume"), "45");
    Press(redo);
    EXPECT_EQ(Saved("localhost_port"), "25101");
    EXPECT_FALSE(redo->isEnabled());
    EXPECT_FALSE(history->toPlainText().contains("(undone)"));
}

TEST_F(OptionDriven, ATextEditIsSavedAtEveryKeyAndEnteredOnce)
{
    field->setFocus();
    field->selectAll();
    // The field is emptied and then typed into without Return, so the value checked next was saved
    // while the edit was still going on.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, "123");
    EXPECT_EQ(Saved("localhost_port"), "123");
    tag->setFocus(); // the edit ends as the field loses the focus
    // The edit gives one entry from the value before it to the value at its end; the empty text
    // and the "1" and "12" on the way are not entered.
    EXPECT_EQ(history->toPlainText().split('\n').size(), 1);
    EXPECT_TRUE(history->toPlainText().endsWith("Server port: \"27886\" -> \"123\""))
        << history->toPlainText().toStdString();
}

TEST_F(OptionDriven, TheNameTagIsCleanedPaddedAndClosesItsMark)
{
    // The hyphen and the exclamation mark are dropped, which leaves "ab" in the field. The stored
    // tag is filled up to three characters with an underscore, "ab_", and FS-UAE gets the same
    // text under its own key, netplay_tag. The "tag" mark leaves setup_todo, where the fixture
    // wrote "tag map".
    Type(tag, "a-b!");
    EXPECT_EQ(tag->text(), "ab");
    EXPECT_EQ(Saved("nametag"), "ab_");
    EXPECT_EQ(Fsuae("netplay_tag"), "ab_");
    EXPECT_EQ(Saved("setup_todo"), "map");
}

TEST_F(OptionDriven, ALockedNameTagRefusesTheChangeAndItsUndo)
{
    // The tag is changed before the lock is set, so that undo has an entry to refuse.
    Type(tag, "abc");
    host.locked = true;
    panel.UpdateTagLock();
    EXPECT_FALSE(tag->isEnabled());
    EXPECT_EQ(tag->toolTip(), "Can't be changed during a game or in a lobby: leave it first");

    // The history must be left as it was: the entry is not marked undone and redo gets nothing.
    // That is why the same undo can succeed below, once the lock is off.
    Press(undo);
    EXPECT_EQ(Saved("nametag"), "abc");
    EXPECT_EQ(tag->text(), "abc");
    EXPECT_TRUE(status.text().startsWith("Undo refused: ")) << status.text().toStdString();
    EXPECT_FALSE(history->toPlainText().contains("(undone)"));
    EXPECT_FALSE(redo->isEnabled());

    host.locked = false;
    panel.UpdateTagLock();
    EXPECT_TRUE(tag->isEnabled());
    Press(undo);
    // The tag before "abc" was made during the first load and is not known here, so the test
    // checks only that it changed.
    EXPECT_NE(Saved("nametag"), "abc");
    EXPECT_TRUE(status.text().startsWith("Undone: "));
}

TEST_F(OptionDriven, APasswordOfNineCharactersIsRefused)
{
    QLineEdit* password = panel.OptText("Game password", "password", "", 30, 242);
    password->setFocus();
    // The text is saved key by key, so the first eight characters are stored by the time the ninth
    // is refused, and the refusal must not touch them.
    QTest::keyClicks(password, "123456789");
    EXPECT_EQ(Saved("password"), "12345678");
    EXPECT_EQ(status.text(), "The game password can have up to 8 characters (empty = tulip, the default).");
}

TEST_F(OptionDriven, ResetPutsDefaultsBackKeepsOtherSettingsAndForgetsPasswords)
{
    // Added after the first load, so the reset has to cover controls made later too.
    QLineEdit* password = panel.OptText("Game password", "password", "", 30, 242);
    Type(password, "secret");
    Type(tag, "XYZ");
    slider->setValue(80);
    // Two settings without a control on this page: the reset keeps saved_filters but removes
    // caption_align from the file altogether.
    Prefs::Write("saved_filters", "kept");
    Prefs::Write("caption_align", "R");
    Press(reset);
    EXPECT_EQ(slider->value(), 20);
    EXPECT_EQ(Saved("volume"), "20");
    EXPECT_EQ(Fsuae("volume"), "20");
    EXPECT_EQ(Saved("password"), "");
    EXPECT_EQ(Saved("nametag"), "XYZ");
    EXPECT_EQ(Saved("saved_filters"), "kept");
    EXPECT_EQ(Saved("caption_align"), "<absent>");
    EXPECT_EQ(status.text(), "Options reset to defaults.");
    // The history is itself stored as a setting, so the password must not survive there after the
    // field is emptied.
    EXPECT_FALSE(Saved("opt_history").contains("secret"));
    EXPECT_TRUE(history->toPlainText().split('\n').first().endsWith("  All options reset to defaults"));
    // The reset is entered in the history, but it cannot be undone, and neither can the changes
    // before it.
    EXPECT_FALSE(undo->isEnabled());
}

TEST_F(OptionDriven, AnUnwritableFsuaeFileIsReportedAndTheOptionStaysSaved)
{
    const QString ini = folder.Fsuae("Data/Settings.ini");
    // Fails writes to this one file, so the program's own settings are still saved. The fault is
    // cleared straight after the change because it would otherwise carry over into later tests.
    LocalDB::SetWriteFaultForTest([ini](const QString& file) { return file == ini; });
    slider->setValue(33);
    LocalDB::SetWriteFaultForTest({});
    // The two files now disagree, 33 here and 20 there, which is why the person has to be told.
    EXPECT_EQ(Saved("volume"), "33");
    EXPECT_EQ(Fsuae("volume"), "20");
    EXPECT_TRUE(status.text().contains("FS-UAE's settings file could not be written"))
        << status.text().toStdString();
}

// A full disk: neither file takes the change, and the settings' failure is what the person reads.
TEST_F(OptionDriven, AFullDiskSaysTheOptionWasNotSaved)
{
    {
        // The limit lasts only to the end of this block, so the checks below run without it.
        const FileSizeLimitScope fullDisk(16);
        slider->setValue(33);
    }
    EXPECT_EQ(Saved("volume"), "20");
    EXPECT_EQ(Fsuae("volume"), "20");
    EXPECT_EQ(status.text(), "The option could not be saved: " + QDir::toNativeSeparators(Prefs::FileFor()));
}

TEST_F(OptionDriven, ValuesThatAreNotUtf8AreKeptAsTheyAre)
{
    // Neither the bytes of nametag nor the 0xE9 after the 4 in volume form valid UTF-8, so these
    // two cannot be read as text, while the lines around them can.
    folder.Write("UserData/pelloquin-settings.ini", "a=1\nnametag=\xff\xfe\nvolume=4\xe9\nzoom=full\n");
    // FS-UAE's file offers good values for both keys, and they would normally win on loading. They
    // must not be written over the bytes that could not be read.
    folder.WriteFsuae("Data/Settings.ini", "[settings]\nvolume = 70\nnetplay_tag = FSU\nzoom = full\n");
    // Makes Prefs start afresh, so that the file just written is used and not what the first load
    // left behind.
    Prefs::ResetForTest();
    panel.SyncOptions();
    const QByteArray kept = folder.Read("UserData/pelloquin-settings.ini");
    EXPECT_TRUE(kept.contains("\nnametag=\xff\xfe\n")) << "nothing filled in over them";
    EXPECT_TRUE(kept.contains("\nvolume=4\xe9\n"));
    // A second line for the same key would also leave the old bytes in place, so the lines are
    // counted.
    EXPECT_EQ(kept.count("nametag="), 1);
    EXPECT_EQ(kept.count("volume="), 1);
    EXPECT_EQ(tag->text(), "");
    EXPECT_TRUE(Prefs::Refusal().endsWith(": nametag, volume")) << Prefs::Refusal().toStdString();

    // The person's own change replaces the value.
    slider->setValue(33);
    EXPECT_EQ(Saved("volume"), "33");
    // Saving the volume rewrites only its own value; the unreadable tag next to it is still
    // carried along byte for byte.
    EXPECT_TRUE(folder.Read("UserData/pelloquin-settings.ini").contains("nametag=\xff\xfe\n"));
}

TEST_F(OptionDriven, ASettingsFileTooLargeToReadIsLeftAloneAndNamed)
{
    // The tag stands in the very first line, so the empty field below shows that not even the
    // start of such a file is used.
    const QByteArray huge = "nametag=XYZ\n" + QByteArray(9 * 1024 * 1024, '#');
    folder.Write("UserData/pelloquin-settings.ini", huge);
    Prefs::ResetForTest();
    panel.SyncOptions();
    EXPECT_EQ(tag->text(), "") << "no tag is made up in place of the one the file may hold";
    slider->setValue(33);
    EXPECT_EQ(status.text(),
        "The settings file is too large to read, so it is left as it is and no setting can be saved: "
            + QDir::toNativeSeparators(Prefs::FileFor()));
    // Compared inside EXPECT_TRUE because EXPECT_EQ would print both nine-megabyte texts on a
    // failure.
    EXPECT_TRUE(folder.Read("UserData/pelloquin-settings.ini") == huge);
}

// FS-UAE's settings file far larger than it can be is not read, not written and named; the options
// are saved here all the same.
TEST_F(OptionDriven, ATooLargeFsuaeFileIsNeitherReadNorChangedAndIsNamed)
{
    const QString ini = folder.Fsuae("Data/Settings.ini");
    const QByteArray head = "[settings]\nvolume = 70\n";
    folder.WriteFsuae("Data/Settings.ini", head);
    {
        // ReadWrite keeps the text already there, and resize then lengthens the file behind it.
        // The 70 at the head would show up in the slider if any of it were read.
        QFile huge(ini);
        ASSERT_TRUE(huge.open(QIODevice::ReadWrite) && huge.resize(300LL * 1024 * 1024));
    }
    // Taken after the file has been lengthened, so a later difference can only come from the
    // panel.
    const QDateTime modified = QFileInfo(ini).lastModified();
    const QString named = "Settings.ini was not read: it is larger than 1 MB";
    // Drops the stored settings, so the load has to choose between FS-UAE's 70 and the default 20.
    Prefs::Clear();
    panel.SyncOptions();
    EXPECT_EQ(status.text(), named);
    EXPECT_EQ(slider->value(), 20);
    // Emptied so that the same message further down must come from the slider change and not from
    // the load.
    status.clear();
    slider->setValue(33);
    EXPECT_EQ(Saved("volume"), "33");
    EXPECT_EQ(status.text(), named);
    // Size, time and the first bytes are compared, which spares reading 300 MB back.
    EXPECT_EQ(QFileInfo(ini).size(), 300LL * 1024 * 1024);
    EXPECT_EQ(QFileInfo(ini).lastModified(), modified);
    QFile kept(ini);
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.read(head.size()), head);
}

// Loading every option and resetting them each write FS-UAE's file once, with every change in it.
TEST_F(OptionDriven, OnePassOverTheOptionsWritesFsuaeFileOnce)
{
    const QString ini = folder.Fsuae("Data/Settings.ini");
    int writes = 0;
    // The fault hook serves as a counter here: it sees each write to the file and answers false,
    // so none fails. It holds a reference to a local variable and has to be removed before the
    // test ends.
    LocalDB::SetWriteFaultForTest([ini, &writes](const QString& file) {
        writes += file == ini ? 1 : 0;
        return false;
    });
    // With the settings cleared and only a foreign key in FS-UAE's file, the load has several
    // defaults to write at once. The foreign key must come through unchanged.
    Prefs::Clear();
    folder.WriteFsuae("Data/Settings.ini", "[settings]\nfloppy_drive_speed = 800\n");
    panel.SyncOptions();
    EXPECT_EQ(writes, 1) << "loading";
    EXPECT_EQ(Fsuae("fullscreen"), "0");
    EXPECT_EQ(Fsuae("zoom"), "auto");
    EXPECT_EQ(Fsuae("volume"), "20");
    EXPECT_EQ(Options::CleanTag(Fsuae("netplay_tag")).size(), 3);
    EXPECT_EQ(Fsuae("floppy_drive_speed"), "800");

    slider->setValue(80);
    menu->setCurrentIndex(menu->findText("Full"));
    // One write for the load plus one each for the slider and the pop-up makes 3; the reset adds a
    // single one, however many options it changes.
    EXPECT_EQ(writes, 3) << "each change of its own";
    Press(reset);
    EXPECT_EQ(writes, 4) << "resetting";
    EXPECT_EQ(Fsuae("volume"), "20");
    EXPECT_EQ(Fsuae("zoom"), "auto");

    panel.SyncOptions();
    EXPECT_EQ(writes, 4) << "a pass that changes nothing writes nothing";
    LocalDB::SetWriteFaultForTest({});
}

} // namespace

namespace {

TEST_F(OptionDriven, TheChosenFsuaeFolderMustHoldASystemFolder)
{
    // Both are static, so their values are kept here and restored at the end.
    const OptionPanel::Times savedTimes = OptionPanel::times;
    const OptionPanel::FolderPicker savedPicker = OptionPanel::pickFolder;
    // No delay before a picked folder is used, but the tests still wait for the result, as it may
    // arrive through the event loop.
    OptionPanel::times.usePickedFolder = 0;
    QString chosen;
    QString title;
    // The picker stands in for the dialog. It reads chosen through a reference, so assigning to
    // chosen sets the next answer.
    OptionPanel::pickFolder = [&](QWidget*, const QString&, const QString& asked) {
        title = asked;
        return chosen;
    };
    int changes = 0;
    QObject::connect(&panel, &OptionPanel::fsuaeFolderChanged, [&] { ++changes; });

    // UserData has no System folder, so the pick is refused and the setting is not even created;
    // "<unset>" tells that apart from an empty value.
    chosen = folder.File("UserData");
    panel.OnChooseFolder();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !status.text().isEmpty(); }, 5'000));
    EXPECT_EQ(title, "Choose the FS-UAE main folder (the one with 'System' inside)");
    EXPECT_TRUE(status.text().startsWith("That folder has no 'System' folder inside"))
        << status.text().toStdString();
    EXPECT_EQ(Prefs::Read("fsuae_folder", "<unset>"), "<unset>");

    // The folder above FS-UAE is picked this time, and the setting must still name the FS-UAE
    // folder inside it.
    chosen = folder.Path();
    panel.OnChooseFolder();
    EXPECT_TRUE(QTest::qWaitFor([&] { return changes > 0; }, 5'000));
    EXPECT_EQ(Prefs::Read("fsuae_folder", ""), QDir::cleanPath(folder.Fsuae())) << "stepped into FS-UAE";
    EXPECT_EQ(status.text(), "FS-UAE folder set. Shader and theme lists update after a restart.");
    EXPECT_EQ(changes, 1);

    chosen.clear();
    panel.OnChooseFolder();
    // A cancelled dialog gives nothing to wait for, so the event loop runs for a moment to let an
    // unwanted change show itself.
    QTest::qWait(20);
    EXPECT_EQ(changes, 1) << "a cancelled dialog changes nothing";
    OptionPanel::times = savedTimes;
    OptionPanel::pickFolder = savedPicker;
}

TEST_F(OptionDriven, TheScreenshotMenuSavesAndUndoesTheFolder)
{
    folder.MakeDesktop();
    QDir().mkpath(folder.File("shots"));
    // The menu is local and dies before the fixture's panel, so its registration is taken back at
    // the end of the test; otherwise the panel would hold a dangling pointer.
    QComboBox shots;
    panel.SetControl(OptionCtl::ShotDirMenu, &shots);
    panel.FillShotDirMenu();
    EXPECT_EQ(shots.currentData().toString(), "") << "the desktop";
    EXPECT_EQ(history->toPlainText(), "No changes yet.") << "filling enters nothing";

    const OptionPanel::FolderPicker savedPicker = OptionPanel::pickFolder;
    OptionPanel::pickFolder = [&](QWidget*, const QString&, const QString&) { return folder.File("shots"); };
    // The last row asks for a folder. The picker is called while the index is being set, so it can
    // be restored on the next line.
    shots.setCurrentIndex(shots.count() - 1);
    OptionPanel::pickFolder = savedPicker;
    EXPECT_EQ(Saved("screenshots_dir"), QDir::toNativeSeparators(folder.File("shots")));
    EXPECT_TRUE(shots.currentText().endsWith("shots"));
    // No caption was registered for this setting, so the entry uses its key, and the folder
    // appears by its last name only.
    EXPECT_TRUE(history->toPlainText().endsWith("screenshots_dir: Desktop -> shots"))
        << history->toPlainText().toStdString();

    Press(undo);
    EXPECT_EQ(Saved("screenshots_dir"), "");
    EXPECT_EQ(shots.currentData().toString(), "");
    panel.SetControl(OptionCtl::ShotDirMenu, nullptr);
}

} // namespace
