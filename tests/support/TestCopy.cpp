#include "support/TestCopy.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>

namespace TestCopy {

bool Run::Passed() const
{
    static const QRegularExpression passed(QStringLiteral("\\[  PASSED  \\] [1-9]"));
    return exitCode == 0 && output.contains(passed) && !output.contains(QStringLiteral("[  SKIPPED ]"));
}

Run Start(const QString& filter, QProcessEnvironment environment, const QStringList& before, int ms)
{
    for (const char* variable : {"GTEST_FILTER", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"})
        environment.remove(QString::fromLatin1(variable));
    // Passed() reads the copy's full plain output, whatever the machine asks of GoogleTest.
    environment.insert(QStringLiteral("GTEST_BRIEF"), QStringLiteral("0"));
    environment.insert(QStringLiteral("GTEST_COLOR"), QStringLiteral("no"));
    QStringList command = before;
    command << QCoreApplication::applicationFilePath() << QStringLiteral("--gtest_filter=") + filter;
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(command.takeFirst(), command);
    Run run;
    if (!copy.waitForStarted() || !copy.waitForFinished(ms)) {
        copy.kill();
        copy.waitForFinished();
        run.output
            = QString::fromLocal8Bit(copy.readAll()) + QStringLiteral("\n(the copy did not run to its end)");
        return run;
    }
    run.output = QString::fromLocal8Bit(copy.readAll());
    run.exitCode = copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
    return run;
}

} // namespace TestCopy
