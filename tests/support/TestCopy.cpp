/*
 * Starts this test program again as a child process with a filter of its own, then judges from
 * what it printed whether that run passed. Start() fills a Run with the merged output and an exit
 * code, and Faults() reads both. The patterns in Faults() match googletest's plain, full output,
 * so they hold only with the variables that Start() sets for the copy.
 */
#include "support/TestCopy.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

namespace TestCopy {

namespace {

// The number in the last line that matches, -1 when none does.
int LastCount(const QString& output, const QString& pattern)
{
    // MultilineOption lets ^ match at each line's start, not only at the start of the whole
    // output.
    const QRegularExpression line(pattern, QRegularExpression::MultilineOption);
    // -1 keeps a missing line apart from a printed count of 0.
    int count = -1;
    for (const QRegularExpressionMatch& match : line.globalMatch(output))
        count = match.captured(1).toInt();
    return count;
}

int Lines(const QString& output, const QString& pattern)
{
    const QRegularExpression line(pattern, QRegularExpression::MultilineOption);
    int count = 0;
    for (auto match = line.globalMatch(output); match.hasNext(); match.next())
        ++count;
    return count;
}

} // namespace

QStringList Run::Faults() const
{
    QStringList faults;
    if (exitCode != 0)
        faults << QStringLiteral("it ended with %1").arg(exitCode);
    // In a clean run all five counts agree: 3 cases that pass give 3 each, while one failing among
    // them leaves passed and ended at 2.
    const int toRun = LastCount(output, QStringLiteral("^\\[==========\\] Running (\\d+) tests? "));
    const int ran
        = LastCount(output, QStringLiteral("^\\[==========\\] (\\d+) tests? from \\d+ test suites? ran\\."));
    const int passed = LastCount(output, QStringLiteral("^\\[  PASSED  \\] (\\d+) tests?\\."));
    const int begun = Lines(output, QStringLiteral("^\\[ RUN      \\] "));
    const int ended = Lines(output, QStringLiteral("^\\[       OK \\] "));
    // A filter that matches nothing can still exit with 0, so a count of 0 passed is a fault as
    // well.
    if (ran < 0 || passed <= 0)
        faults << QStringLiteral(
            "it printed no summary with a passed case: it ran none, or ended before its end");
    else if (ran != begun || passed != begun || ended != begun || toRun != begun)
        faults << QStringLiteral(
            "its summary counts %1 cases run and %2 passed, but %3 were to run, %4 began "
            "and %5 ended: a case ended the run early")
                      .arg(ran)
                      .arg(passed)
                      .arg(toRun)
                      .arg(begun)
                      .arg(ended);
    // A skipped case leaves the exit code at 0, so it has to be found in the output.
    if (output.contains(QStringLiteral("[  SKIPPED ]")))
        faults << QStringLiteral("it skipped a case");
    static const QRegularExpression disabled(QStringLiteral("YOU HAVE \\d+ DISABLED TEST"));
    if (output.contains(disabled))
        faults << QStringLiteral("it has a disabled case (DISABLED_), which nothing runs");
    return faults;
}

bool Run::Passed() const
{
    return Faults().isEmpty();
}

Run Start(const QString& filter, QProcessEnvironment environment, const QStringList& before, int ms)
{
    // The copy runs its cases as given here, whatever the machine set to choose, repeat or hide them,
    // and writes no report over this run's.
    for (const QString& name : environment.keys()) {
        // keys() gave a list of its own, so removing here does not disturb the loop. The two
        // variables set below must come after it, or they would be removed too.
        if (name.startsWith(QLatin1String("GTEST_")) || name.startsWith(QLatin1String("TESTBRIDGE_")))
            environment.remove(name);
    }
    // Faults() reads the copy's full plain output.
    environment.insert(QStringLiteral("GTEST_BRIEF"), QStringLiteral("0"));
    // Colour codes would stand in front of the bracket and keep the ^ patterns from matching.
    environment.insert(QStringLiteral("GTEST_COLOR"), QStringLiteral("no"));
    QStringList command = before;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + filter;
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    // With `before` as {"a", "b"} the program is a and its arguments are b, this program's path
    // and the filter; with none, this program is started directly. The list is passed by
    // reference, so start() sees it without the program's name.
    copy.start(command.takeFirst(), command);
    Run run;
    if (!copy.waitForStarted() || !copy.waitForFinished(ms)) {
        // exitCode keeps its -1 on this path, so Faults() is never empty for it. The second wait
        // lets the killed copy end before its last output is read.
        copy.kill();
        copy.waitForFinished();
        run.output
            = QString::fromLocal8Bit(copy.readAll()) + QStringLiteral("\n(the copy did not run to its end)");
        return run;
    }
    run.output = QString::fromLocal8Bit(copy.readAll());
    // A crashed copy has no meaningful exit code, so it counts as -1.
    run.exitCode = copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
    return run;
}

} // namespace TestCopy
