/*
 * Starts this test program again on an X display, with an environment variable marking the new
 * process as a copy. OnSmallScreens makes a display for each size and goes through OnScreen to
 * TestCopy::Start. InCopy reads the same mark, so LeaveToCopies keeps the on-screen suites in a
 * copy's run and drops them elsewhere.
 */
#include "support/ScreenCases.h"

#include "support/XDisplay.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr char kCopyMark[] = "PELLOQUIN_TEST_SCREEN";

} // namespace

namespace ScreenCases {

Run OnScreen(const XDisplay& display, const QString& filter, double scale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // A factor inherited from this process would otherwise reach the copy, since a scale of 1 sets
    // none.
    environment.remove(QStringLiteral("QT_SCALE_FACTOR"));
    environment.insert(QString::fromLatin1(kCopyMark), QStringLiteral("1"));
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display.Name()));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    if (scale != 1)
        environment.insert(QStringLiteral("QT_SCALE_FACTOR"), QString::number(scale));
    return TestCopy::Start(filter, environment, {}, 600'000);
}

QStringList OnSmallScreens(const QString& filter)
{
    struct Screen {
        const char* size;
        double scale;
    };
    QStringList failed;
    for (const Screen& screen :
        {Screen{"1366x768x24", 1}, Screen{"1024x768x24", 1}, Screen{"2560x1600x24", 2}}) {
        const QString name = QString::fromLatin1(screen.size) + QStringLiteral(" at %1x").arg(screen.scale);
        XDisplay display(screen.size);
        if (!display.Started() || !display.StartWindowManager()) {
            failed << name + QStringLiteral(": the screen or its window manager did not start");
            continue;
        }
        const Run run = OnScreen(display, filter, screen.scale);
        if (const QStringList faults = run.Faults(); !faults.isEmpty())
            failed << name + QStringLiteral(": ") + faults.join(QStringLiteral("; ")) + QStringLiteral(":\n")
                    + run.output;
    }
    return failed;
}

bool InCopy()
{
    return qEnvironmentVariableIsSet(kCopyMark);
}

void LeaveToCopies()
{
    if (InCopy())
        return;
    std::string filter = GTEST_FLAG_GET(filter);
    // A filter takes one minus sign, and the patterns after it exclude: "*" becomes
    // "*-*OnScreen.*", and "A.*-B.*" becomes "A.*-B.*:*OnScreen.*".
    filter += filter.find('-') == std::string::npos ? "-" : ":";
    GTEST_FLAG_SET(filter, filter + "*OnScreen.*");
}

bool WaitFramed(const QWidget& window, int ms)
{
    // The handle is null until the native window exists; margins of zero on all four sides count
    // as not framed yet.
    return QTest::qWaitFor(
        [&] { return window.windowHandle() && !window.windowHandle()->frameMargins().isNull(); }, ms);
}

QString PastScreen(const QWidget& window)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return QStringLiteral("no screen");
    const QRect area = screen->availableGeometry();
    // Asked of the window system: a widget's own frame geometry may hold what it knew before.
    const QRect frame
        = window.windowHandle() ? window.windowHandle()->frameGeometry() : window.frameGeometry();
    // Touching edges count as inside. In an area of 1024x768 at 0,0, a frame of that size at 0,30
    // ends at row 797, past the last row 767.
    if (area.contains(frame))
        return {};
    return QStringLiteral("frame %1,%2 %3x%4 past the area %5,%6 %7x%8")
        .arg(frame.x())
        .arg(frame.y())
        .arg(frame.width())
        .arg(frame.height())
        .arg(area.x())
        .arg(area.y())
        .arg(area.width())
        .arg(area.height());
}

} // namespace ScreenCases
