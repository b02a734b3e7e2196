#include "appearance/AmigaCheck.h"
#include "fsuae/Census.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "support/AnswerBox.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace running_window_test {

// The main window on a catalogue of one game whose configuration the stand-in serves, with the fake
// FS-UAE as the FS-UAE folder.
class RunningWindow : public testing::Test {
protected:
    RunningWindow()
    {
        RunGames::times.firstWatchMs = 50;
        RunGames::times.watchFastMs = 50;
        RunGames::times.watchSlowMs = 50;
        RunGames::times.graceUs = 300'000;
        RunGames::times.stopWatchMs = 20;
        RunGames::times.dbCheckAfterGameMs = 3'600'000;
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        fsuae.SetCoreLifetime(-1);
    }
    ~RunningWindow() override { RunGames::times = RunGames::Times{}; }

    void Open(const QByteArray& view = "thumbnails")
    {
        shell.folder.Write("UserData/pref-view.txt", view);
        shell.standIn.Put(
            "configs/single-player/Zorbo Quest.fs-uae", "amiga_model = A500\nfloppy_drive_0 = \n");
        shell.WriteStarter(CatalogueFixture()
                               .Setting("configs_base_url", shell.standIn.Url("/configs"))
                               .Game(1, "Zorbo Quest"));
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    FsuaeFolder fsuae;
    ShellFixture shell;
};

TEST_F(RunningWindow, StartGameRunsFsuaeAndTheStopButtonEndsIt)
{
    Open();
    MainController& c = shell.Controller();
    ASSERT_TRUE(c.Ui().GameList && c.Ui().GameList->topLevelItemCount() == 1);
    c.Ui().GameList->setCurrentItem(c.Ui().GameList->topLevelItem(0));
    ASSERT_TRUE(c.CurrentGame());
    ASSERT_TRUE(c.Ui().ActionButton->isVisible());

    QTest::mouseClick(c.Ui().ActionButton, Qt::LeftButton);

    const QString written = shell.folder.File("UserData/Launch/Zorbo_Quest.fs-uae");
    ASSERT_TRUE(QFileInfo::exists(written)) << qPrintable(c.Shell().StatusText());
    EXPECT_TRUE(shell.folder.Read("UserData/Launch/Zorbo_Quest.fs-uae").startsWith("amiga_model = A500\r\n"));
    EXPECT_EQ(c.Shell().StatusText(), "Starting Zorbo Quest in FS-UAE...");
    EXPECT_TRUE(c.Running().EmuBusy());
    EXPECT_FALSE(c.Ui().ActionButton->isEnabled());
    ASSERT_TRUE(c.Ui().StopCanvas->isVisible());
    EXPECT_EQ(c.Ui().StopCanvas->geometry(), c.Ui().ActionButton->geometry());
    ASSERT_TRUE(ShellFixture::WaitFor([] { return FSUAE::EmulatorCoreRunning(); }));
    // The start is reported to the maker's service once FS-UAE was launched.
    const auto reports = [&] {
        const QList<StandInRequest> asked = shell.standIn.Requests();
        return std::count_if(asked.begin(), asked.end(), [](const StandInRequest& request) {
            return request.path == QLatin1String("/api/")
                && request.Param(QStringLiteral("action")) == QLatin1String("started");
        });
    };
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return reports() == 1; })) << reports();

    AnswerNextBox("Stop");
    QTest::mousePress(c.Ui().StopCanvas, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseRelease(c.Ui().StopCanvas, Qt::LeftButton, {}, QPoint(10, 10));

    EXPECT_EQ(c.Shell().StatusText(), "FS-UAE was stopped.");
    EXPECT_FALSE(FSUAE::EmulatorRunning());
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !c.Running().EmuBusy(); }));
    EXPECT_TRUE(c.Ui().ActionButton->isEnabled());
    EXPECT_FALSE(c.Ui().StopCanvas->isVisible());
}

TEST_F(RunningWindow, DoubleClickStartsTheGameAndTheButtonRefusesASecond)
{
    Open("list");
    MainController& c = shell.Controller();
    ASSERT_TRUE(c.Ui().GameList && c.Ui().GameList->topLevelItemCount() == 1);
    QTreeWidgetItem* row = c.Ui().GameList->topLevelItem(0);
    c.Ui().GameList->setCurrentItem(row);
    const QPoint at = c.Ui().GameList->visualRect(c.Ui().GameList->model()->index(0, 0)).center();
    ASSERT_TRUE(c.Ui().GameList->isVisible());
    QTest::mousePress(c.Ui().GameList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(c.Ui().GameList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(c.Ui().GameList->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return c.Running().EmuBusy(); }, 5'000))
        << qPrintable(c.Shell().StatusText());
    EXPECT_TRUE(QFileInfo::exists(shell.folder.File("UserData/Launch/Zorbo_Quest.fs-uae")));
    ASSERT_TRUE(ShellFixture::WaitFor([] { return FSUAE::EmulatorCoreRunning(); }));

    c.Running().StartPressed();
    EXPECT_TRUE(c.Running().EmuBusy());
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !c.Running().EmuBusy(); }));
}

TEST_F(RunningWindow, TheHideScriptsSwitchIsKept)
{
    Open();
    MainController& c = shell.Controller();
    ASSERT_TRUE(c.Ui().ScriptsCheck);
    c.Ui().ScriptsCheck->SetValue(true);
    EXPECT_EQ(Prefs::Read("scripts_background", ""), "1");
    EXPECT_EQ(c.Shell().StatusText(), "Scripts now run hidden, without their windows.");
    c.Ui().ScriptsCheck->SetValue(false);
    EXPECT_EQ(Prefs::Read("scripts_background", ""), "0");
    EXPECT_EQ(c.Shell().StatusText(), "Scripts now open in their own window.");
}

} // namespace running_window_test
