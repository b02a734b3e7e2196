// The secondary windows on small real screens under a window manager: each lies with its whole frame in
// the screen's available area, and each of its buttons is on the window or in its scroll area, also
// after the keyboard layout window shows its special keys. The cases run in a copy of this program on
// screens of its own: 1366 x 768 and 1024 x 768, and 2560 x 1600 at twice the scale.

#include "windows/CustomColoursWindow.h"
#include "windows/KeyLayoutWindow.h"
#include "windows/ListsWindow.h"
#include "windows/PadKeysWindow.h"
#include "windows/PadMapWindow.h"
#include "windows/SuggestWindow.h"
#include "windows/gamesettings/GameSettingsWindow.h"
#include "windows/import/ImportDialog.h"
#include "windows/keys/ShortcutWindow.h"

#include "app/ChoiceWindow.h"
#include "catalogue/Catalog.h"
#include "support/FsuaeFolder.h"
#include "support/Installed.h"
#include "support/Printers.h"
#include "support/ScreenCases.h"
#include "support/TextFitCheck.h"
#include "support/XDisplay.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QMainWindow>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QStandardPaths>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace screen_fit_test {

bool InScrollArea(const QWidget* control)
{
    for (const QWidget* above = control->parentWidget(); above && !above->isWindow();
         above = above->parentWidget()) {
        if (qobject_cast<const QScrollArea*>(above))
            return true;
    }
    return false;
}

// What keeps the shown window or one of its buttons out of reach, in words; empty when nothing does.
QStringList OutOfReach(QWidget& window)
{
    if (!ScreenCases::WaitFramed(window))
        return {window.windowTitle() + QStringLiteral(": never framed")};
    QStringList problems;
    if (!QTest::qWaitFor([&] { return ScreenCases::PastScreen(window).isEmpty(); }, 5'000))
        problems << window.windowTitle() + QStringLiteral(": ") + ScreenCases::PastScreen(window);
    // What the window paints reads whole there too, and no control lies over another.
    for (const QString& cut : TextFit::CutPainted(&window) + TextFit::CutButtons(&window)
            + TextFit::Unlevel(&window) + TextFit::Covered(&window))
        problems << window.windowTitle() + QStringLiteral(": ") + cut;
    TextFit::Keep(&window,
        QStringLiteral("screen-%1x%2-")
                .arg(window.screen()->size().width())
                .arg(window.screen()->size().height())
            + window.windowTitle().toLower().replace(
                QRegularExpression(QStringLiteral("[^a-z0-9]+")), QStringLiteral("-")));
    for (const QPushButton* button : window.findChildren<QPushButton*>()) {
        if (button->window() != &window || !button->isVisible() || InScrollArea(button))
            continue;
        if (!window.rect().contains(QRect(button->mapTo(&window, QPoint()), button->size())))
            problems << window.windowTitle() + QStringLiteral(": \"") + button->text()
                    + QStringLiteral("\" lies off the window");
    }
    return problems;
}

// A main window over the whole available area, as the program's own opens on a small screen.
class MainStandIn {
public:
    MainStandIn()
    {
        window.setWindowTitle(QStringLiteral("Main"));
        window.setGeometry(window.screen()->availableGeometry().adjusted(0, 30, 0, 0));
        window.show();
        framed = ScreenCases::WaitFramed(window);
        const QRect area = window.screen()->availableGeometry();
        const QMargins frame(window.geometry().left() - window.frameGeometry().left(),
            window.geometry().top() - window.frameGeometry().top(),
            window.frameGeometry().right() - window.geometry().right(),
            window.frameGeometry().bottom() - window.geometry().bottom());
        window.setGeometry(area.marginsRemoved(frame));
        framed = framed && QTest::qWaitFor([&] { return ScreenCases::PastScreen(window).isEmpty(); }, 5'000);
    }

    QMainWindow window;
    bool framed = false; // and placed inside the available area
};

// Checks the modal window that `open` shows, with `steps` run on it before the checks; then closes it.
QStringList CheckModal(const std::function<void()>& open, const std::function<void(QDialog&)>& steps = {})
{
    QStringList problems;
    bool ran = false;
    QTimer::singleShot(0, [&] {
        QDialog* window = nullptr;
        if (!QTest::qWaitFor(
                [&] { return (window = qobject_cast<QDialog*>(QApplication::activeModalWidget())); },
                10'000)) {
            problems << QStringLiteral("no window");
            return;
        }
        problems << OutOfReach(*window);
        if (steps) {
            steps(*window);
            problems << OutOfReach(*window);
        }
        ran = true;
        window->reject();
    });
    open();
    if (!ran)
        problems << QStringLiteral("the window was not checked");
    return problems;
}

TEST(WindowsOnScreen, EveryWindowAndItsButtonsLieWithinReach)
{
    FsuaeFolder fsuae;
    QDir().mkpath(fsuae.Fsuae("Data/Devs/Keyboards"));
    fsuae.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
    MainStandIn main;
    ASSERT_TRUE(main.framed);
    QWidget* parent = &main.window;
    const ImportDialog::Times savedImportTimes = ImportDialog::times;
    ImportDialog::times.askFolder = 3'600'000;

    QStringList problems;
    problems << CheckModal([&] { KeyLayoutWindow::Edit(parent, QString()); },
        [](QDialog& window) {
            auto* special = window.findChild<QCheckBox*>();
            ASSERT_TRUE(special);
            special->setChecked(true);
        });
    problems << CheckModal([&] { PadKeysWindow::Edit(parent, {QStringLiteral("Gamepad")}, "Gamepad", {}); });
    problems << CheckModal([&] {
        ShortcutWindow window(parent);
        window.Edit();
    });
    problems << CheckModal([&] { PadMapWindow::Edit(parent, QString(), {}); });
    problems << CheckModal([&] {
        ImportDialog window(parent);
        window.Run(parent);
    });
    problems << CheckModal([&] {
        ListsWindow window(parent);
        window.Edit(parent, {}, {}, {}, {QStringLiteral("Never played")},
            {QStringLiteral(R"({"never":true})")}, {QStringLiteral("Never played")}, QStringLiteral("{}"),
            QString());
    });
    problems << CheckModal([&] {
        Catalog catalogue;
        auto game = CatGamePtr::create();
        game->Name = QStringLiteral("Agony");
        SuggestWindow window;
        window.Edit(parent, catalogue, game, QString());
    });
    problems << CheckModal([&] {
        ChoiceWindow window(parent);
        window.Ask(parent, QStringLiteral("Choice"), QStringLiteral("Which one?"), QString(),
            {QStringLiteral("One"), QStringLiteral("Two")}, 0);
    });
    {
        GameSettingsWindow window(parent);
        window.Start(QStringLiteral("Agony"), QStringLiteral("Agony"), QString());
        window.show();
        problems << OutOfReach(window);
    }
    {
        CustomColoursWindow window(parent);
        window.show();
        problems << OutOfReach(window);
    }
    ImportDialog::times = savedImportTimes;
    EXPECT_EQ(problems, QStringList());
}

// Windows shown before the manager has taken the screen may never be framed.
TEST(WindowsScreen, TheWindowManagerHasTakenTheScreenOnceStarted)
{
    ASSERT_EQ(NotInstalled({"Xvfb", "openbox", "xprop"}), "");
    XDisplay display;
    ASSERT_TRUE(display.Started());
    ASSERT_TRUE(display.StartWindowManager());
    QProcess ask;
    ask.start(QStringLiteral("xprop"),
        {"-display", QString::fromLatin1(display.Name()), "-root", "_NET_SUPPORTING_WM_CHECK"});
    ASSERT_TRUE(ask.waitForFinished());
    EXPECT_TRUE(ask.readAllStandardOutput().contains("window id"));
}

TEST(WindowsScreen, EveryWindowFitsSmallScreensUnderAWindowManager)
{
    ASSERT_EQ(NotInstalled({"Xvfb", "openbox"}), "");
    EXPECT_EQ(ScreenCases::OnSmallScreens(QStringLiteral("WindowsOnScreen.*")), QStringList());
}

} // namespace screen_fit_test
