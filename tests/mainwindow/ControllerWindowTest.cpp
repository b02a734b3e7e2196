#include "input/Pads.h"
#include "input/VirtualPads.h"
#include "mainwindow/controllers/PadInput.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"

#include "PadFakeHost.h"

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
        PadInput::Clock = [] { return now; };
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
    }
    ~ControllerWindow() override
    {
        shell.window.reset();
        virtualPads.reset();
        Pads::Shutdown();
        PadInput::Clock = &Platform::MicrosecondClock;
    }

    QString Rows() const
    {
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
    shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\n");
    shell.OpenShown();
    ASSERT_TRUE(shell.WaitUntilStarted());
    MainController& c = shell.Controller();
    QComboBox* menu = c.Ui().ControllerMenu;
    ASSERT_TRUE(menu);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows().startsWith("Twin Pad|Twin Pad #2|Keyboard|"); }, 20'000))
        << Rows().toStdString();

    menu->setCurrentIndex(menu->findText("Twin Pad #2"));
    EXPECT_EQ(Prefs::Read("controller", ""), "Twin Pad #2");
    EXPECT_TRUE(second.Buzzing());
    EXPECT_TRUE(first.sent.isEmpty());
    EXPECT_TRUE(c.Ui().MapWarning->isVisible());
    EXPECT_EQ(c.Ui().MapWarning->text(), "Not mapped yet: click here to map its buttons");
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.Still(); }, 5'000));

    // A pad plugged in appears at the window's next activation, the choice kept.
    fsuae.WriteDeviceList(PadListing({"Twin Pad", "Twin Pad", "Arcade"}));
    now += 10'000'000;
    c.OnWindowActivated();
    ASSERT_TRUE(QTest::qWaitFor([&] { return Rows().startsWith("Arcade|Twin Pad|Twin Pad #2|"); }, 20'000));
    EXPECT_EQ(menu->currentText(), "Twin Pad #2");
    EXPECT_EQ(c.Shell().StatusText(), "Controllers updated.");
}

} // namespace controller_window_test
