// The main window on a small real screen under a window manager: at each start its whole frame lies in
// the screen's available area, and the menus, the filters' heading, the start button's neighbours and
// the status line show on the screen. The cases run in a copy of this program on a screen of its own.

#include "mainwindow/pages/PageControls.h"
#include "support/ScreenCases.h"
#include "support/ShellFixture.h"
#include "support/XDisplay.h"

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

TEST(LayoutOnScreen, TheWindowAndItsControlsLieOnTheScreenAtEveryStart)
{
    SKIP_OFF_SCREEN();
    ShellFixture shell;
    const QString starter = QStringLiteral(PELLOQUIN_BUILD_DIR "/Data/pelloquin-starter.sqlite");
    QDir().mkpath(shell.folder.File("Data"));
    ASSERT_TRUE(QFile::copy(starter, shell.folder.File("Data/pelloquin-starter.sqlite")));
    for (int start = 1; start <= 2; ++start) {
        // As the program opens it: on the screen first, then built.
        shell.window = std::make_unique<MainWindow>();
        shell.window->show();
        shell.window->Open();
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

TEST(LayoutScreen, TheMainWindowFitsSmallScreensUnderAWindowManager)
{
    if (!XDisplay::WindowManagerCanRun())
        GTEST_SKIP() << "needs Xvfb and openbox";
    const QStringList failed = ScreenCases::OnSmallScreens(QStringLiteral("LayoutOnScreen.*"));
    EXPECT_TRUE(failed.isEmpty()) << failed.join(QLatin1Char('\n')).toStdString();
}

} // namespace
