/*
 * Runs the keyboard shortcut window with real mouse clicks and checks its list, its refusals and
 * the shortcut_ settings it writes. Run builds the window, queues the script and blocks in Edit
 * until the window closes; the script reaches the controls through Shown. Rows are addressed by
 * number, so the tests depend on the order of the list: row 0 is Quit FS-UAE, row 5 is Zoom, and
 * FS-UAE's own keys start at row 34. Settings are read after Run, when Save or Cancel has had its
 * effect.
 */
#include "windows/keys/ShortcutWindow.h"

#include "core/Prefs.h"
#include "keys/ShortcutKeys.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "windows/keys/BoxAnswers.h"

#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace shortcut_window_test {

// The shortcut window while it is shown, with its controls.
struct Shown {
    ShortcutWindow& w;

    QTreeWidget* List() const { return w.findChild<QTreeWidget*>("KeyList"); }
    QComboBox* Pop(const char* name) const { return w.findChild<QComboBox*>(QLatin1String(name)); }
    // The object name is tried before the caption: "NoKey1" and "NoKey2" are names, while "Save"
    // or "Cancel" may be found by the text on the button.
    QPushButton* Button(const char* name) const
    {
        if (auto* named = w.findChild<QPushButton*>(QLatin1String(name)))
            return named;
        for (QPushButton* button : w.findChildren<QPushButton*>())
            if (button->text() == QLatin1String(name))
                return button;
        ADD_FAILURE() << "no button " << name;
        return nullptr;
    }
    void Press(const char* name) const { QTest::mouseClick(Button(name), Qt::LeftButton); }
    // Where a click on the row lands, the list scrolled so that it shows the row: a press below its
    // visible part would select nothing.
    QPoint RowPoint(int row) const
    {
        QTreeWidgetItem* item = List()->topLevelItem(row);
        List()->scrollToItem(item);
        // The rectangle is in viewport coordinates, which is why clicks go to the viewport and not
        // to the list. An x of 200 lies to the right of the 34 pixel check box column, so a click
        // selects the row without switching the shortcut.
        return {200, List()->visualItemRect(item).center().y()};
    }
    // With ControlModifier the row is added to the selection; without it, the row becomes the
    // whole selection.
    void Pick(int row, Qt::KeyboardModifiers with = {}) const
    {
        QTest::mouseClick(List()->viewport(), Qt::LeftButton, with, RowPoint(row));
        QTest::qWait(5); // the press's follow-up runs a millisecond later
    }
    void Choose(const char* pop, const QString& text) const
    {
        const int index = Pop(pop)->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        Pop(pop)->setCurrentIndex(index);
    }
    QString Cell(int row, int column) const { return List()->topLevelItem(row)->text(column); }
    // A row without a check box also reads as off here, so the test for a missing box looks at the
    // raw data instead.
    bool On(int row) const { return List()->topLevelItem(row)->checkState(0) == Qt::Checked; }
};

class ShortcutWindowTest : public testing::Test {
protected:
    // Runs the script once the list is filled; the window closes after it.
    void Run(const std::function<void(Shown&)>& script)
    {
        ShortcutWindow window(nullptr);
        // Set after the script has returned. If the list never fills, the ASSERT leaves the lambda
        // early, this stays false and the check after Edit fails.
        bool ran = false;
        QTimer::singleShot(0, &window, [&] {
            Shown shown{window};
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown.List()->topLevelItemCount() > 0; }, 5'000));
            script(shown);
            ran = true;
            if (window.isVisible())
                window.reject();
        });
        // Closes a window that the script left open, so that Edit returns and the test fails
        // instead of hanging. With the window as its context, the timer dies with it and cannot
        // fire into a later test.
        QTimer::singleShot(30'000, &window, &QDialog::reject);
        window.Edit();
        EXPECT_TRUE(ran);
    }
    ProgramFolder folder;
};

TEST_F(ShortcutWindowTest, ShowsEveryShortcutThenFsuaeOwnKeys)
{
    // Off, first key Ctrl + Alt + Q, second key F10: shown in row 1 as an unticked box and in
    // columns 2 and 3.
    Prefs::Write("shortcut_whdquit", "0|ctrl_alt_q|f10");
    Run([](Shown& s) {
        EXPECT_EQ(s.w.windowTitle(), "Keyboard shortcuts");
        EXPECT_EQ(s.w.size(), QSize(780, 542));
        // The 34 shortcuts fill rows 0 to 33, and three rows of FS-UAE's own keys follow as 34 to
        // 36. The count label leaves those three out.
        ASSERT_EQ(s.List()->topLevelItemCount(), 37);
        EXPECT_EQ(s.w.findChild<QLabel*>("CountLabel")->text(), "34 shortcuts");
        EXPECT_EQ(QStringList({s.Cell(0, 1), s.Cell(0, 2), s.Cell(0, 3), s.Cell(0, 4), s.Cell(0, 5)}),
            QStringList({"Quit FS-UAE", "Alt + F4", "", "F12 + Q", "F12 + F4"}));
        EXPECT_TRUE(s.On(0));
        EXPECT_FALSE(s.On(1));
        EXPECT_EQ(s.Cell(1, 2), "Ctrl + Alt + Q");
        EXPECT_EQ(s.Cell(1, 3), "F10");
        EXPECT_EQ(QStringList({s.Cell(34, 1), s.Cell(34, 2), s.Cell(34, 3), s.Cell(34, 4)}),
            QStringList({"FS-UAE menu", "-", "-", "F12"}));
        // checkState() would give Unchecked for a missing box as well; an empty QVariant shows
        // that the row has none.
        EXPECT_EQ(s.List()->topLevelItem(34)->data(0, Qt::CheckStateRole), QVariant()) << "no box";
        EXPECT_EQ(s.Pop("ModPop1")->count(), 8);
        EXPECT_EQ(s.Pop("KeyPop1")->count(), 102);
        EXPECT_FALSE(s.Pop("KeyPop1")->isEnabled());
        EXPECT_EQ(s.Pop("ModPop1")->currentText(), "(no modifier)");
        EXPECT_EQ(s.Pop("KeyPop1")->currentIndex(), -1);

        s.Pick(0);
        EXPECT_TRUE(s.Pop("KeyPop1")->isEnabled());
        EXPECT_EQ(s.Pop("ModPop1")->currentText(), "Alt");
        EXPECT_EQ(s.Pop("KeyPop1")->currentText(), "F4");
        s.Pick(35);
        EXPECT_FALSE(s.Pop("KeyPop1")->isEnabled()) << "FS-UAE's own keys cannot be changed";
    });
}

// A press makes its row current, and the selection watch, reading the list after it, leaves it so: also
// when the press adds its row below a selected one, whose row the watch reads, and while it is held.
TEST_F(ShortcutWindowTest, ThePressedRowStaysCurrentWhileTheWatchReadsTheList)
{
    for (const bool held : {false, true}) {
        SCOPED_TRACE(held ? "held" : "clicked");
        Run([held](Shown& s) {
            // Counts the timeouts of the window's own selection timer, so the test waits for real
            // looks at the list and not for a guessed time.
            int looks = 0;
            QObject::connect(s.w.findChild<QTimer*>("SelWatch"), &QTimer::timeout, &s.w, [&] { ++looks; });
            const auto watched = [&](int times) {
                // Counted from the moment of the call: with 7 looks so far, watched(2) waits for
                // the ninth.
                const int until = looks + times;
                return QTest::qWaitFor([&] { return looks >= until; }, 5'000);
            };
            // No look of the watch between the two: it finds row 0 the lowest selected row.
            QTest::mouseClick(s.List()->viewport(), Qt::LeftButton, {}, s.RowPoint(0));
            // Sent directly and not through Pick, whose 5 ms wait would give the watch time to
            // look in between. Ctrl keeps row 0 selected, so a watch that fell back to the lowest
            // selected row would show F4, the key of Quit, instead of Z.
            QTest::mousePress(s.List()->viewport(), Qt::LeftButton, Qt::ControlModifier, s.RowPoint(5));
            if (!held)
                QTest::mouseRelease(s.List()->viewport(), Qt::LeftButton, Qt::ControlModifier, s.RowPoint(5));
            ASSERT_TRUE(watched(2));
            EXPECT_EQ(s.Pop("KeyPop1")->currentText(), "Z") << "Zoom, the pressed row, is current";
            if (held) {
                QTest::mouseRelease(s.List()->viewport(), Qt::LeftButton, Qt::ControlModifier, s.RowPoint(5));
                // The release must not move the current row either, so the watch gets two more
                // looks after it.
                ASSERT_TRUE(watched(2));
                EXPECT_EQ(s.Pop("KeyPop1")->currentText(), "Z");
            }
            EXPECT_EQ(s.List()->selectedItems().size(), 2);
        });
    }
}

TEST_F(ShortcutWindowTest, EditsClearsAndSaves)
{
    Run([](Shown& s) {
        s.Pick(2); // Soft reset, off
        s.Choose("ModPop2", "Ctrl"); // no key yet: nothing stored
        EXPECT_EQ(s.Cell(2, 3), "");
        s.Choose("KeyPop2", "F10");
        EXPECT_EQ(s.Cell(2, 3), "Ctrl + F10");
        EXPECT_TRUE(s.On(2)) << "a key switches the shortcut on";

        s.Pick(0);
        // Ctrl adds row 1 to row 0, so the next press of NoKey1 acts on both.
        s.Pick(1, Qt::ControlModifier);
        s.Press("NoKey1"); // from both picked rows; the quit key has no second key left: off
        EXPECT_EQ(s.Cell(0, 2), "(none)");
        EXPECT_EQ(s.Cell(1, 2), "(none)");
        EXPECT_FALSE(s.On(1));
        s.Pick(2);
        s.Press("NoKey1");
        EXPECT_TRUE(s.On(2)) << "it still has its second key";
        s.Press("Save");
        EXPECT_FALSE(s.w.isVisible());
    });
    // On, no first key, second key Ctrl + F10. The empty middle part keeps the second key in its
    // place.
    EXPECT_EQ(Prefs::Read("shortcut_softreset", "-"), "1||ctrl_f10");
    EXPECT_EQ(Prefs::Read("shortcut_whdquit", "-"), "0||");
    // Zoom was not touched, yet Save writes it too, with its default key.
    EXPECT_EQ(Prefs::Read("shortcut_zoom", "-"), "1|alt_z|");
    // The "-" fallback did not come back, so the setting exists and is empty after Save.
    EXPECT_EQ(Prefs::Read("shortcut_zoom2", "-"), "");
}

TEST_F(ShortcutWindowTest, SaveRefusesKeysThatWouldDoTwoThings)
{
    BoxAnswers ok("OK");
    Run([](Shown& s) {
        s.Pick(5); // Zoom
        s.Choose("ModPop1", "(no modifier)");
        s.Choose("KeyPop1", "F11");
        s.Press("Save");
        s.Pick(0); // Quit: Alt + F4 twice
        s.Choose("ModPop2", "Alt");
        s.Choose("KeyPop2", "F4");
        // Zoom still has the refused F11, but the message is about Quit: Quit's clash is reported
        // first, and a press of Save brings up one message, not one for each clash.
        s.Press("Save");
        s.Pick(0);
        s.Press("NoKey2");
        s.Pick(5);
        s.Choose("ModPop1", "Alt");
        s.Choose("KeyPop1", "F4");
        // Moves the selection away from Zoom, so that finding row 5 selected afterwards proves
        // that the refusal picked it. Of the two rows sharing Alt + F4, it is the later one.
        s.Pick(1);
        s.Press("Save");
        EXPECT_TRUE(s.w.isVisible());
        EXPECT_EQ(s.List()->selectedItems(), QList<QTreeWidgetItem*>({s.List()->topLevelItem(5)}))
            << "the refused row is picked";
        EXPECT_EQ(s.Pop("KeyPop1")->currentText(), "F4");
        s.Press("Cancel");
    });
    EXPECT_EQ(ok.texts,
        QStringList({"F11 is FS-UAE's own key for zoom: pick another key for Zoom.",
            "Alt + F4 is both custom 1 and custom 2 of Quit FS-UAE.",
            "Alt + F4 is used twice: Quit FS-UAE and Zoom."}));
    // Three refused saves and a Cancel: a refusal comes before the first write, so no shortcut is
    // stored in part.
    EXPECT_EQ(Prefs::ReadPrefixed("shortcut_").size(), 0) << "nothing was written";
}

TEST_F(ShortcutWindowTest, APadKeyIsRefusedForAShortcutThatIsOn)
{
    Prefs::Write("pad_keys", R"({"Pad":{"Keyboard":{"space":"fire_button"}}})");
    BoxAnswers ok("OK");
    Run([](Shown& s) {
        s.Pick(5);
        s.Choose("ModPop1", "(no modifier)");
        s.Choose("KeyPop1", "Space");
        s.Press("Save");
        EXPECT_TRUE(s.w.isVisible());
        // Unticking keeps the key. The second Save therefore passes without a message and stores
        // "0|space|", off but with Space remembered.
        s.List()->topLevelItem(5)->setCheckState(0, Qt::Unchecked);
        s.Press("Save"); // off: its keys are not checked
    });
    EXPECT_EQ(ok.texts,
        QStringList({"Space is a key of the controller version Pad \u00B7 Keyboard (Controller + keyboard "
                     "keys): pick "
                     "another key for Zoom."}));
    EXPECT_EQ(Prefs::Read("shortcut_zoom", "-"), "0|space|");
}

TEST_F(ShortcutWindowTest, DefaultsEmptyTheSettingsAtOnce)
{
    Prefs::Write("shortcut_quit", "0|alt_q|");
    Prefs::Write("shortcut_fullscreen2", "1|ctrl_f5");
    Run([](Shown& s) {
        EXPECT_FALSE(s.On(0));
        // Takes effect in the settings at once, unlike the other edits: the Cancel below does not
        // bring the old values back.
        s.Press("Defaults");
        EXPECT_TRUE(s.On(0));
        EXPECT_EQ(s.Cell(0, 2), "Alt + F4");
        EXPECT_EQ(s.Cell(4, 3), "Alt + F");
        s.Press("Cancel");
    });
    // Emptied rather than removed, since the "-" fallback is not returned; the window showed the
    // default keys after the reset.
    EXPECT_EQ(Prefs::Read("shortcut_quit", "-"), "");
    EXPECT_EQ(Prefs::Read("shortcut_fullscreen2", "-"), "");
}

TEST_F(ShortcutWindowTest, ColumnWidthsPersist)
{
    // The list has six columns, so a value with five parts is dropped whole and the default widths
    // are used, even though its first parts could be read. The star stands for column 1, whose
    // width is not stored.
    Prefs::Write("keys_cols", "50,*,100,100,100");
    Run([](Shown& s) {
        QHeaderView* header = s.List()->header();
        EXPECT_EQ(header->sectionSize(0), 34) << "five parts are no widths";
        EXPECT_EQ(header->sectionSize(2), 144);
        ASSERT_TRUE(
            QTest::qWaitFor([] { return Prefs::Read("keys_cols", "") == "34,*,144,100,106,136"; }, 5'000));
        header->resizeSection(2, 200);
        // The new width reaches the setting some time after the resize, so the test polls for it
        // instead of reading once.
        ASSERT_TRUE(
            QTest::qWaitFor([] { return Prefs::Read("keys_cols", "") == "34,*,200,100,106,136"; }, 5'000));
        s.Press("Cancel");
    });
    EXPECT_EQ(Prefs::Read("keys_cols", ""), "34,*,200,100,106,136") << "Cancel keeps the widths";
    // A second window reads the stored widths when it opens, which shows that they outlive the
    // first one.
    Run([](Shown& s) { EXPECT_EQ(s.List()->header()->sectionSize(2), 200); });
}

} // namespace shortcut_window_test
