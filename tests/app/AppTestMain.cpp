#include "RecordingApp.h"

#include <gtest/gtest.h>

// The app tests run under the program's own application object.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    RecordingApp app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
