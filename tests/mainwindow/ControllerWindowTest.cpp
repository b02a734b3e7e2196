/*
 * Runs the controller menu inside the real main window, with the fake FS-UAE programs answering
 * for the devices. A case writes the device list, the starter catalogue and the settings, then
 * opens the window and waits until the background listing has filled the menu. From there it picks
 * rows, activates or resizes the window, and reads the menu, the pads and the mapping warning. The
 * clock is a variable here too, so a second listing is allowed without waiting for it.
 */
#include "input/Pads.h"
#include "input/VirtualPads.h"
#include "mainwindow/controllers/PadInput.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"
#include "support/TextFitCheck.h"

#include "PadFakeHost.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>

#include <gtest/gtest.h>

#include <optional>

namespace controller_window_test {

// The main window with the fake FS-UAE as its FS-UAE folder, listing the pads the test writes.
class ControllerWindow : public testing::Test {
protected:
    ControllerWindow()
    {
        now = 1'000'000;
        // The clock is replaced before a test opens the window, so the first listing already runs
        // on the test's time.
        PadInput::Clock = [] { return now; };
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
    }
    ~ControllerWindow() override
    {
        // The window goes first, as its controller works with the pads and the clock that are
        // taken down after it.
        shell.window.reset();
        virtualPads.reset();
        Pads::Shutdown();
        PadInput::Clock = &Platform::MicrosecondClock;
    }

    QString Rows() const
    {
        // The menu belongs to the open window, so this may be called only once a test has opened
        // it.
        QComboBox* menu = shell.Controller().Ui().ControllerMenu;
        QStringList rows;
        for (int i = 0; i < menu->count(); ++i)
            rows.append(menu->itemText(i));
        return rows.join(QLatin1Char('|'));
    }

    static inline double now = 0;
    FsuaeFolder fsuae;
    ShellFixture shell;
    std::optional<VirtualPads> virtualPads;
};

TEST_F(ControllerWindow, PadsListedInTheBackgroundArePickedBuzzedAndWarnedAbout)
{
    ASSERT_TRUE(Pads::Start());
    virtualPads.emplace();
    VirtualPad& first = virtualPads->Attach("Twin Pad");
    VirtualPad& second = virtualPads->Attach("Twin Pad");
    fsuae.WriteDeviceList(PadListing({"Twin Pad", "Twin Pad"}));
    shell.WriteStarter(CatalogueFixture().Game(1, "Zorbo Quest"));
    // The settings are written before the window opens, so that its first listing already uses the
    // fake folder.
    shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\n");
    shell.OpenShown();
    ASSERT_TRUE(shell.WaitUntilStarted());
    MainController& c = shell.Controller();
    QComboBox* menu = c.Ui().ControllerMenu;
    ASSERT_TRUE(menu);
    // Nothing here asks for a listing; the window starts it by itself, and the rows arrive at some
    // later moment.
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows().startsWith("Twin Pad|Twin Pad #2|Keyboard|"); }, 20'000))
        << Rows().toStdString();

    menu->setCurrentIndex(menu->findText("Twin Pad #2"));
    EXPECT_EQ(Prefs::Read("controller", ""), "Twin Pad #2");
    EXPECT_TRUE(second.Buzzing());
    EXPECT_TRUE(first.sent.isEmpty());
    // The window is on screen here, so isVisible() tells the truth about the label.
    EXPECT_TRUE(c.Ui().MapWarning->isVisible());
    EXPECT_EQ(c.Ui().MapWarning->text(), "Not mapped yet: click here to map its buttons");
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.Still(); }, 5'000));

    // A pad plugged in appears at the window's next activation, the choice kept.
    fsuae.WriteDeviceList(PadListing({"Twin Pad", "Twin Pad", "Arcade"}));
    // Ten seconds on, the activation is no longer too close to the first listing and may start
    // another.
    now += 10'000'000;
    // The handler is called directly, so the test does not depend on the desktop giving the window
    // focus.
    c.OnWindowActivated();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows().startsWith("Arcade|Twin Pad|Twin Pad #2|"); }, 20'000));
    EXPECT_EQ(menu->currentText(), "Twin Pad #2");
    EXPECT_EQ(c.Shell().StatusText(), "Controllers updated.");
}

// The mapping warning under the controller menu shows whole at each window size, on each page that
// shows it. CTest runs this case once more at twice the scale.
class TextFitMapWarning : public ControllerWindow { };

TEST_F(TextFitMapWarning, AtEveryWindowSize)
{
    fsuae.WriteDeviceList(PadListing({"Wireless Controller"}));
    shell.WriteStarter(CatalogueFixture().Game(1, "Zorbo Quest"));
    // The pad is saved as the choice and has no mapping file, which is what brings up the warning.
    shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\ncontroller=Wireless Controller\n");
    shell.OpenShown();
    ASSERT_TRUE(shell.WaitUntilStarted());
    MainController& c = shell.Controller();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows().startsWith("Wireless Controller|"); }, 20'000))
        << Rows().toStdString();
    QLabel* warning = c.Ui().MapWarning;
    for (const QSize size : {QSize(1024, 700), QSize(1280, 800), QSize(1600, 1000), QSize(1920, 1080)}) {
        ASSERT_TRUE(shell.Resize(size));
        for (const Page page : {Page::Play, Page::Join, Page::Host}) {
            c.SetMode(page);
            // The new page is laid out while the events are handled; measured before that, the
            // label could still have its old size.
            QApplication::processEvents();
            ASSERT_TRUE(warning->isVisible()) << int(page);
            // The whole window is measured, but the filter keeps just the warning's text, so
            // another cut label does not fail this case.
            EXPECT_EQ(TextFit::CutOff(warning->window()).filter(QStringLiteral("Not mapped")), QStringList())
                << size.width() << " x " << size.height() << ", page " << int(page);
            // A text can also be shortened to fit its label without being cut off, so that is
            // looked for separately.
            EXPECT_EQ(
                TextFit::Shortened(warning->window()).filter(QStringLiteral("Not mapped")), QStringList())
                << size.width() << " x " << size.height() << ", page " << int(page);
        }
    }
}

} // namespace controller_window_test
