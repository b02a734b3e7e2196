// A program for the test run's own guard entries: cases that end the run early with status 0, as a
// case that calls the program's own exit would (one after printing lines like GoogleTest's summary),
// and a case after them that never runs then.

#include <gtest/gtest.h>

#include <cstdio>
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

TEST(Ending, PrintsASummaryAndExitsWithZero)
{
    std::printf("[==========] 1 test from 1 test suite ran. (0 ms total)\n[  PASSED  ] 1 test.\n");
    std::fflush(stdout);
    std::exit(0);
}

TEST(Ending, Passes)
{
    SUCCEED();
}
