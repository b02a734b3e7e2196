// The main window on a small real screen under a window manager: at each start its whole frame lies in
// the screen's available area, and the menus, the filters' heading, the start button's neighbours and
// the status line show on the screen; every page passes the fuller text-fit check as the window opens
// there. The cases run in a copy of this program on a screen of its own.

#include "MainTextFit.h"

#include "mainwindow/pages/PageControls.h"
#include "support/Installed.h"
#include "support/ScreenCases.h"
#include "support/ShellFixture.h"

#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

// Which of the shown controls lie past the available area of the window's screen, by name.
QStringList PastTheScreen(const QMainWindow& window, const QList<QPair<QString, QWidget*>>& controls)
{
    const QRect area = window.screen()->availableGeometry();
    QStringList past;
    for (const auto& [name, control] : controls) {
        if (!control || !control->isVisible())
            continue;
        const QRect onScreen(control->mapToGlobal(QPoint(0, 0)), control->size());
        if (!area.contains(onScreen))
            past << name;
    }
    return past;
}

// Puts the starter catalogue the build made into the program folder.
void PutStarter(ShellFixture& shell)
{
    const QString starter = QStringLiteral(PELLOQUIN_BUILD_DIR "/Data/pelloquin-starter.sqlite");
    QDir().mkpath(shell.folder.File("Data"));
    ASSERT_TRUE(QFile::copy(starter, shell.folder.File("Data/pelloquin-starter.sqlite")));
}

// Opens the main window as the program opens it: on the screen first, then built.
void OpenAsTheProgramDoes(ShellFixture& shell)
{
    shell.window = std::make_unique<MainWindow>();
    shell.window->show();
    shell.window->Open();
}

TEST(LayoutOnScreen, TheWindowAndItsControlsLieOnTheScreenAtEveryStart)
{
    ShellFixture shell;
    ASSERT_NO_FATAL_FAILURE(PutStarter(shell));
    for (int start = 1; start <= 2; ++start) {
        OpenAsTheProgramDoes(shell);
        ASSERT_TRUE(ScreenCases::WaitFramed(*shell.window)) << "start " << start;
        ASSERT_TRUE(shell.WaitUntilStarted()) << "start " << start;
        EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenCases::PastScreen(*shell.window).isEmpty(); }, 20'000))
            << "start " << start << ": " << ScreenCases::PastScreen(*shell.window).toStdString();
        const PageControls& ui = shell.Controller().Ui();
        QList<QPair<QString, QWidget*>> controls{{"menu bar", shell.window->menuBar()},
            {"filters heading", ui.FiltersTitle}, {"start button", ui.ActionButton},
            {"More", ui.ControllerMore}, {"status line", shell.Controller().Shell().StatusLabel()}};
        EXPECT_TRUE(QTest::qWaitFor([&] { return PastTheScreen(*shell.window, controls).isEmpty(); }, 20'000))
            << "start " << start << ": " << PastTheScreen(*shell.window, controls).join(", ").toStdString();
        shell.window.reset();
    }
}

// The main window as it opens on the screen, its frame in the available area: every page and view
// passes the fuller text-fit check (MainEveryCut), and the tab bar stays where it stands on Play.
TEST(TextFitOnScreen, EveryPageAsTheWindowOpensOnTheScreen)
{
    ShellFixture shell;
    ASSERT_NO_FATAL_FAILURE(PutStarter(shell));
    OpenAsTheProgramDoes(shell);
    ASSERT_TRUE(ScreenCases::WaitFramed(*shell.window));
    ASSERT_TRUE(shell.WaitUntilStarted());
    EXPECT_TRUE(QTest::qWaitFor([&] { return ScreenCases::PastScreen(*shell.window).isEmpty(); }, 20'000))
        << ScreenCases::PastScreen(*shell.window).toStdString();
    MainController& c = shell.Controller();
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return !c.Layout()->ResizeWaiting(); }, 20'000));
    const QSize screen = shell.window->screen()->size();
    c.SetMode(Page::Play);
    const QPoint tabs = c.Ui().TabBar->pos();
    for (const Page page : {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options}) {
        c.SetMode(page);
        const QString name
            = QStringLiteral("screen-%1x%2-page%3").arg(screen.width()).arg(screen.height()).arg(int(page));
        EXPECT_EQ(MainEveryCut(c, {}, name), QStringList()) << name.toStdString();
        EXPECT_EQ(TabsMoved(c, tabs), QString()) << name.toStdString();
    }
    shell.window.reset();
}

TEST(LayoutScreen, TheMainWindowFitsSmallScreensUnderAWindowManager)
{
    ASSERT_EQ(NotInstalled({"Xvfb", "openbox"}), "");
    const QStringList failed = ScreenCases::OnSmallScreens(QStringLiteral("LayoutOnScreen.*"));
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
}

TEST(ScreenTextFit, EveryPageOnSmallScreensUnderAWindowManager)
{
    ASSERT_EQ(NotInstalled({"Xvfb", "openbox"}), "");
    EXPECT_EQ(ScreenCases::OnSmallScreens(QStringLiteral("TextFitOnScreen.*")), QStringList());
}

} // namespace
