#include <QApplication>

#include "support/LeftoverCheck.h"

#include <gtest/gtest.h>

// The default test program entry: a widgets application on the offscreen platform, then every test.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const LeftoverCheck leftovers;
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    leftovers.Watch();
    return RUN_ALL_TESTS();
}
