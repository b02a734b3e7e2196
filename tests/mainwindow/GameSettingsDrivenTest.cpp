// The per-game settings window opened from the program's own window, worked as a person would, and
// the settings it saved at the end of the configurations the next starts write.

#include "QuickWatch.h"

#include "fsuae/GameSettingsGeometry.h"
#include "fsuae/GameSettingsTables.h"
#include "mainwindow/optionspage/OptionsPage.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/running/RunGames.h"
#include "support/AnswerBox.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"
#include "windows/gamesettings/GameSettingsWindow.h"
#include "windows/gamesettings/PadCanvas.h"

#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace game_settings_driven_test {

// Looks through the window's descendants at every depth, so a button on another page of the window
// is found too. The caption must match exactly, trailing dots included. A miss is reported with
// ADD_FAILURE because ASSERT cannot be used in a function that returns a value.
QPushButton* ButtonIn(QWidget& window, const QString& caption)
{
    for (QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->text() == caption)
            return button;
    }
    ADD_FAILURE() << "no button " << caption.toStdString();
    return nullptr;
}

void Press(QWidget& window, const QString& caption)
{
    QTest::mouseClick(ButtonIn(window, caption), Qt::LeftButton);
}

// Chooses the item of that tag in the next pop-up menu, as the keyboard would.
void ChooseInNextMenu(const QString& tag)
{
    // The menu opens only after this function has returned, so the timer lives on the heap and
    // looks again every 20 ms until a pop-up holds the tag.
    auto* poll = new QTimer(qApp);
    QObject::connect(poll, &QTimer::timeout, poll, [poll, tag] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction* item : menu->actions()) {
            // An item without data would read as an empty string; isValid keeps it from matching
            // an empty tag.
            if (item->data().isValid() && item->data().toString() == tag) {
                // Stopped before the key press, since the chosen action may run an event loop of
                // its own in which the timer would fire again.
                poll->stop();
                poll->deleteLater();
                menu->setActiveAction(item);
                QTest::keyClick(menu, Qt::Key_Return);
                return;
            }
        }
    });
    poll->start(20);
}

// A point inside the target's field, 100 right of and 12 below its corner, in the canvas's own
// coordinates.
QPoint At(const char* target)
{
    return GameSettings::FieldCorner(GameSettings::TargetIndex(QString::fromLatin1(target)))
        + QPoint(100, 12);
}

// A move is caused by no button, so the event's button is NoButton; the buttons held during a drag
// go into the state after it. sendEvent delivers it before returning.
void Move(QWidget* canvas, const QPoint& at, Qt::MouseButtons held = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, canvas->mapToGlobal(at), Qt::NoButton, held, Qt::NoModifier);
    QApplication::sendEvent(canvas, &move);
}

// Runs the script on the settings window once it is open, inside its modal loop.
void WhenOpen(const std::function<void(GameSettingsWindow&)>& script)
{
    // Call this before the step that opens the window: that step blocks in the modal loop, and
    // only there does the queued script get its turn. The script is captured by value because the
    // caller's function object may be gone by then.
    QTimer::singleShot(0, [script] {
        GameSettingsWindow* window = nullptr;
        ShellFixture::WaitFor([&] {
            window = qobject_cast<GameSettingsWindow*>(QApplication::activeModalWidget());
            return window != nullptr;
        });
        ASSERT_NE(window, nullptr);
        // An ASSERT in the script leaves only the script, with the window still open and the modal
        // loop running. With the window as its context, the timer is dropped if the window is
        // destroyed earlier.
        QTimer::singleShot(20'000, window, &QWidget::close); // a failed script never hangs the test
        script(*window);
    });
}

// Members are destroyed in reverse order, so the shell goes before the folder with the fake
// programs it starts.
class GameSettingsDriven : public testing::Test {
protected:
    GameSettingsDriven() { fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE)); }

    void Open()
    {
        // The game's configuration names the fire button through `joystick_port_1_primary`, not
        // through the south button, and puts key Y on the north button. The swap in the first test
        // starts from these two lines.
        shell.standIn.Put("configs/single-player/Zorbo Quest.fs-uae",
            "amiga_model = A500\njoystick_port_1_primary = action_joy_1_fire_button\n"
            "joystick_port_1_controller_north_button = action_key_y\n");
        shell.WriteStarter(CatalogueFixture()
                               .Setting("configs_base_url", shell.standIn.Url("/configs"))
                               .Game(1, "Zorbo Quest"));
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
        MainController& c = shell.Controller();
        ASSERT_EQ(c.Ui().GameList->topLevelItemCount(), 1);
        // The settings window is opened for the current game, so one has to be selected first.
        c.Ui().GameList->setCurrentItem(c.Ui().GameList->topLevelItem(0));
        ASSERT_TRUE(c.CurrentGame());
    }

    // The lines of the configuration a start wrote, from the first own block on.
    QString OwnPart(const QString& file) const
    {
        const QString text = QString::fromUtf8(shell.folder.Read("UserData/Launch/" + file));
        const qsizetype from = text.indexOf("# --- Game-Settings/");
        // Without the marker, mid(-1) would give the whole text; an empty string makes the checks
        // for own lines fail instead.
        return from < 0 ? QString() : text.mid(from);
    }

    QuickWatch quick;
    FsuaeFolder fsuae;
    ShellFixture shell;
};

// Edits made in the window are followed into the saved ini file, then into the configurations
// written by a start alone and by a start from the Host page.
TEST_F(GameSettingsDriven, TheGamesOwnSettingsAreEditedAndEndEveryStart)
{
    Open();
    MainController& c = shell.Controller();
    WhenOpen([](GameSettingsWindow& window) {
        Press(window, "Controller buttons");
        auto* canvas = window.findChild<PadCanvas*>();
        // The game's own mappings may come in after the page is shown; the check of the south
        // button needs them.
        ASSERT_TRUE(ShellFixture::WaitFor([&] { return !window.Buttons().GameMaps().isEmpty(); }));
        const GameSettings::ButtonModel& buttons = window.Buttons();
        const int south = GameSettings::TargetIndex(u"south_button");
        EXPECT_EQ(buttons.NowActionOf(south), "action_joy_1_fire_button") << "the game's button shows";

        // The key press goes to the field under the mouse, so the move comes first: S over
        // `dpad_down` is saved as `action_key_s`.
        Move(canvas, At("dpad_down"));
        QTest::keyClick(canvas, Qt::Key_S);
        // The bottom button, dragged onto the top one, swaps their actions.
        QTest::mousePress(canvas, Qt::LeftButton, {}, At("south_button"));
        Move(canvas, At("south_button") + QPoint(0, -40), Qt::LeftButton);
        // Before the drop, south has fire and north has key Y; after it, south has key Y and north
        // has fire.
        Move(canvas, At("north_button"), Qt::LeftButton);
        QTest::mouseRelease(canvas, Qt::LeftButton, {}, At("north_button"));
        // Each choice is set up before the right click that opens its menu. Copying `dpad_down`
        // and pasting on `dpad_up` gives both `action_key_s`.
        ChooseInNextMenu("copy");
        QTest::mouseClick(canvas, Qt::RightButton, {}, At("dpad_down"));
        ChooseInNextMenu("paste");
        QTest::mouseClick(canvas, Qt::RightButton, {}, At("dpad_up"));
        ChooseInNextMenu("none");
        QTest::mouseClick(canvas, Qt::RightButton, {}, At("select_button"));

        Press(window, "Settings for playing alone");
        window.findChild<QLineEdit*>("LineBox")->setText("floppy_drive_speed = 0");
        Press(window, "Add");
        // Leaving the page with an unsaved line raises a question, so the answer is prepared
        // before the press. This is how the floppy line gets saved without the Save button.
        AnswerNextBox("Save");
        Press(window, "Settings for playing online");
        window.findChild<QLineEdit*>("LineBox")->setText("zoom = full");
        Press(window, "Add");
        Press(window, "Save");
        Press(window, "Close");
    });
    // Returns only once the script has closed the window, so the files can be read straight after
    // it.
    c.Results().GameMenuPicked(QStringLiteral("gamesettings"));
    EXPECT_EQ(c.Shell().StatusText(), "Your own settings for this game are used the next time it starts.");

    const QString ini = QString::fromUtf8(shell.folder.Read("Game-Settings/Zorbo Quest.ini"));
    EXPECT_TRUE(ini.contains("joystick_port_1_controller_dpad_down = action_key_s\r\n")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("joystick_port_1_controller_north_button = action_joy_1_fire_button\r\n"));
    EXPECT_TRUE(ini.contains("joystick_port_1_controller_south_button = action_key_y\r\n"));
    EXPECT_TRUE(ini.contains("joystick_port_1_controller_dpad_up = action_key_s\r\n"));
    EXPECT_TRUE(ini.contains("joystick_port_1_controller_select_button = action_none\r\n"));

    // Alone: the common file, then the alone file, end the configuration.
    QTest::mouseClick(c.Ui().ActionButton, Qt::LeftButton);
    const QString alone = OwnPart("Zorbo_Quest.fs-uae");
    EXPECT_TRUE(alone.startsWith("# --- Game-Settings/Zorbo Quest.ini ---\r\n")) << alone.toStdString();
    // The swap also reaches the name the game's configuration used: `joystick_port_1_primary` had
    // fire and now has key Y.
    EXPECT_TRUE(alone.contains("joystick_port_1_primary = action_key_y\r\n"));
    EXPECT_TRUE(alone.endsWith("# --- Game-Settings/Zorbo Quest.local ---\r\nfloppy_drive_speed = 0\r\n"));
    EXPECT_FALSE(alone.contains("zoom = full"));
    // The fake emulator must have ended before the next start.
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !c.Running().EmuBusy(); }, 10'000));

    // Online: the online file in place of the alone one.
    c.Shell().SetCurrentPage(Page::Host);
    QStringList lines;
    c.Running().RunGame("Zorbo Quest", "amiga_model = A500\n", lines);
    const QString online = OwnPart("np_Zorbo_Quest.fs-uae");
    EXPECT_TRUE(online.contains("joystick_port_1_controller_south_button = action_key_y\r\n"))
        << online.toStdString();
    // The boot ROM line was typed by nobody; an online start puts it after the player's own lines.
    EXPECT_TRUE(online.endsWith(
        "# --- Game-Settings/Zorbo Quest.netplay ---\r\nzoom = full\r\nuae_boot_rom_uae = disabled\r\n"));
    EXPECT_FALSE(online.contains("floppy_drive_speed"));
    ShellFixture::WaitFor([&] { return !c.Running().EmuBusy(); }, 10'000);
}

// The window for every game must save the added line, close and leave the Options page showing its
// text area, all from one button.
TEST_F(GameSettingsDriven, EditAsTextOnTheCommonPageHandsOverToTheOptionsTextPage)
{
    Open();
    MainController& c = shell.Controller();
    c.SetMode(Page::Options);
    QPushButton* custom = nullptr;
    // The button is looked for again on each turn, in all top-level windows, until the page
    // holding it exists.
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            for (QPushButton* button : top->findChildren<QPushButton*>()) {
                if (button->text() == "Custom settings...")
                    custom = button;
            }
        }
        return custom != nullptr;
    }));
    OptionsPage* options = c.OptionsPageUi();
    ASSERT_NE(options, nullptr);
    WhenOpen([](GameSettingsWindow& window) {
        EXPECT_EQ(window.windowTitle(), "Custom settings: every game");
        window.findChild<QLineEdit*>("LineBox")->setText("zoom = 2");
        Press(window, "Add");
        // Neither Save nor Close is pressed: this button alone ends the modal loop and lets the
        // click below return.
        Press(window, "Edit as text...");
    });
    QTest::mouseClick(custom, Qt::LeftButton);
    EXPECT_TRUE(options->CustomShown());
    EXPECT_TRUE(options->CustomArea()->isVisible());
    // The line breaks on both sides show that the setting stands on a line of its own.
    EXPECT_TRUE(shell.folder.Read("UserData/custom-settings.txt").contains("\r\nzoom = 2\r\n"));
}

} // namespace game_settings_driven_test
