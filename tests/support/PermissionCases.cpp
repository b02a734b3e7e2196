#include "support/PermissionCases.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

constexpr char kCopyMark[] = "PELLOQUIN_TEST_BOUND_COPY";

QString CurrentCase()
{
    const testing::TestInfo* info = testing::UnitTest::GetInstance()->current_test_info();
    return info
        ? QString::fromLatin1(info->test_suite_name()) + QLatin1Char('.') + QString::fromLatin1(info->name())
        : QString();
}

bool CopyPassed(int exitCode, const QString& output)
{
    static const QRegularExpression passed(QStringLiteral("\\[  PASSED  \\] 1 test"));
    return exitCode == 0 && output.contains(passed) && !output.contains(QStringLiteral("[  SKIPPED ]"));
}

} // namespace

namespace PermissionCases {

bool PermissionsBind()
{
    QTemporaryDir dir;
    if (!dir.isValid())
        return true;
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    QFile probe(dir.filePath(QStringLiteral("probe")));
    const bool refused = !probe.open(QIODevice::WriteOnly);
    probe.remove();
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    return refused;
}

bool RunsHere()
{
    if (PermissionsBind())
        return true;
    if (qEnvironmentVariableIsSet(kCopyMark)) {
        ADD_FAILURE() << "file permissions do not bind even in a user namespace of its own";
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* variable : {"GTEST_FILTER", "GTEST_TOTAL_SHARDS", "GTEST_SHARD_INDEX"})
        environment.remove(QString::fromLatin1(variable));
    environment.insert(QString::fromLatin1(kCopyMark), QStringLiteral("1"));
    QProcess copy;
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    copy.start(QStringLiteral("unshare"),
        {QStringLiteral("--user"), QCoreApplication::applicationFilePath(),
            QStringLiteral("--gtest_filter=") + CurrentCase()});
    const bool ended = copy.waitForStarted() && copy.waitForFinished(300'000);
    if (!ended) {
        copy.kill();
        copy.waitForFinished();
    }
    const QString output = QString::fromLocal8Bit(copy.readAll());
    const int exitCode = ended && copy.exitStatus() == QProcess::NormalExit ? copy.exitCode() : -1;
    EXPECT_TRUE(CopyPassed(exitCode, output))
        << "the case in a copy bound by file permissions (exit " << exitCode << "):\n"
        << output.toStdString();
    return false;
}

} // namespace PermissionCases
