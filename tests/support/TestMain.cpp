#include <QApplication>

#include "support/LeftoverCheck.h"
#include "support/ScreenCases.h"

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

// The default test program entry: a widgets application on the offscreen platform, with a screen of a
// desktop's size, then every test.
int main(int argc, char** argv)
{
    // A copy that runs cases on a real screen keeps the platform it was given (support/ScreenCases.h).
    if (!ScreenCases::InCopy())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PELLOQUIN_TEST_SCREEN);
    const LeftoverCheck leftovers;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    ScreenCases::LeaveToCopies();
    leftovers.Watch();
    const int failed = RUN_ALL_TESTS();
#if defined(__SANITIZE_ADDRESS__)
    // Looks for leaks while Qt's threads wait idle: at exit they are ending, and the leak checker's
    // tracer can fault on a thread that is half gone.
    __lsan_do_leak_check();
#endif
    return failed;
}
