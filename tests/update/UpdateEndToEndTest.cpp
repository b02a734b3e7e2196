// The whole road in real processes: a program downloads a package from the stand-in service that
// replaces its own executable, installs it, restarts, and the new copy reports its build and has swept
// the ".old-update" files.

#include "PackageMaker.h"

#include "support/StandIn.h"
#include "update/UpdateRun.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A file that is missing or can't be opened reads as empty, so the report polled below simply
// compares unequal until it is there.
QByteArray ReadAll(const QString& path)
{
    QFile in(path);
    return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
}

TEST(UpdateEndToEnd, AProgramReplacesItselfAndTheNewBuildStarts)
{
    StandIn site(QStringLiteral(PELLOQUIN_STANDIN));
    ASSERT_TRUE(site.Running());
    QTemporaryDir program;
    const QString exe = program.filePath(QStringLiteral("update-probe"));
    ASSERT_TRUE(QFile::copy(QStringLiteral(PROBE_OLD), exe));
    QFile(exe).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    const QByteArray newer = ReadAll(QStringLiteral(PROBE_NEW));
    ASSERT_FALSE(newer.isEmpty());
    QDir().mkpath(site.Root() + QStringLiteral("/downloads"));
    const QString package = site.Root() + QStringLiteral("/downloads/pelloquin-340.tgz");
    ASSERT_TRUE(MakePackage(package, {FileEntry(QStringLiteral("Pelloquin/update-probe"), newer, 0755)}));
    const Updater::Digests sums = Updater::FileDigests(package);

    QProcess old;
    old.setWorkingDirectory(program.path());
    old.start(exe,
        {QStringLiteral("--update"), site.Url(QStringLiteral("/downloads/pelloquin-340.tgz")), sums.md5,
            QString::number(QFileInfo(package).size()), QStringLiteral("340")});
    ASSERT_TRUE(old.waitForFinished(60'000));
    // Both outputs are joined so that a failed install shows its message in the test's own failure
    // text.
    const QByteArray said = old.readAllStandardOutput() + old.readAllStandardError();
    EXPECT_TRUE(said.startsWith("installed")) << said.toStdString();

    const QString report = program.filePath(QStringLiteral("started-build.txt"));
    // The restarted copy is not the process waited for above, so its report is polled. The probe
    // sweeps before it writes the report: once "340" reads back, the sweep is over and the checks
    // for leftovers below can't run too early.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ReadAll(report) == "340"; }, 60'000));
    EXPECT_EQ(ReadAll(exe), newer);
    // The new file must keep the right to run, or the next start by hand would fail although its
    // bytes are correct.
    EXPECT_TRUE(QFileInfo(exe).permissions() & QFileDevice::ExeOwner);
    EXPECT_FALSE(QFileInfo::exists(exe + QStringLiteral(".old-update")));
    EXPECT_FALSE(QFileInfo::exists(exe + QStringLiteral(".new-update")));
}

} // namespace
