/*
 * Decides whether a case that relies on file permissions goes on in this process. RunsHere first
 * probes with a real folder; if the probe file could be created, it runs the same case, by its
 * suite and test name, in a copy under unshare and reports that result here.
 */
#include "support/PermissionCases.h"

#include "support/TestCopy.h"

#include <QFile>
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

} // namespace

namespace PermissionCases {

bool PermissionsBind()
{
    QTemporaryDir dir;
    // With no folder to probe, the case goes on here.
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
    // The mark is set only for the copy, so a copy that is still unbound fails here instead of
    // starting another one.
    if (qEnvironmentVariableIsSet(kCopyMark)) {
        ADD_FAILURE() << "file permissions do not bind even in a user namespace of its own";
        return false;
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kCopyMark), QStringLiteral("1"));
    const TestCopy::Run run = TestCopy::Start(
        CurrentCase(), environment, {QStringLiteral("unshare"), QStringLiteral("--user")}, 300'000);
    EXPECT_TRUE(run.Passed()) << "the case in a copy bound by file permissions (exit " << run.exitCode
                              << "):\n"
                              << run.output.toStdString();
    // False even when the copy passed: the caller must return without running the case's body.
    return false;
}

} // namespace PermissionCases
