// A program for the test run's own guard entries: cases that end the run early with status 0, as a
// case that calls the program's own exit would, and a case after them that never runs then.

#include <gtest/gtest.h>

#include <cstdlib>

#include <unistd.h>

TEST(Ending, ExitsWithZero)
{
    std::exit(0);
}

TEST(Ending, QuickExitsWithZero)
{
    _exit(0);
}

TEST(Ending, Passes)
{
    SUCCEED();
}
