#include "windows/KeyLayoutWindow.h"
#include "windows/keys/KeyLayoutDialog.h"

#include "appearance/Theme.h"
#include "core/LocalDB.h"
#include "fsuae/DataListings.h"
#include "keys/LayoutFile.h"
#include "keys/LayoutKeys.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "windows/keys/BoxAnswers.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace key_layout_window_test {

using Keys::LayoutActionIndex;
using Keys::LayoutKeyIndex;

// Stands in for the real keyboard: the window's poll asks Down about a key code, and a script
// presses or releases keys by changing the set. Nothing reaches the window as an event this way,
// so a change takes effect only at a later poll, and scripts wait with qWaitFor after making one.
class FakeKeys : public Keys::KeyStates {
public:
    bool Down(int code) const override { return down.contains(code); }
    QSet<int> down;
};

// Turns a key's name in a layout file, without its "key_" prefix, into the code that Down is asked
// about. The name must be one the key table holds, since its index goes straight into LayoutKeyAt.
int Code(const char* key)
{
    return Keys::LayoutKeyAt(LayoutKeyIndex(QString::fromLatin1(key))).code;
}

// The layout window over the FS-UAE folder's keyboards folder, driven while it is shown.
class LayoutWindow : public testing::Test {
protected:
    void SetUp() override { QDir().mkpath(Folder()); }
    QString Folder() const { return fsuae.Fsuae("Data/Devs/Keyboards"); }
    QByteArray File(const QString& name) const
    {
        return LocalDB::ReadAll(Folder() + "/" + name, LocalDB::kSmallFileMost);
    }
    void Put(const QString& name, const QByteArray& text) const
    {
        fsuae.WriteFsuae("Data/Devs/Keyboards/" + name, text);
    }

    // Runs the script once the window shows; the window's answer.
    QString Run(const QString& layout, const std::function<void(KeyLayoutDialog&)>& script)
    {
        KeyLayoutDialog window(nullptr, Folder());
        // Set before Run, as the script starts only once the window is up. The window keeps a
        // pointer to the fixture's member, which outlives it.
        if (fakeKeys)
            window.States = &keys;
        // Reads the member anew at every call, so a script moves the window's time on by adding to
        // it.
        window.Clock = [this] { return now; };
        bool ran = false;
        // Run blocks in the window's own event loop, so the script is queued first and fires from
        // inside that loop. A failed ASSERT in a script leaves only the script: the lines after it
        // still run and close the window.
        QTimer::singleShot(0, &window, [&] {
            script(window);
            ran = true;
            if (window.isVisible())
                window.reject();
        });
        // Ends a window that would otherwise stay open and hang the test. With the window as its
        // context, the timer is dropped when the window goes, so it can't fire on a dead one.
        QTimer::singleShot(20'000, &window, &QDialog::reject);
        const QString saved = window.Run(layout);
        // Fails when Run came back without the script having finished, which would otherwise pass
        // with nothing checked.
        EXPECT_TRUE(ran);
        return saved;
    }

    // A row's widgets carry the number of their action in their object name. Section and value are
    // both needed, as "up" stands in "amiga" and in "cd32" with a row of its own.
    static QComboBox* Pop(QWidget& w, const char* section, const char* value)
    {
        return w.findChild<QComboBox*>(QStringLiteral("Pop%1").arg(
            LayoutActionIndex(QString::fromLatin1(section), QString::fromLatin1(value))));
    }
    static QPushButton* Press(QWidget& w, const char* section, const char* value)
    {
        return w.findChild<QPushButton*>(QStringLiteral("Press%1").arg(
            LayoutActionIndex(QString::fromLatin1(section), QString::fromLatin1(value))));
    }
    // Matches the caption exactly and takes the first hit, so it suits captions that occur once.
    // The rows' "Press" buttons share theirs and are found by Press instead.
    static QPushButton* Button(QWidget& w, const char* caption)
    {
        for (QPushButton* button : w.findChildren<QPushButton*>())
            if (button->text() == QLatin1String(caption))
                return button;
        ADD_FAILURE() << "no button " << caption;
        return nullptr;
    }
    static QString Note(QWidget& w) { return w.findChild<QLabel*>(QStringLiteral("NoteLabel"))->text(); }
    static void Click(QWidget& w, const char* caption)
    {
        QTest::mouseClick(Button(w, caption), Qt::LeftButton);
    }
    static void Name(QWidget& w, const QString& name)
    {
        w.findChild<QLineEdit*>(QStringLiteral("NameField"))->setText(name);
    }

    FsuaeFolder fsuae;
    FakeKeys keys;
    // Set to false before Run to leave the window with its own source of key states, fed by real
    // key events.
    bool fakeKeys = true;
    // Stands still unless a script moves it, so however slow the computer is, a capture doesn't
    // run out of time by itself.
    double now = 1e9;
};

// The default layout's file, whose bytes the layout file's own tests pin.
QByteArray DefaultFile()
{
    const Keys::LayoutContent defaults = Keys::DefaultLayout();
    return Keys::LayoutFileText(defaults, defaults.keys);
}

TEST_F(LayoutWindow, ANewLayoutOpensOnItsDefaultsAndSavesThem)
{
    const QString saved = Run(QString(), [](KeyLayoutDialog& w) {
        EXPECT_EQ(w.windowTitle(), "Map virtual joystick keys");
        EXPECT_EQ(w.size(), QSize(640, 592));
        EXPECT_EQ(w.findChild<QComboBox*>("LayoutPop")->currentText(), "New layout");
        QComboBox* up = Pop(w, "amiga", "up");
        // The count includes "(none)", which is row 0; a key's row is therefore its table index
        // plus 1.
        EXPECT_EQ(up->count(), 88);
        EXPECT_EQ(up->currentText(), "Arrow up");
        EXPECT_EQ(Pop(w, "amiga", "1")->currentText(), "Right Ctrl");
        // Asks whether the row itself is hidden, whatever the state of the window around it.
        EXPECT_FALSE(Pop(w, "amiga", "pause")->isVisibleTo(&w));
        EXPECT_EQ(Button(w, "Cancel")->geometry(), QRect(420, 554, 96, 24));
        EXPECT_EQ(Button(w, "Save")->geometry(), QRect(524, 554, 96, 24));
        // The special rows add 128 pixels: the height goes from 592 to 720, and Save moves down
        // from 554 to 682 with the bottom edge. Unticking must give back exactly the first size.
        w.findChild<QCheckBox*>()->setChecked(true);
        EXPECT_EQ(w.size(), QSize(640, 720));
        EXPECT_TRUE(Pop(w, "cd32", "pause")->isVisibleTo(&w));
        EXPECT_EQ(Pop(w, "cd32", "pause")->geometry(), QRect(424, 578, 132, 24));
        EXPECT_EQ(Button(w, "Save")->y(), 682);
        w.findChild<QCheckBox*>()->setChecked(false);
        EXPECT_EQ(w.size(), QSize(640, 592));
        // The blanks around the name are dropped, from the answer as well as from the file name.
        Name(w, "  Arrows  ");
        Click(w, "Save");
    });
    EXPECT_EQ(saved, "Arrows");
    EXPECT_EQ(File("Arrows.ini"), DefaultFile());
    EXPECT_TRUE(FSUAE::KeyboardLayouts().contains("Arrows")) << "the controller menu offers it";
}

TEST_F(LayoutWindow, PicksCapturesCopiesAndSaves)
{
    // Holds what a rewrite could lose: two keys for one action, remarks, a special key and a
    // section the window has no rows for.
    Put("Pad.ini",
        "[device]\r\ntype = keyboard\r\n# mine\r\n\r\n[amiga]\r\nkey_a = up\r\nkey_b = up\r\n"
        "key_c = 1\r\nkey_d = 1\r\n; joystick\r\n\r\n[cd32]\r\nkey_g = green\r\nkey_p = pause\r\n"
        "[other]\r\nx = 1\r\n");
    // Asked for in another case than the file's: the file is found all the same, while the name
    // field keeps the spelling it was given.
    const QString saved = Run("PAD", [this](KeyLayoutDialog& w) {
        EXPECT_EQ(w.findChild<QComboBox*>("LayoutPop")->currentText(), "Pad");
        EXPECT_EQ(w.findChild<QLineEdit*>("NameField")->text(), "PAD");
        EXPECT_TRUE(w.findChild<QCheckBox*>()->isChecked()) << "the file gives a special key";
        // A and B are both given for Up, and the row shows the first.
        EXPECT_EQ(Pop(w, "amiga", "up")->currentText(), "A");
        EXPECT_EQ(Pop(w, "amiga", "1")->currentText(), "C");

        // A capture waits for the mouse's poll, takes the next key and warns of a clash in its section.
        QTest::mouseClick(Press(w, "amiga", "1"), Qt::LeftButton);
        EXPECT_EQ(Press(w, "amiga", "1")->text(), "...");
        EXPECT_EQ(Note(w), "Press the key for Fire button (joystick), or Esc to cancel.");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Listening(); }, 5'000));
        // Left Ctrl is down together with A, and A is the one taken: Ctrl alone may be the first
        // half of AltGr.
        keys.down = {Code("lctrl"), Code("a")};
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Listening(); }, 5'000));
        EXPECT_EQ(Press(w, "amiga", "1")->text(), "Press");
        EXPECT_EQ(Pop(w, "amiga", "1")->currentText(), "A");
        EXPECT_EQ(Note(w), "A is also used for Up: change one of them.");
        // Let go before the next capture, so that A plays no part in it.
        keys.down.clear();

        // Escape ends a capture, the row keeps its key; so does the time-out.
        QTest::mouseClick(Press(w, "amiga", "2"), Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Listening(); }, 5'000));
        // Escape wins over S, though both are found down at once.
        keys.down = {Keys::kEscapeCode, Code("s")};
        ASSERT_TRUE(QTest::qWaitFor([&] { return Press(w, "amiga", "2")->text() == "Press"; }, 5'000));
        EXPECT_EQ(Pop(w, "amiga", "2")->currentText(), "(none)");
        EXPECT_EQ(Note(w), "");
        // S is already down when the capture is asked for, so it isn't taken as the answer; the
        // row stays on "(none)" until the time-out.
        keys.down = {Code("s")};
        QTest::mouseClick(Press(w, "amiga", "2"), Qt::LeftButton);
        // Jumps the window's clock past the time-out, so the test needn't sit through it.
        now += 8'100'000;
        ASSERT_TRUE(QTest::qWaitFor([&] { return Press(w, "amiga", "2")->text() == "Press"; }, 5'000));
        EXPECT_EQ(Pop(w, "amiga", "2")->currentText(), "(none)");
        keys.down.clear();

        Pop(w, "amiga", "1")->setCurrentIndex(LayoutKeyIndex("space") + 1);
        EXPECT_EQ(Note(w), "") << "a key picked by hand clears the note";
        // Copies by role: the fire button's Space goes to red and Up's A to up, while blue gets
        // nothing as the 2nd button has no key.
        Click(w, "Use these keys on the CD32 pad too");
        EXPECT_EQ(Pop(w, "cd32", "red")->currentText(), "Space");
        EXPECT_EQ(Pop(w, "cd32", "up")->currentText(), "A");
        EXPECT_EQ(Pop(w, "cd32", "blue")->currentText(), "(none)");
        // Gives green the key that red got from the copy, so the second copy meets a clash and
        // must empty green. That is why the saved file has no line for green, though it began with
        // key_g.
        Pop(w, "cd32", "green")->setCurrentIndex(LayoutKeyIndex("space") + 1);
        Click(w, "Use these keys on the CD32 pad too");
        EXPECT_EQ(Pop(w, "cd32", "green")->currentText(), "(none)") << "a clash with a copied key goes";
        Click(w, "Save");
    });
    // The answer is the name as typed, yet the text is saved into the existing Pad.ini.
    EXPECT_EQ(saved, "PAD");
    // The changed lines change in place and the extra key of the changed fire button goes; the keys
    // the file lacked join their section; every other line stays where and as it was.
    EXPECT_EQ(File("Pad.ini"),
        "[device]\r\ntype = keyboard\r\n# mine\r\n\r\n[amiga]\r\nkey_a = up\r\nkey_b = up\r\nkey_space = "
        "1\r\n; joystick\r\n\r\n[cd32]\r\nkey_p = pause\r\nkey_a = up\r\nkey_space = red\r\n[other]\r\nx = "
        "1\r\n");
}

TEST_F(LayoutWindow, KeysFromTheWindowsOwnKeyEvents)
{
    fakeKeys = false; // the window's own
    Run(QString(), [](KeyLayoutDialog& w) {
        QTest::mouseClick(Press(w, "amiga", "2"), Qt::LeftButton);
        auto* field = w.findChild<QLineEdit*>("CatchField");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Listening(); }, 5'000));
        // AltGr as X11 reports it: Left Ctrl, then the Right Alt key (input code 100, X code 108).
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier, 29 + 8, 0, 0);
        QKeyEvent altGr(QEvent::KeyPress, Qt::Key_AltGr, Qt::NoModifier, 100 + 8, 0, 0);
        // Ctrl comes first and must not end the capture on its own, or the row would read Left
        // Ctrl.
        QApplication::sendEvent(field, &ctrl);
        QApplication::sendEvent(field, &altGr);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Listening(); }, 5'000));
        EXPECT_EQ(Pop(w, "amiga", "2")->currentText(), "Right Alt / AltGr");
        EXPECT_EQ(field->text(), "") << "the field swallows what is typed";
    });
}

// A quick tap, pressed and released between two polls, is taken all the same.
TEST_F(LayoutWindow, AKeyTappedBetweenTwoPollsIsTaken)
{
    fakeKeys = false;
    Run(QString(), [](KeyLayoutDialog& w) {
        QTest::mouseClick(Press(w, "amiga", "2"), Qt::LeftButton);
        auto* field = w.findChild<QLineEdit*>("CatchField");
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.Listening(); }, 5'000));
        // S (input code 31, X code 39): no poll can run between these two.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, 31 + 8, 0, 0);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_S, Qt::NoModifier, 31 + 8, 0, 0);
        // sendEvent delivers at once without going through the event loop, so no timer can fire in
        // between.
        QApplication::sendEvent(field, &press);
        QApplication::sendEvent(field, &release);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !w.Listening(); }, 5'000));
        EXPECT_EQ(Pop(w, "amiga", "2")->currentText(), "S");
    });
}

TEST_F(LayoutWindow, SaveRefusesBadNamesAndClashes)
{
    Put("Other.ini", "[amiga]\r\nkey_q = up\r\n");
    // Made outside Run so that its timer is already polling when the box opens, and its texts can
    // be read after the window has closed.
    BoxAnswers cancel("Cancel");
    const QString saved = Run(QString(), [&](KeyLayoutDialog& w) {
        // The first entry spells out its type so that the braced list has one; the others follow
        // it.
        for (const auto& [name, note] : {std::pair<QString, QString>{"", "Give the layout a name first."},
                 {"a:b", "The name can't have any of these: \\ / : * ? < > | \""},
                 {"Keyboard", "Choose another name."}, {"nul", "Choose another name."},
                 {"Pad.", "The name can't end with a dot or a blank."}}) {
            Name(w, name);
            Click(w, "Save");
            EXPECT_EQ(Note(w), note) << name.toStdString();
        }
        // Gives the 2nd button the key that Up has by default, a clash that Save must refuse even
        // under a good name.
        Pop(w, "amiga", "2")->setCurrentIndex(LayoutKeyIndex("up") + 1);
        Name(w, "Fine");
        Click(w, "Save");
        EXPECT_EQ(Note(w), "Arrow up is used for both Up and 2nd button.");
        Pop(w, "amiga", "2")->setCurrentIndex(0);
        // Differs from Other.ini only in case and still counts as the same layout.
        Name(w, "other");
        Click(w, "Save"); // asks, and Cancel keeps the window open
        EXPECT_TRUE(w.isVisible());
        Click(w, "Cancel");
    });
    EXPECT_EQ(saved, "");
    // Exactly one question: the bad names and the clash were refused in the note, without a box.
    EXPECT_EQ(cancel.texts, QStringList({"A layout called \"other\" already exists. Replace it?"}));
    EXPECT_EQ(File("Other.ini"), "[amiga]\r\nkey_q = up\r\n");
    EXPECT_FALSE(QFileInfo::exists(Folder() + "/Fine.ini"));
}

// A layout that cannot be read, or is far larger than a layout can be (refused before it is read), is
// named in the note and not replaced without a question.
TEST_F(LayoutWindow, ALayoutThatCouldNotBeReadIsNotReplacedWithoutAQuestion)
{
    struct Case {
        const char* name;
        qint64 size; // grown to this size, sparse; 0 to read it through a failing read
        const char* note;
    };
    for (const Case& c : {Case{"Locked", 0, "Could not read Locked.ini"},
             Case{"Huge", 299LL * 1024 * 1024, "Huge.ini was not read: it is larger than 1 MB"}}) {
        SCOPED_TRACE(c.name);
        const QString file = QString::fromLatin1(c.name) + ".ini";
        Put(file, "[amiga]\r\nkey_q = up\r\n# much more\r\n");
        QFile grown(Folder() + "/" + file);
        // Opening alone leaves Locked.ini as it is; only a size above 0 stretches the file.
        ASSERT_TRUE(grown.open(QIODevice::ReadWrite) && (c.size == 0 || grown.resize(c.size)));
        grown.close();
        // Read before the fault is set, because File goes through LocalDB too. The huge file is
        // left out, being far over the limit File reads with.
        const QByteArray before = c.size == 0 ? File(file) : QByteArray();
        LocalDB::SetReadFaultForTest([](const QString& path) { return path.endsWith("Locked.ini"); });
        BoxAnswers cancel("Cancel");
        Run(QString::fromLatin1(c.name), [&](KeyLayoutDialog& w) {
            EXPECT_EQ(Note(w), c.note);
            // Neither the file's Q nor the default Arrow up: a layout that wasn't read opens with
            // the row empty.
            EXPECT_EQ(Pop(w, "amiga", "up")->currentText(), "(none)");
            Click(w, "Save");
            EXPECT_TRUE(w.isVisible());
        });
        // Taken away before the file is compared, and so that later tests read normally.
        LocalDB::SetReadFaultForTest(nullptr);
        // Stops here on a wrong count, as the next line reads the first text.
        ASSERT_EQ(cancel.texts.size(), 1);
        EXPECT_TRUE(cancel.texts[0].contains("could not be read")) << cancel.texts[0].toStdString();
        if (c.size == 0)
            EXPECT_EQ(File(file), before);
        else
            EXPECT_EQ(QFileInfo(Folder() + "/" + file).size(), c.size);
    }
}

TEST_F(LayoutWindow, Screenshot)
{
    // Loaded before the window is made, so that it is built and painted in this theme.
    Theme::Load(QStringLiteral("wb2"));
    Run(QString(), [](KeyLayoutDialog& w) {
        w.findChild<QCheckBox*>()->setChecked(true);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
        const QImage shot = w.grab().toImage();
        const QString folder = QStringLiteral(PELLOQUIN_BUILD_DIR "/artefacts");
        QDir().mkpath(folder);
        ASSERT_TRUE(shot.save(folder + QStringLiteral("/keyboard-layout-window.png")));
        // The picture is in device pixels, so its size is divided by the ratio here and the points
        // looked up below are multiplied by it.
        EXPECT_EQ(shot.size() / shot.devicePixelRatio(), QSize(640, 720));
        const QColor background = w.palette().color(QPalette::Window);
        EXPECT_EQ(shot.pixelColor(QPoint(630, 5) * shot.devicePixelRatio()), background);
        // The special rows' pop-ups are painted where they stand.
        const QRect pop = Pop(w, "cd32", "pause")->geometry();
        // Walks along the middle of the pop-up until a pixel differs from the background. With the
        // pop-up at 424, 578 and 132 by 24, that is x from 426 to 552 in steps of 3, at y 589.
        bool drawn = false;
        for (int x = pop.left() + 2; x < pop.right() && !drawn; x += 3)
            drawn = shot.pixelColor(QPoint(x, pop.center().y()) * shot.devicePixelRatio()) != background;
        EXPECT_TRUE(drawn);
    });
}

TEST_F(LayoutWindow, EditCreatesTheFolderAndNeedsFsuae)
{
    // Removes the folder SetUp made, so that Edit has to create it.
    QDir(Folder()).removeRecursively();
    // Edit makes its window itself and blocks until it closes, so the window is looked up as the
    // active modal one from a timer queued beforehand.
    QTimer::singleShot(0, [] {
        auto* shown = qobject_cast<KeyLayoutDialog*>(QApplication::activeModalWidget());
        ASSERT_TRUE(shown);
        QTest::mouseClick(Button(*shown, "Cancel"), Qt::LeftButton);
    });
    EXPECT_EQ(KeyLayoutWindow::Edit(nullptr, QString()), "");
    EXPECT_TRUE(QFileInfo(Folder()).isDir());
    EXPECT_TRUE(QDir(Folder()).isEmpty()) << "Cancel writes nothing";

    QDir(fsuae.Fsuae()).removeRecursively(); // FS-UAE not located: no window
    // Closes any modal window that opens after all, so that a failure here can't hang the test. It
    // repeats, in case a second one follows the first.
    QTimer guard;
    QObject::connect(&guard, &QTimer::timeout, [] {
        if (QWidget* shown = QApplication::activeModalWidget())
            shown->close();
    });
    guard.start(5'000);
    EXPECT_EQ(KeyLayoutWindow::Edit(nullptr, "Pad"), "");
}

} // namespace key_layout_window_test
