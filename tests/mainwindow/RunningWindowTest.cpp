/*
 * Runs the main window from the start button to the end of FS-UAE, with real processes of a fake
 * FS-UAE. One fixture gives the window an FS-UAE folder; the one derived from it gives none and
 * offers a program named `fs-uae` in a system folder instead. A test sets how the fake will
 * behave, opens the window, selects the single game and presses start, then follows the status
 * text, the buttons and the processes until the window is idle. Preferences, programs and the
 * catalogue have to be in place before the window opens.
 */
#include "QuickWatch.h"
#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "fsuae/Census.h"
#include "fsuae/Folders.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/menus/MainMenus.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "options/OptionText.h"
#include "support/AnswerBox.h"
#include "support/FsuaeFolder.h"
#include "support/ShellFixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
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
        fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        // Without a limit the core stays until something ends it, so an end seen by a test is one
        // the test brought about.
        fsuae.SetCoreLifetime(-1);
    }

    // Writes the view, the catalogue and the folder setting first, as the window is opened on what
    // it finds there.
    void Open(const QByteArray& view = "thumbnails")
    {
        shell.folder.Write("UserData/pref-view.txt", view);
        ServeTheGame();
        shell.Settings("fsuae_folder=" + QFile::encodeName(fsuae.Fsuae()) + "\n");
        shell.OpenShown();
        ASSERT_TRUE(shell.WaitUntilStarted());
    }

    void ServeTheGame()
    {
        shell.standIn.Put(
            "configs/single-player/Zorbo Quest.fs-uae", "amiga_model = A500\nfloppy_drive_0 = \n");
        shell.WriteStarter(CatalogueFixture()
                               .Setting("configs_base_url", shell.standIn.Url("/configs"))
                               .Game(1, "Zorbo Quest"));
    }

    // Declared first and so destroyed last, after the window and the FS-UAE folder.
    QuickWatch quick;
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

    // The space of "Zorbo Quest" becomes an underscore in the file name. There is no wait before
    // these checks: the configuration is written and the buttons are switched before the click
    // returns.
    const QString written = shell.folder.File("UserData/Launch/Zorbo_Quest.fs-uae");
    ASSERT_TRUE(QFileInfo::exists(written)) << qPrintable(c.Shell().StatusText());
    EXPECT_TRUE(shell.folder.Read("UserData/Launch/Zorbo_Quest.fs-uae").startsWith("amiga_model = A500\r\n"));
    EXPECT_EQ(c.Shell().StatusText(), "Starting Zorbo Quest in FS-UAE...");
    EXPECT_TRUE(c.Running().EmuBusy());
    EXPECT_FALSE(c.Ui().ActionButton->isEnabled());
    ASSERT_TRUE(c.Ui().StopCanvas->isVisible());
    EXPECT_EQ(c.Ui().StopCanvas->geometry(), c.Ui().ActionButton->geometry());
    // The window is busy from the press on, before the core is up. Waiting for the core makes sure
    // that the stop below has a real process to end.
    ASSERT_TRUE(ShellFixture::WaitFor([] { return FSUAE::EmulatorCoreRunning(); }));
    // The start is reported to the maker's service once FS-UAE was launched.
    const auto reports = [&] {
        // Counts the reports, so that a failure prints whether none or several came.
        const QList<StandInRequest> asked = shell.standIn.Requests();
        return std::count_if(asked.begin(), asked.end(), [](const StandInRequest& request) {
            return request.path == QLatin1String("/api/")
                && request.Param(QStringLiteral("action")) == QLatin1String("started");
        });
    };
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return reports() == 1; })) << reports();

    // The answer must be arranged first, because the question holds up the test's code while it is
    // open.
    AnswerNextBox("Stop");
    QTest::mousePress(c.Ui().StopCanvas, Qt::LeftButton, {}, QPoint(10, 10));
    // The release has to fall inside the button as well, since one outside it stops nothing.
    QTest::mouseRelease(c.Ui().StopCanvas, Qt::LeftButton, {}, QPoint(10, 10));

    // The question, its answer and the stop all happen within the release, so the status is
    // already there. The processes and the busy state follow later and are waited for.
    EXPECT_EQ(c.Shell().StatusText(), "FS-UAE was stopped.");
    // Killed, each process takes a moment to go on a busy machine.
    EXPECT_TRUE(ShellFixture::WaitFor([] { return !FSUAE::EmulatorRunning(); }));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !c.Running().EmuBusy(); }));
    EXPECT_TRUE(c.Ui().ActionButton->isEnabled());
    EXPECT_FALSE(c.Ui().StopCanvas->isVisible());
}

TEST_F(RunningWindow, DoubleClickOpensThePlayersSetupWhoseStartRunsTheGameAndTheButtonRefusesASecond)
{
    Open("list");
    MainController& c = shell.Controller();
    ASSERT_TRUE(c.Ui().GameList && c.Ui().GameList->topLevelItemCount() == 1);
    QTreeWidgetItem* row = c.Ui().GameList->topLevelItem(0);
    c.Ui().GameList->setCurrentItem(row);
    // An item view takes its mouse events on the viewport, and `visualRect` gives the row's place
    // in the viewport's coordinates.
    const QPoint at = c.Ui().GameList->visualRect(c.Ui().GameList->model()->index(0, 0)).center();
    ASSERT_TRUE(c.Ui().GameList->isVisible());
    // A plain click at the same point comes before the double click, as it does with a real mouse.
    QTest::mousePress(c.Ui().GameList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseRelease(c.Ui().GameList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(c.Ui().GameList->viewport(), Qt::LeftButton, {}, at);
    // The double click opens the setup and starts nothing yet: the same start button, pressed
    // there, runs the game.
    ASSERT_TRUE(c.Room().LocalOpen()) << qPrintable(c.Shell().StatusText());
    EXPECT_EQ(c.Shell().StatusText(), "Choose the controllers, then press Start game.");
    EXPECT_FALSE(c.Ui().GameList->isVisible());
    ASSERT_EQ(c.Ui().ActionButton->text(), "Start game");
    QTest::mouseClick(c.Ui().ActionButton, Qt::LeftButton);
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return c.Running().EmuBusy(); }, 5'000))
        << qPrintable(c.Shell().StatusText());
    const QString launched = shell.folder.File("UserData/Launch/Zorbo_Quest.fs-uae");
    EXPECT_TRUE(QFileInfo::exists(launched));
    const QString written = QString::fromUtf8(shell.folder.Read("UserData/Launch/Zorbo_Quest.fs-uae"));
    // The served configuration has no joystick lines, so these come from the setup: port 0 gets a
    // line and port 3 is set to none.
    EXPECT_TRUE(written.contains("joystick_port_0 = ")) << qPrintable(written);
    EXPECT_TRUE(written.contains("joystick_port_3 = none")) << qPrintable(written);
    EXPECT_FALSE(c.Room().LocalOpen());
    EXPECT_TRUE(c.Ui().GameList->isVisible());
    ASSERT_TRUE(ShellFixture::WaitFor([] { return FSUAE::EmulatorCoreRunning(); }));

    // Called directly because the button is disabled while a game runs, so a click would not get
    // this far.
    c.Running().StartPressed();
    EXPECT_TRUE(c.Running().EmuBusy());
    // Ends the running programs from outside, past the window's own stop, and the watch has to
    // notice it.
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !c.Running().EmuBusy(); }));
}

TEST_F(RunningWindow, TheHideScriptsSwitchIsKept)
{
    Open();
    MainController& c = shell.Controller();
    ASSERT_TRUE(c.Ui().ScriptsCheck);
    c.Ui().ScriptsCheck->SetValue(true);
    // The empty default would come back if nothing had been stored, so "1" here and "0" below
    // prove that both positions of the switch are written.
    EXPECT_EQ(Prefs::Read("scripts_background", ""), "1");
    EXPECT_EQ(c.Shell().StatusText(), "Scripts now run hidden, without their windows.");
    c.Ui().ScriptsCheck->SetValue(false);
    EXPECT_EQ(Prefs::Read("scripts_background", ""), "0");
    EXPECT_EQ(c.Shell().StatusText(), "Scripts now open in their own window.");
}

// The main window on the same catalogue with no FS-UAE folder, as a fresh copy of the program has it:
// FS-UAE is the system's `fs-uae` (the fake core) in a folder the test names, or there is none. The
// start grace is as long as in the program.
class SystemFsuaeWindow : public RunningWindow {
protected:
    SystemFsuaeWindow()
    {
        // Fresh times hold the program's own grace. With a shorter one, a window that merely sat
        // out the grace would still pass `Idle`.
        RunGames::times.graceUs = RunGames::Times{}.graceUs;
        QDir().mkpath(Bin());
        // The copy keeps the core's permissions, so it can be run under its new name.
        QFile::copy(fsuae.CorePath(), System());
        fsuae.UseSystemFolders({Bin()});
    }

    QString Bin() const { return fsuae.File("bin"); }
    QString System() const { return Bin() + "/fs-uae"; }

    void OpenWithoutFolder(QSize content = QSize(1200, 760))
    {
        // Unlike `Open`, this writes no folder setting, which leaves the window to the system's
        // program.
        ServeTheGame();
        shell.OpenShown(content);
        ASSERT_TRUE(shell.WaitUntilStarted());
        // A folder at the default place could be taken instead of the system's program, and the
        // tests would then check something else.
        ASSERT_FALSE(QFileInfo::exists(FSUAE::DefaultFolderPath()))
            << "no FS-UAE folder lies beside the program";
    }

    // Returns without waiting, so a caller can still see the starting state.
    void Start()
    {
        MainController& c = shell.Controller();
        ASSERT_TRUE(c.Ui().GameList && c.Ui().GameList->topLevelItemCount() == 1);
        c.Ui().GameList->setCurrentItem(c.Ui().GameList->topLevelItem(0));
        QTest::mouseClick(c.Ui().ActionButton, Qt::LeftButton);
    }

    // The window has left the running state: well within the start grace.
    bool Idle()
    {
        MainController& c = shell.Controller();
        // Asks for the busy state and both buttons together, as a window with one of them left
        // behind would not be ready for the next start. Five seconds is meant to be shorter than
        // the grace.
        return ShellFixture::WaitFor(
            [&] {
                return !c.Running().EmuBusy() && c.Ui().ActionButton->isEnabled()
                    && !c.Ui().StopCanvas->isVisible();
            },
            5'000);
    }
};

TEST_F(SystemFsuaeWindow, TheWindowFollowsTheEndOfTheSystemsFsuaeAtOnce)
{
    OpenWithoutFolder();
    MainController& c = shell.Controller();
    const struct {
        const char* what;
        int lifetime; // -1: until ended
        int exitCode;
        QByteArray errors;
        QString status; // after the end
    } cases[] = {
        {"ends at once", 0, 0, "", "FS-UAE has closed Zorbo Quest."},
        {"fails at once", 0, 3, "no kickstart\n", "FS-UAE ended with an error (exit code 3)."},
        {"is ended from outside", -1, 0, "", "FS-UAE has closed Zorbo Quest."},
    };
    for (const auto& run : cases) {
        SCOPED_TRACE(run.what);
        // The fake's lifetime and end are set before the start they are meant for.
        fsuae.SetCoreLifetime(run.lifetime);
        fsuae.SetCoreEnd(run.exitCode, run.errors);
        Start();
        // Even a core that ends at once shows as starting here: the end is noticed later, while
        // the test waits.
        EXPECT_EQ(c.Shell().StatusText(), "Starting Zorbo Quest in FS-UAE...");
        EXPECT_TRUE(c.Running().EmuBusy());
        EXPECT_TRUE(c.Ui().StopCanvas->isVisible());
        if (run.lifetime < 0) {
            // Waits for the running state, so that the end from outside hits a running game and
            // not one still starting.
            ASSERT_TRUE(ShellFixture::WaitFor([&] {
                return c.Shell().StatusText() == "Zorbo Quest is running in FS-UAE.";
            })) << qPrintable(c.Shell().StatusText());
            // This call does more than count: it also ends what it finds at this path. Nothing
            // else ends the unlimited run, and the window must become idle next.
            EXPECT_EQ(FSUAE::SystemProcesses({System()}, false, true).count, 1);
        }
        ASSERT_TRUE(Idle()) << "the window stayed busy after FS-UAE ended";
        // The text depends on the exit code: 0 says that FS-UAE has closed the game, 3 is reported
        // as an error with its number.
        EXPECT_EQ(c.Shell().StatusText(), run.status);
    }
}

// Another fs-uae of the user (another copy's) runs beside the one this window started: the window
// follows the end of its own, its stop ends its own alone, and File > Stop FS-UAE is always offered:
// while nothing of its own runs, it says so without asking.
TEST_F(SystemFsuaeWindow, TheStopAndTheWatchTakeOnlyTheFsuaeThisWindowStarted)
{
    OpenWithoutFolder();
    MainController& c = shell.Controller();
    // Set before the other process starts, so that it runs on through both cases until it is
    // killed below.
    fsuae.SetCoreLifetime(-1);
    QProcess other;
    // Both processes run the same program file, so the path cannot tell them apart: the window has
    // to know its own process.
    other.start(System(), {"another-copy.fs-uae"});
    ASSERT_TRUE(other.waitForStarted());
    QAction* stop = c.Menus().StopEmuItem();
    ASSERT_NE(stop, nullptr);
    const auto stopOffered = [&] {
        // The item is disabled by hand first, so a true result can only come from `EnableAll`.
        stop->setEnabled(false);
        c.Menus().EnableAll();
        return stop->isEnabled();
    };
    // Nothing of ours runs: the press says so, and asks nothing (a question would be refused here).
    const auto stopNothing = [&] {
        // This timer is here to show that no question came: it is still active after the press if
        // it found no box to answer.
        const QPointer<QTimer> refuse = AnswerNextBox("Cancel");
        stop->trigger();
        EXPECT_EQ(c.Shell().StatusText(), "FS-UAE is not running.");
        EXPECT_TRUE(refuse && refuse->isActive()) << "the stop asked";
        // Left alive, it would answer the real stop question of a later case with "Cancel".
        delete refuse.data();
        EXPECT_EQ(other.state(), QProcess::Running) << "the other fs-uae was ended";
    };
    EXPECT_TRUE(stopOffered());
    stopNothing();

    struct Case {
        const char* what;
        int lifetime; // -1: until stopped
        QString status; // after the end
    };
    // The first run ends by its own lifetime without a press. The second has no limit and ends
    // through the menu item and the answered question.
    const Case cases[] = {
        {"ours ends by itself", 1'500, "FS-UAE has closed Zorbo Quest."},
        {"ours is stopped", -1, "FS-UAE was stopped."},
    };
    for (const Case& run : cases) {
        SCOPED_TRACE(run.what);
        fsuae.SetCoreLifetime(run.lifetime);
        Start();
        ASSERT_TRUE(c.Running().EmuBusy());
        EXPECT_TRUE(stopOffered());
        if (run.lifetime < 0) {
            AnswerNextBox("Stop");
            stop->trigger();
        }
        ASSERT_TRUE(Idle()) << "the window stayed busy after its own FS-UAE ended";
        EXPECT_EQ(c.Shell().StatusText(), run.status);
        EXPECT_EQ(other.state(), QProcess::Running) << "the other fs-uae was ended";
        EXPECT_TRUE(stopOffered());
        stopNothing();
    }
    // On an early return from a failed assertion the QProcess destructor kills the process
    // instead.
    other.kill();
    other.waitForFinished();
}

TEST_F(SystemFsuaeWindow, WithoutAnyFsuaeTheStartSaysToInstallItAndNothingRuns)
{
    // The constructor put the program there, so removing it leaves the system folder without any
    // fs-uae.
    QFile::remove(System());
    // The script would leave a file named "ran", which makes a game-start script visible if one
    // runs although no game can.
    shell.folder.Write(
        "Scripts/1-game-start.sh", "touch '" + QFile::encodeName(shell.folder.File("ran")) + "'\n");
    OpenWithoutFolder();
    MainController& c = shell.Controller();
    Start();
    const QString status = c.Shell().StatusText();
    // The text between the fixed beginning and end names the places searched, which differ from
    // one run to the next.
    EXPECT_TRUE(status.startsWith("FS-UAE was not found in ")) << qPrintable(status);
    EXPECT_TRUE(status.endsWith("Install FS-UAE (your distribution's fs-uae package), or choose your FS-UAE "
                                "folder on the Options tab."))
        << qPrintable(status);
    EXPECT_FALSE(c.Running().EmuBusy());
    // A script still under way could create its file after the check, so the hooks must be idle
    // before its absence means anything.
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !c.Running().HooksBusy(); }));
    EXPECT_FALSE(QFileInfo::exists(shell.folder.File("UserData/Launch/Zorbo_Quest.fs-uae")));
    EXPECT_FALSE(QFileInfo::exists(shell.folder.File("ran"))) << "the game-start script ran";
}

TEST_F(SystemFsuaeWindow, TheOptionsPageNamesTheSystemsFsuaeAndTakesAFolderWithoutSystem)
{
    OpenWithoutFolder(QSize(1600, 1000));
    MainController& c = shell.Controller();
    c.SetMode(Page::Options);
    OptionPanel& options = *c.OptionsPanel();
    auto* line = qobject_cast<QLabel*>(options.Control(OptionCtl::FolderLabel));
    ASSERT_NE(line, nullptr);
    // The FS-UAE folder is the one that FS-UAE uses by itself.
    const QString own = fsuae.HomeFsuae();
    // The label holds the path in the form `BreakablePath` gives it, while the tooltip has the
    // path unchanged.
    EXPECT_EQ(line->text(),
        "FS-UAE folder (games run with " + System() + "):\n"
            + Options::BreakablePath(own, QDir::separator()));
    EXPECT_EQ(line->toolTip(), own);
    auto* fit = qobject_cast<FitLabel*>(line);
    ASSERT_NE(fit, nullptr);
    EXPECT_TRUE(fit->Shown().contains(QLatin1Char('/'))) << "the path's line shows under the heading's";

    const auto button = [&](const QString& caption) {
        for (auto* pushButton : c.Shell().Win()->findChildren<QPushButton*>()) {
            if (pushButton->text() == caption)
                return pushButton;
        }
        // Both returns of the lambda must have one type, so the null is cast to the button's
        // pointer type.
        return static_cast<QPushButton*>(nullptr);
    };
    // The times and the picker are shared by the whole program, so they are saved here and put
    // back once the choice was made.
    const OptionPanel::Times savedTimes = OptionPanel::times;
    const OptionPanel::FolderPicker savedPicker = OptionPanel::pickFolder;
    OptionPanel::times.usePickedFolder = 0;
    const QString mine = fsuae.File("mine");
    QDir().mkpath(mine);
    // Takes the place of the folder dialog, which would wait for a user. It refers to the local
    // `mine`, so it must be gone before this test returns.
    OptionPanel::pickFolder = [&](QWidget*, const QString&, const QString&) { return mine; };
    QPushButton* choose = button("Choose FS-UAE folder...");
    ASSERT_NE(choose, nullptr);
    QTest::mouseClick(choose, Qt::LeftButton);
    // The choice is taken up after the click has returned, even with a delay of 0, so the stored
    // preference is waited for.
    EXPECT_TRUE(ShellFixture::WaitFor([&] { return !Prefs::Read("fsuae_folder", "").isEmpty(); }))
        << qPrintable(c.Shell().StatusText());
    OptionPanel::times = savedTimes;
    OptionPanel::pickFolder = savedPicker;
    EXPECT_EQ(Prefs::Read("fsuae_folder", ""), mine);
    EXPECT_EQ(c.Shell().StatusText(), "FS-UAE folder set. Shader and theme lists update after a restart.");
    // The chosen folder is empty and holds no FS-UAE program. It becomes the FS-UAE folder all the
    // same, while games go on running with the system's program.
    EXPECT_EQ(line->text(),
        "FS-UAE folder (games run with " + System() + "):\n"
            + Options::BreakablePath(mine, QDir::separator()));
}

} // namespace running_window_test
