/*
 * Drives the modal pad keys window as a person would, then checks what it returns and what it
 * leaves in the pad_keys setting. Run queues a script and calls PadKeysWindow::Edit, which blocks,
 * so the script runs inside the window's event loop and works the controls through Shown. Once the
 * script is over the window is closed, Edit returns, and the test compares the result with the
 * stored JSON. Tests that expect a message box create a BoxAnswers before Run, to answer the box
 * and collect its text.
 */
#include "windows/PadKeysWindow.h"
#include "windows/keys/PadKeysDialog.h"

#include "core/Prefs.h"
#include "fsuae/PadVersions.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "windows/keys/BoxAnswers.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace pad_keys_window_test {

// Stands between controller and version in the result of Edit, as in "Gamepad · Left hand".
const QString kDot = QStringLiteral(" \u00B7 ");

// The pad keys window while it is shown, with its controls.
struct Shown {
    QDialog& w;

    QComboBox* Pop(const char* name) const { return w.findChild<QComboBox*>(QLatin1String(name)); }
    QString Name() const { return w.findChild<QLineEdit*>("NameBox")->text(); }
    void SetName(const QString& name) const { w.findChild<QLineEdit*>("NameBox")->setText(name); }
    // Buttons are found by their exact caption, so a changed caption in the window must be changed
    // in these tests too.
    QPushButton* Button(const char* caption) const
    {
        for (QPushButton* button : w.findChildren<QPushButton*>())
            if (button->text() == QLatin1String(caption))
                return button;
        ADD_FAILURE() << "no button " << caption;
        return nullptr;
    }
    void Press(const char* caption) const { QTest::mouseClick(Button(caption), Qt::LeftButton); }
    void Choose(const char* pop, const QString& text) const
    {
        // The text must match an item exactly. The ASSERT leaves just this helper: the calling
        // script goes on with the old choice, and the test is marked as failed.
        const int index = Pop(pop)->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        Pop(pop)->setCurrentIndex(index);
    }
    // Both menus are set before the press, because the button takes the key and job they show at
    // that moment.
    void Add(const QString& key, const QString& job) const
    {
        Choose("KeyPop", key);
        Choose("JobPop", job);
        Press("Add / change");
    }
    // Gives each row as "key | job". The hint shown in an empty list fills the first column alone,
    // so it reads with a bar and nothing after it.
    QStringList Rows() const
    {
        auto* list = w.findChild<QTreeWidget*>("KeyList");
        QStringList rows;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            rows.append(list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1));
        return rows;
    }
    QStringList Versions() const
    {
        QStringList items;
        for (int i = 0; i < Pop("VerPop")->count(); ++i)
            items.append(Pop("VerPop")->itemText(i));
        return items;
    }
};

class PadKeysWindowTest : public testing::Test {
protected:
    // Opens the window on the pad and version; the script runs once the versions are filled.
    QString Run(const QStringList& pads, const QString& pad, const QString& version,
        const std::function<void(Shown&)>& script)
    {
        // Queued before Edit is called, as Edit does not return until the window closes. Capturing
        // by reference works for the same reason: this stack frame outlives the script.
        QTimer::singleShot(0, [&] {
            auto* window = qobject_cast<PadKeysDialog*>(QApplication::activeModalWidget());
            ASSERT_TRUE(window);
            Shown shown{*window};
            // The version menu holds "New version..." even with nothing stored, so this wait also
            // ends for a controller without versions.
            ASSERT_TRUE(QTest::qWaitFor([&] { return shown.Pop("VerPop")->count() > 0; }, 5'000));
            script(shown);
            // A script that pressed Save or Cancel with success has already hidden the window.
            // Otherwise it is rejected here so that Edit returns, with an empty result.
            if (window->isVisible())
                window->reject();
        });
        return PadKeysWindow::Edit(nullptr, pads, pad, version);
    }
    // As a fixture member it is made anew for each test. The tests count on starting without
    // stored settings.
    ProgramFolder folder;
};

TEST_F(PadKeysWindowTest, ANewVersionIsAddedToAndSaved)
{
    // "Other" is not among the controllers passed in, so the window falls back to the first entry,
    // and the version is saved under "Gamepad".
    const QString result = Run({"Gamepad", "Stick", "Gamepad"}, "Other", "", [](Shown& s) {
        EXPECT_EQ(s.w.windowTitle(), "Controller + keyboard keys");
        EXPECT_EQ(s.w.size(), QSize(620, 540));
        EXPECT_EQ(s.Pop("PadPop")->currentIndex(), 0);
        EXPECT_EQ(s.Pop("PadPop")->count(), 3);
        EXPECT_EQ(s.Versions(), QStringList({"New version..."}));
        EXPECT_EQ(s.Name(), "Keyboard");
        EXPECT_FALSE(s.Button("Delete")->isEnabled());
        EXPECT_FALSE(s.Button("Remove the chosen key")->isEnabled());
        EXPECT_EQ(s.Rows(), QStringList({"(no keys yet: choose one below and press Add) | "}));
        EXPECT_EQ(s.Pop("KeyPop")->currentText(), "SPACE");
        EXPECT_EQ(s.Pop("JobPop")->currentText(), "2nd button");
        EXPECT_EQ(s.Pop("KeyPop")->count(), 132);
        EXPECT_GE(s.Pop("KeyPop")->findText("KP ENTER"), 0);

        // Adds SPACE with the preset job "2nd button". The later Add of SPACE changes that row's
        // job instead of adding a row, and LALT is listed above SPACE although it came second.
        s.Press("Add / change");
        s.Add("LALT", "Fire button");
        s.Add("SPACE", "CD32 pad: red");
        EXPECT_EQ(s.Rows(), QStringList({"LALT | Fire button", "SPACE | CD32 pad: red"}));
        EXPECT_TRUE(s.Button("Remove the chosen key")->isEnabled());
        s.Press("Remove the chosen key"); // SPACE, the one just changed, is picked
        EXPECT_EQ(s.Rows(), QStringList({"LALT | Fire button"}));
        QTest::keyClick(&s.w, Qt::Key_Escape);
        EXPECT_TRUE(s.w.isVisible()) << "Escape presses no button";
        // The line break becomes a space, and the outer blanks and the dot are dropped: the dot
        // separates controller and version in the result, so it may not end a name. What is left
        // is "Left hand".
        s.SetName(" Left\nhand \u00B7 ");
        s.Press("Save");
    });
    EXPECT_EQ(result, "Gamepad" + kDot + "Left hand");
    // The JSON nests controller, version and key. Keys and jobs are stored as lower-case ids, so
    // "LALT" with "Fire button" becomes "lalt":"fire_button".
    EXPECT_EQ(Prefs::Read("pad_keys", ""), R"({"Gamepad":{"Left hand":{"lalt":"fire_button"}}})");
    EXPECT_EQ(FSUAE::PadVersionNames("Gamepad"), QStringList({"Left hand"})) << "the menu offers it";
}

TEST_F(PadKeysWindowTest, KeysThatWouldDoTwoThingsAreRefused)
{
    // The value reads on or off, first key, second key: this shortcut is on, has Space as its
    // first key and no second one.
    Prefs::Write("shortcut_fullkb", "1|space|");
    BoxAnswers ok("OK");
    Run({"Gamepad"}, "Gamepad", "", [](Shown& s) {
        s.Add("F12", "Fire button");
        s.Add("SPACE", "Fire button");
        s.Add("BACKQUOTE", "Fire button"); // the plain key of the Amiga Tab key shortcut, on by default
        EXPECT_EQ(s.Rows(), QStringList({"(no keys yet: choose one below and press Add) | "}));
        s.Press("Cancel");
    });
    EXPECT_EQ(ok.texts,
        QStringList({"F12 is FS-UAE's own key for the FS-UAE menu: pick another key.",
            "SPACE is the key of the shortcut \"Full keyboard on / off\" (Keyboard shortcuts): pick another "
            "key, or "
            "change the shortcut first.",
            "BACKQUOTE is the key of the shortcut \"Amiga Tab key\" (Keyboard shortcuts): pick another key, "
            "or change "
            "the shortcut first."}));
    // The fallback "-" comes back because pad_keys was never written; a stored empty value would
    // read as "".
    EXPECT_EQ(Prefs::Read("pad_keys", "-"), "-");
}

TEST_F(PadKeysWindowTest, AnotherStoredVersionIsReplacedOnlyAfterAQuestion)
{
    const QString stored = R"({"Gamepad":{"Keyboard":{"space":"fire_button"},"Keyboard 3":{"x":"jump"}}})";
    Prefs::Write("pad_keys", stored);
    // Cancel has to come first: it leaves the setting untouched, so the Replace round starts from
    // the same stored versions.
    for (const char* answer : {"Cancel", "Replace"}) {
        BoxAnswers answers(QString::fromLatin1(answer));
        const QString result = Run({"Gamepad"}, "Gamepad", "", [](Shown& s) {
            EXPECT_EQ(s.Versions(), QStringList({"Keyboard", "Keyboard 3", "New version..."}));
            EXPECT_EQ(s.Pop("VerPop")->currentText(), "New version...");
            EXPECT_EQ(s.Name(), "Keyboard 2") << "the first free name";
            s.Add("A", "Up");
            // Differs from the stored "Keyboard 3" in case alone and still counts as the same
            // version; the question shows the stored spelling.
            s.SetName("keyboard 3");
            s.Press("Save");
            // After "Replace" the save has closed the window and the script is done. After
            // "Cancel" it is still open, and the stored version can be looked at.
            if (!s.w.isVisible())
                return;
            s.Choose("VerPop", "Keyboard 3");
            EXPECT_EQ(s.Rows(), QStringList({"X | jump"})) << "a job the window does not know shows as it is";
            EXPECT_TRUE(s.Button("Delete")->isEnabled());
            s.Press("Cancel");
        });
        EXPECT_EQ(answers.texts,
            QStringList({"A version called \"Keyboard 3\" already exists for Gamepad. Replace it?"}));
        if (QLatin1String(answer) == QLatin1String("Cancel")) {
            EXPECT_EQ(result, "");
            EXPECT_EQ(Prefs::Read("pad_keys", ""), stored);
        } else {
            // The new spelling takes the place of the old one, and the old key x is gone: versions
            // are replaced whole, not merged.
            EXPECT_EQ(result, "Gamepad" + kDot + "keyboard 3");
            EXPECT_EQ(Prefs::Read("pad_keys", ""),
                R"({"Gamepad":{"Keyboard":{"space":"fire_button"},"keyboard 3":{"a":"up"}}})");
        }
    }
}

TEST_F(PadKeysWindowTest, SavingWithoutKeysRemovesOnlyTheEditedVersion)
{
    Prefs::Write("pad_keys", R"({"Gamepad":{"Keyboard":{"space":"fire_button"},"Other":{"x":"up"}}})");
    // The version asked for is matched without regard to case: "keyboard" opens "Keyboard".
    const QString result = Run({"Gamepad"}, "Gamepad", "keyboard", [](Shown& s) {
        EXPECT_EQ(s.Pop("VerPop")->currentText(), "Keyboard");
        // Selecting a row loads its job into the menu below, and it also decides which key the
        // remove button takes out.
        s.w.findChild<QTreeWidget*>("KeyList")->topLevelItem(0)->setSelected(true);
        EXPECT_EQ(s.Pop("JobPop")->currentText(), "Fire button");
        s.Press("Remove the chosen key");
        // The name of another stored version is typed on purpose. With no keys left, Save removes
        // the version that was opened, "Keyboard", and must neither overwrite nor remove "Other".
        s.SetName("Other");
        s.Press("Save");
    });
    // With the version gone, the result is the controller alone, without the dot.
    EXPECT_EQ(result, "Gamepad");
    EXPECT_EQ(Prefs::Read("pad_keys", ""), R"({"Gamepad":{"Other":{"x":"up"}}})");
}

TEST_F(PadKeysWindowTest, DeletingIsWrittenOnlyBySave)
{
    const QString stored = R"({"Gamepad":{"Keyboard":{"space":"fire_button"}}})";
    Prefs::Write("pad_keys", stored);
    EXPECT_EQ(Run({"Gamepad"}, "Gamepad", "Gone",
                  [](Shown& s) {
                      EXPECT_EQ(s.Pop("VerPop")->currentText(), "Keyboard")
                          << "a missing version opens the first";
                      s.Press("Delete");
                      EXPECT_EQ(s.Versions(), QStringList({"New version..."}));
                      s.Press("Cancel");
                  }),
        "");
    EXPECT_EQ(Prefs::Read("pad_keys", ""), stored);
    EXPECT_EQ(Run({"Gamepad"}, "Gamepad", "Keyboard",
                  [](Shown& s) {
                      s.Press("Delete");
                      s.Press("Save");
                  }),
        "Gamepad");
    // Removing the last version also removes its controller's entry, which leaves an empty object
    // rather than "Gamepad":{}.
    EXPECT_EQ(Prefs::Read("pad_keys", ""), "{}");
    // Called directly and not through Run, since no window is expected and a queued script would
    // find none.
    EXPECT_EQ(PadKeysWindow::Edit(nullptr, {}, "Gamepad", ""), "") << "no controller: no window";
}

} // namespace pad_keys_window_test
