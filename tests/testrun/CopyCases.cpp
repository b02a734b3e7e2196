// A copy of a test program that runs some of its cases (support/TestCopy.h) is judged as a test entry
// is: a disabled case, a skip, a case that prints a summary and ends the run early, or no case at all
// fails it, whatever the machine sets to run its cases otherwise. The copies' cases are in suites that
// the entry's own filter leaves out.

#include "support/TestCopy.h"

#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

TEST(Copied, Passes)
{
    SUCCEED();
}

TEST(Copied, DISABLED_Waits)
{
    SUCCEED();
}

TEST(CopiedEnding, PrintsASummaryAndExitsWithZero)
{
    std::printf("[==========] 1 test from 1 test suite ran. (0 ms total)\n[  PASSED  ] 1 test.\n");
    std::fflush(stdout);
    _exit(0);
}

TEST(CopiedEnding, Passes)
{
    SUCCEED();
}

TEST(CopiedSkipping, Skips)
{
    GTEST_SKIP() << "skipped on purpose";
}

TEST(TestCopies, AreJudgedByTheEntrysOwnChecks)
{
    const QString disabled = QStringLiteral("it has a disabled case (DISABLED_), which nothing runs");
    const struct {
        const char* filter;
        QStringList machine; // the machine's settings, "NAME=value"
        QStringList faults;
    } cases[] = {
        {"Copied.Passes", {}, {}},
        {"Copied.Passes",
            {"GTEST_FILTER=-*", "GTEST_REPEAT=0", "GTEST_BRIEF=1", "GTEST_COLOR=yes",
                "GTEST_ALSO_RUN_DISABLED_TESTS=1", "GTEST_TOTAL_SHARDS=2", "GTEST_SHARD_INDEX=1"},
            {}},
        {"Copied.*", {}, {disabled}},
        {"Copied.*", {"GTEST_ALSO_RUN_DISABLED_TESTS=1"}, {disabled}},
        {"CopiedEnding.*", {},
            {"its summary counts 1 cases run and 1 passed, but 2 were to run, 1 began and 0 ended: a case "
             "ended the run early"}},
        {"CopiedSkipping.*:Copied.Passes", {},
            {"its summary counts 2 cases run and 1 passed, but 2 were to "
             "run, 2 began and 1 ended: a case ended the run early",
                "it skipped a case"}},
        {"NoSuchSuite.*", {},
            {"it printed no summary with a passed case: it ran none, or ended before its end"}},
    };
    // What a copy ended early leaves behind goes with this folder.
    const QTemporaryDir copies;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filter + (" " + c.machine.join(QLatin1Char(' ')).toStdString()));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), copies.path());
        for (const QString& setting : c.machine)
            environment.insert(setting.section(QLatin1Char('='), 0, 0), setting.section(QLatin1Char('='), 1));
        const TestCopy::Run run = TestCopy::Start(QString::fromLatin1(c.filter), environment, {}, 120'000);
        EXPECT_EQ(run.Faults(), c.faults) << run.output.toStdString();
        EXPECT_EQ(run.Passed(), c.faults.isEmpty());
    }
}
