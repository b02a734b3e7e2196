// The stand-in as scripts/run starts it beside the program: it lives until the last copy of the program
// it serves has ended, so a copy restarted after an update or an import still finds it.

#include "platform/platform.h"
#include "support/ProgramFolder.h"
#include "support/TestProcesses.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTcpSocket>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Runs scripts/standin-run on the folder's site with the program (a shell) given this script; the
// first copy's exit status, -1 when it did not end.
int RunFirstCopy(const ProgramFolder& folder, const QString& program, const QString& script)
{
    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("OUT"), folder.Path());
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QStringLiteral(PELLOQUIN_SOURCE_DIR "/scripts/standin-run"),
        {QStringLiteral(PELLOQUIN_STANDIN), folder.File("site"), program, QStringLiteral("-c"), script});
    return run.waitForFinished(60'000) ? run.exitCode() : -1;
}

// The stand-in whose address the copies wrote into "base" no longer answers.
void ExpectStandInEnded(const ProgramFolder& folder)
{
    const QUrl base(QString::fromUtf8(folder.Read("base").trimmed()));
    ASSERT_TRUE(base.isValid() && base.port() > 0) << folder.Read("base").toStdString();
    QTcpSocket probe;
    probe.connectToHost(base.host(), quint16(base.port()));
    EXPECT_FALSE(probe.waitForConnected(2'000)) << "the stand-in outlived the last copy";
}

TEST(StandInRun, ARestartedCopyIsServedAndTheStandInEndsAfterTheLastCopy)
{
    ProgramFolder folder;
    folder.Write("site/hello.txt", "served");
    // The program: a copy of the shell, whose first copy "restarts" by starting another that outlives it.
    // A copy's last command ends with "exit": the shell would otherwise become that command (curl), and
    // no copy would be left while it is answered.
    const QString program = folder.File("pelloquin");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/bash"), program));
    // It also starts another program (as FS-UAE or a browser), which inherits the service address and
    // runs until the test ends it.
    const QString restart = QStringLiteral(
        "sleep infinity & echo $! > \"$OUT/other\";"
        "( sleep 1; echo \"$PELLOQUIN_SERVICE_BASE\" > \"$OUT/base\";"
        " curl -sf \"$PELLOQUIN_SERVICE_BASE/hello.txt\" > \"$OUT/restarted\"; exit 0 ) & exit 3");

    EXPECT_EQ(RunFirstCopy(folder, program, restart), 3) << "the first copy's exit status";
    EXPECT_EQ(folder.Read("restarted"), "served") << "the restarted copy found no stand-in";

    ExpectStandInEnded(folder);
    const Platform::ProcessHandle other
        = Platform::ProcessHandleOf(folder.Read("other").trimmed().toLongLong());
    EXPECT_TRUE(Platform::ProcessRunning(other)) << "the other program is not one of the program's copies";
    TestProcesses::End({other});
}

// A second person's copy runs from a program folder of its own, with the address the first run leaves
// beside its program: the stand-in serves it after the first copy has ended, and ends after it.
TEST(StandInRun, ASecondPersonsCopyFromAnotherFolderKeepsTheStandIn)
{
    ProgramFolder folder;
    folder.Write("site/hello.txt", "served");
    const QString program = folder.File("pelloquin");
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/bash"), program));
    ASSERT_TRUE(QDir().mkpath(folder.File("second")));
    ASSERT_TRUE(QFile::copy(QStringLiteral("/bin/bash"), folder.File("second/pelloquin")));
    // The first copy starts the second with nothing of its own environment but the address file's
    // contents, and quits once the second runs (while "env" starts it, neither is a copy).
    const QString first = QStringLiteral(
        "cp \"$OUT/standin-base\" \"$OUT/base\";"
        "env -i PATH=\"$PATH\" PELLOQUIN_SERVICE_BASE=\"$(cat \"$OUT/standin-base\")\" OUT=\"$OUT\" "
        "\"$OUT/second/pelloquin\" -c "
        "'touch \"$OUT/second-runs\"; sleep 2;"
        " curl -sf \"$PELLOQUIN_SERVICE_BASE/hello.txt\" > \"$OUT/second-served\"; exit 0' &"
        " until [ -e \"$OUT/second-runs\" ]; do sleep 0.05; done; exit 0");

    EXPECT_EQ(RunFirstCopy(folder, program, first), 0);
    EXPECT_EQ(folder.Read("second-served"), "served") << "the second copy found no stand-in";
    EXPECT_FALSE(QFile::exists(folder.File("standin-base"))) << "the address outlived the stand-in";

    ExpectStandInEnded(folder);
}

} // namespace
