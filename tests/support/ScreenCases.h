#pragma once

// Cases that need a real screen (an X server with a window manager) run in a copy of their test
// program on that screen: the test program's own windows run on the offscreen platform, which has no
// window frames and no window manager. Such cases are in suites whose names end in "OnScreen"; any
// other run leaves them out.

#include "support/TestCopy.h"

#include <QString>
#include <QStringList>

class QWidget;
class XDisplay;

namespace ScreenCases {

using Run = TestCopy::Run;

// Runs the cases of this test program that match the filter in a copy of it on the display, on the
// X11 platform, every window scaled by the factor.
Run OnScreen(const XDisplay& display, const QString& filter, double scale = 1);

// Runs the cases in a copy on each of the small screens people use, each a screen of its own with a
// window manager: 1366 x 768 and 1024 x 768, and 2560 x 1600 at twice the scale. For each screen whose
// copy did not pass, its size and the copy's output; empty when every copy passed.
QStringList OnSmallScreens(const QString& filter);

// Whether this process is such a copy.
bool InCopy();

// Unless this process is such a copy, leaves the on-screen suites out of its run.
void LeaveToCopies();

// Waits until the window manager has framed the shown window; false after the time-out.
bool WaitFramed(const QWidget& window, int ms = 20'000);
// How the window's frame lies past the available area of its screen, in words; empty when inside.
QString PastScreen(const QWidget& window);

} // namespace ScreenCases
