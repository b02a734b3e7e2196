// A program for the test run's own guard entries: one case that passes and one that fails, so that an
// entry can be shown to fail whatever filter, shard or repeat count the machine sets to leave the
// failing case out.

#include <gtest/gtest.h>

TEST(Cases, Passes)
{
    SUCCEED();
}

TEST(Cases, Fails)
{
    FAIL() << "fails on purpose";
}
