// The whole road in real processes: a program installs a package that replaces its own executable,
// restarts, and the new copy reports its build and has swept the ".old-update" files.

#include "PackageMaker.h"

#include "update/UpdateRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QByteArray ReadAll(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(UpdateEndToEnd, AProgramReplacesItselfAndTheNewBuildStarts)
{
    QTemporaryDir program;
    QTemporaryDir downloads;
    const QString exe = program.filePath(QStringLiteral("update-probe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROBE_OLD), exe));
    QFile(exe).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray newer = ReadAll(QStringLiteral(PROBE_NEW));
    ASSERT_FALSE(newer.isEmpty());
    const QString package = downloads.filePath(QStringLiteral("update-340.tgz"));
    ASSERT_TRUE(MakePackage(package, {FileEntry(QStringLiteral("Pelloquin/update-probe"), newer, 0755)}));
    const Updater::Digests sums = Updater::FileDigests(package);

    QProcess old;
    old.setWorkingDirectory(program.path());
    old.start(exe,
        {QStringLiteral("--install"), package, sums.md5, QString::number(QFileInfo(package).size()),
            QStringLiteral("340")});
    ASSERT_TRUE(old.waitForFinished(60'000));
    EXPECT_TRUE(old.readAllStandardOutput().contains("installed"))
        << old.readAllStandardError().toStdString();

    const QString report = program.filePath(QStringLiteral("started-build.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadAll(report) == "340"; }, 60'000));
    EXPECT_EQ(ReadAll(exe), newer);
    EXPECT_TRUE(QFileInfo(exe).permissions() & QFileDevice::ExeOwner);
    EXPECT_FALSE(QFileInfo::exists(exe + QStringLiteral(".old-update")));
    EXPECT_FALSE(QFileInfo::exists(exe + QStringLiteral(".new-update")));
}

} // namespace
