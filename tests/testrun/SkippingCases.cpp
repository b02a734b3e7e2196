// A program for the test run's own guard entries: one case that skips and one that passes, so that an
// entry can be shown to fail on a skip, both where every selected case skips and where one of several
// does.

#include <gtest/gtest.h>

TEST(Skipping, Skips)
{
    GTEST_SKIP() << "skipped on purpose";
}

TEST(Skipping, Passes)
{
    SUCCEED();
}
