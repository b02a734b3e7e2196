// A program for the test run's own guard entries: a case that passes and a disabled one, which would
// pass too if it ran, so that an entry can be shown to fail on a disabled case alone.

#include <gtest/gtest.h>

TEST(Cases, Passes)
{
    SUCCEED();
}

TEST(Cases, DISABLED_Waits)
{
    SUCCEED();
}
