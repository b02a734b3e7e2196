#include <QApplication>

#include "support/LeakCheckAtEnd.h"
#include "support/LeftoverCheck.h"
#include "support/ScreenCases.h"

#include <gtest/gtest.h>

// The default test program entry: a widgets application on the offscreen platform, with a screen of a
// desktop's size, then every test.
int main(int argc, char** argv)
{
    // A copy that runs cases on a real screen keeps the platform it was given (support/ScreenCases.h).
    if (!ScreenCases::InCopy())
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" PELLOQUIN_TEST_SCREEN);
    const LeftoverCheck leftovers;
    int failed = 0;
    {
        QApplication app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        ScreenCases::LeaveToCopies();
        leftovers.Watch();
        failed = RUN_ALL_TESTS();
    }
    CheckLeaksAtEnd();
    return failed;
}
