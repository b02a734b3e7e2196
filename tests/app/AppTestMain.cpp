#include "RecordingApp.h"

#include "support/LeakCheckAtEnd.h"
#include "support/LeftoverCheck.h"

#include <gtest/gtest.h>

// The app tests run under the program's own application object.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const LeftoverCheck leftovers;
    int failed = 0;
    {
        RecordingApp app(argc, argv);
        testing::InitGoogleTest(&argc, argv);
        leftovers.Watch();
        failed = RUN_ALL_TESTS();
    }
    CheckLeaksAtEnd();
    return failed;
}
