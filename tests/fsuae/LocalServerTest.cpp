/*
 * Starts and stops fake game servers and checks the process handling beneath them. StartLocalHost
 * runs the launcher as a server, waits until it is seen listening, has ended or the wait is over,
 * and then holds its handle; StopLocalHost ends the held server and lets go of it. That handle and
 * the wait times are shared by the whole program, so the fixture resets them around each test. The
 * ProcessHandles tests use the platform calls directly: a handle is a process id with a start
 * time, and a family is a process with what it started.
 */
#include "fsuae/Folders.h"
#include "fsuae/LocalHost.h"
#include "fsuae/Timings.h"
#include "platform/platform.h"
#include "support/FsuaeFolder.h"
#include "support/SpecialFiles.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "FakeRecords.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

// Port 0 lets the system choose a free one. The probe closes on return, so the port is free but
// not reserved.
quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Makes a real connection, so it finds any listener on the port, whichever process owns it.
bool Listening(quint16 port)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    return socket.waitForConnected(2000);
}

// Waits until nothing listens on the port any more.
bool Closes(quint16 port)
{
    QDeadlineTimer deadline(5000);
    while (Listening(port)) {
        // The time is looked at only after a connection has succeeded, so a port that is already
        // closed counts as closed even when the deadline has passed.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(20);
    }
    return true;
}

class LocalServer : public testing::Test {
protected:
    LocalServer()
    {
        folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        // A handle held from earlier would otherwise be taken for this test's server.
        FSUAE::ClearLocalHostShell();
    }
    ~LocalServer() override
    {
        // This ends the held server, and the loop ends those the test replaced or forgot. It
        // happens before the member folder is destroyed, since their programs lie in it.
        FSUAE::StopLocalHost();
        for (const Platform::ProcessHandle& server : strays)
            Platform::EndProcess(server, true);
        // Some tests change the wait times, which would stay in force for later ones.
        FSUAE::Timing() = FSUAE::Timings{};
    }

    FsuaeFolder folder;
    std::vector<Platform::ProcessHandle> strays; // servers the test lets go of
};

TEST_F(LocalServer, StartsWithTheArgumentsListensAndStops)
{
    struct Case {
        bool ntsc;
        QString last;
    };
    const Case cases[] = {
        {false, "--launch-timeout=540"},
        {true, "--netplay-ntsc=1"},
    };
    size_t started = 0;
    for (const Case& c : cases) {
        const quint16 port = FreePort();
        const QString portText = QString::number(port);
        ASSERT_EQ(FSUAE::StartLocalHost(portText, 4, "open sesame", "540", c.ntsc), "");
        // The log still holds the records of earlier rows, so the count rises with each start and
        // the newest record is taken.
        const Json record = FakeRecords(folder.FakeLog(), "server", ++started).back();
        QStringList expected{"--server", "--port=" + portText, "--players=4", "--password=open sesame",
            "--launch-timeout=540"};
        if (c.ntsc)
            expected.append("--netplay-ntsc=1");
        EXPECT_EQ(Texts(record["arguments"]), expected);
        EXPECT_EQ(Texts(record["arguments"]).last(), c.last);
        EXPECT_EQ(Text(record["program"]), folder.LauncherPath());
        EXPECT_EQ(FSUAE::LocalHostShell().id, record["pid"].get<qint64>());
        EXPECT_TRUE(Listening(port));
        // Copied before the stop, which clears the held handle; the copy is needed to see that the
        // process has really ended.
        const Platform::ProcessHandle server = FSUAE::LocalHostShell();
        EXPECT_TRUE(Platform::ProcessListens(server, port));

        EXPECT_TRUE(FSUAE::StopLocalHost());
        EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
        EXPECT_TRUE(Closes(port));
        EXPECT_FALSE(Platform::ProcessRunning(server));
        // With nothing held any more, a second stop reports false.
        EXPECT_FALSE(FSUAE::StopLocalHost());
    }
}

TEST_F(LocalServer, ServerEndingAtOnceIsAFailureWithItsOutput)
{
    const quint16 port = FreePort();
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(port), 2, "tulip", "360", false), "");
    const Platform::ProcessHandle first = FSUAE::LocalHostShell();
    // Kept as a stray so that the server is ended even if the second start replaces the held
    // handle.
    strays.push_back(first);

    // The first server still has this port, so the second one can't listen and ends. Its output
    // has to appear in the message.
    const QString message = FSUAE::StartLocalHost(QString::number(port), 2, "tulip", "360", false);
    EXPECT_TRUE(message.startsWith("The game server on this PC stopped right after it was started."))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QString("cannot listen on port %1").arg(port))) << message.toStdString();
    EXPECT_EQ(FSUAE::LocalHostShell().id, first.id) << "the running server stays held";
    EXPECT_TRUE(Listening(port));
}

TEST_F(LocalServer, LaterStartReplacesTheHeldServer)
{
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(FreePort()), 2, "tulip", "360", false), "");
    const Platform::ProcessHandle first = FSUAE::LocalHostShell();
    strays.push_back(first);
    // Holding a new server doesn't stop the one before, which is why the first one is listed as a
    // stray.
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(FreePort()), 3, "tulip", "540", false), "");
    const Platform::ProcessHandle second = FSUAE::LocalHostShell();
    EXPECT_NE(second.id, first.id);
    EXPECT_TRUE(FSUAE::StopLocalHost());
    EXPECT_FALSE(Platform::ProcessRunning(second));
    EXPECT_TRUE(Platform::ProcessRunning(first)) << "only the server held is stopped";
}

TEST_F(LocalServer, ForgettingTheServerLeavesItRunning)
{
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(FreePort()), 2, "tulip", "360", false), "");
    const Platform::ProcessHandle server = FSUAE::LocalHostShell();
    strays.push_back(server);
    // Clearing drops the handle alone; the process goes on and can no longer be reached through
    // StopLocalHost.
    FSUAE::ClearLocalHostShell();
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
    EXPECT_FALSE(FSUAE::StopLocalHost());
    EXPECT_TRUE(Platform::ProcessRunning(server));
}

TEST_F(LocalServer, ServerRunAsTheLaunchersChildIsSeenListeningAndStoppedWithIt)
{
    folder.SetServerAsChild(true);
    // Far longer than a start takes: only a server seen listening ends the wait early.
    FSUAE::Timing().serverStartMs = 20'000;
    const quint16 port = FreePort();
    QElapsedTimer took;
    took.start();
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(port), 2, "tulip", "360", false), "");
    // The limit is half the wait set above, so a start that missed the listening child and waited
    // the full 20 seconds would fail here.
    EXPECT_LT(took.elapsed(), 10'000) << "the start waited out its whole time";

    const Json launcher = FakeRecord(folder.FakeLog(), "launcher");
    const Json record = FakeRecord(folder.FakeLog(), "server");
    ASSERT_TRUE(launcher.is_object() && record.is_object());
    // The launcher's handle is the one held, although its child does the listening. The start must
    // therefore look at the whole family for the port, and the stop must end the child too.
    EXPECT_EQ(FSUAE::LocalHostShell().id, launcher["pid"].get<qint64>());
    EXPECT_EQ(launcher["server_pid"], record["pid"]);
    const Platform::ProcessHandle child = Platform::ProcessHandleOf(record["pid"].get<qint64>());
    ASSERT_NE(child.id, 0);
    EXPECT_TRUE(Platform::ProcessListens(child, port));
    EXPECT_FALSE(Platform::ProcessListens(FSUAE::LocalHostShell(), port));

    EXPECT_TRUE(FSUAE::StopLocalHost());
    EXPECT_TRUE(Closes(port)) << "the port stays held";
    EXPECT_FALSE(Platform::ProcessRunning(child));
}

TEST_F(LocalServer, ServerThatListensOutOfSightCountsAsStartedOnceTheWaitEnds)
{
    // The core's fake program takes the launcher's place; it keeps running without being seen to
    // listen. The old file is removed first because QFile::copy doesn't overwrite. The start then
    // returns after the 300 ms and counts a process that is still running as started.
    QFile::remove(folder.LauncherPath());
    QFile::copy(folder.CorePath(), folder.LauncherPath());
    folder.SetCoreLifetime(-1);
    FSUAE::Timing().serverStartMs = 300;
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(FreePort()), 2, "tulip", "360", false), "");
    const Platform::ProcessHandle server = FSUAE::LocalHostShell();
    EXPECT_TRUE(Platform::ProcessRunning(server));
    EXPECT_TRUE(FSUAE::StopLocalHost());
    EXPECT_FALSE(Platform::ProcessRunning(server));
}

TEST_F(LocalServer, NoServerWithoutARunnableLauncher)
{
    // The launcher is there but can't be executed, so the start fails; once it is removed, the
    // message is the one for a missing FS-UAE.
    QFile::setPermissions(folder.LauncherPath(), QFileDevice::ReadOwner);
    EXPECT_TRUE(FSUAE::StartLocalHost("27886", 2, "tulip", "360", false)
                    .startsWith("The game server on this PC could not be started: "));
    QFile::remove(folder.LauncherPath());
    EXPECT_EQ(FSUAE::StartLocalHost("27886", 2, "tulip", "360", false), FSUAE::MissingMessage());
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
}

// The server's output file is the program's own, taken as its notes are: a link at its name (to the
// person's file, to a FIFO a reader waits at, to a device) is replaced by the server's output and what
// it led to stays as it was; a FIFO there is set aside without waiting; an earlier output is replaced.
TEST_F(LocalServer, TheOutputFileIsWrittenAtItsVeryName)
{
    const QString log = folder.File("UserData/netplay-server.txt");
    QDir().mkpath(folder.DataFolder());
    // A known content of 2000 bytes shows whether the server's output cut it short or wrote over
    // it.
    const QByteArray persons(2000, 'p');
    folder.Write("persons.txt", persons);
    enum Kind { LinkToPersonsFile, Fifo, LinkToFifo, LinkToNull, Earlier };
    for (const Kind kind : {LinkToPersonsFile, Fifo, LinkToFifo, LinkToNull, Earlier}) {
        SCOPED_TRACE(int(kind));
        // Clears what the previous kind left. Removing a link takes away the link and not its
        // target, and an old ".unreadable" file would spoil the check for the next kind.
        QFile::remove(log);
        QFile::remove(log + ".unreadable");
        switch (kind) {
        case LinkToPersonsFile:
            ASSERT_TRUE(QFile::link(folder.File("persons.txt"), log));
            break;
        case Fifo:
            ASSERT_TRUE(MakeOdd(folder.DataFolder(), {Odd::Fifo, "netplay-server.txt"}));
            break;
        case LinkToFifo:
            ASSERT_TRUE(MakeOdd(folder.DataFolder(), {Odd::LinkToFifo, "netplay-server.txt"}));
            break;
        case LinkToNull:
            ASSERT_TRUE(MakeOdd(folder.DataFolder(), {Odd::LinkToNull, "netplay-server.txt"}));
            break;
        case Earlier:
            folder.Write("UserData/netplay-server.txt", "an earlier server's output\n");
            break;
        }
        // For the kind Fifo this is where the FIFO will be once it has been set aside, so the path
        // differs from the one the reader opens beforehand.
        const QString fifo = kind == Fifo ? log + ".unreadable" : log + ".fifo";
        // The reader is there before the start, so any output written into the FIFO would reach
        // it.
        const FifoReader reader(kind == Fifo ? log : log + ".fifo");
        const quint16 port = FreePort();
        // Starts with a text of its own, so that the empty message below can only come from a
        // start that returned.
        QString message = "not started";
        EXPECT_TRUE(EndsInTime(
            [&] { message = FSUAE::StartLocalHost(QString::number(port), 2, "tulip", "360", false); },
            {log, fifo}));
        EXPECT_EQ(message, "");
        EXPECT_TRUE(FSUAE::StopLocalHost());
        EXPECT_TRUE(Closes(port));
        const QFileInfo now(log);
        // isFile follows links, so a link to a regular file would pass without the second
        // question.
        EXPECT_TRUE(now.isFile() && !now.isSymLink());
        EXPECT_FALSE(folder.Read("UserData/netplay-server.txt").contains("earlier"));
        EXPECT_EQ(folder.Read("persons.txt"), persons);
        // A real FIFO is set aside under this name; links and earlier output are simply replaced.
        EXPECT_EQ(QFileInfo::exists(log + ".unreadable"), kind == Fifo);
        if (reader.Open()) {
            EXPECT_TRUE(reader.Empty());
        }
    }
    // A server that ends at once is told with its own output, not an earlier one's.
    QFile::remove(log);
    const quint16 port = FreePort();
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(port), 2, "tulip", "360", false), "");
    strays.push_back(FSUAE::LocalHostShell());
    // Written between the two starts, so that a message made from the file's old content would
    // show it.
    folder.Write("UserData/netplay-server.txt", "an earlier server's output\n");
    const QString message = FSUAE::StartLocalHost(QString::number(port), 2, "tulip", "360", false);
    EXPECT_TRUE(message.contains(QString("cannot listen on port %1").arg(port))) << message.toStdString();
    EXPECT_FALSE(message.contains("earlier")) << message.toStdString();
}

TEST(ProcessHandles, FamilyHoldsWhatTheProcessStarted)
{
    FsuaeFolder folder;
    folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
    folder.SetServerAsChild(true);
    qint64 id = 0;
    // Started directly and not through StartLocalHost, so that only the platform calls are tested.
    // The fake launcher runs the server as its child.
    ASSERT_TRUE(QProcess::startDetached(
        folder.LauncherPath(), {"--server", "--port=" + QString::number(FreePort())}, QString(), &id));
    const Platform::ProcessHandle launcher = Platform::ProcessHandleOf(id);
    // The child's record also shows that the child exists before the family is asked for.
    const Json record = FakeRecord(folder.FakeLog(), "server");
    ASSERT_TRUE(record.is_object());
    const Platform::ProcessHandle child = Platform::ProcessHandleOf(record["pid"].get<qint64>());
    ASSERT_NE(child.id, 0);

    const QList<Platform::ProcessHandle> family = Platform::ProcessFamily(launcher);
    // The process itself comes first and then what it started. Asked for the child, the family
    // goes downwards only and leaves out the launcher.
    ASSERT_EQ(family.size(), 2);
    EXPECT_EQ(family[0].id, launcher.id);
    EXPECT_EQ(family[1].id, child.id);
    EXPECT_EQ(family[1].started, child.started);
    EXPECT_EQ(Platform::ProcessFamily(child).size(), 1);

    // This program shares its group with others (its parent, say): they are no part of its family.
    const Platform::ProcessHandle self = Platform::ProcessHandleOf(Platform::ProcessId());
    for (const Platform::ProcessHandle& member : Platform::ProcessFamily(self))
        EXPECT_NE(member.id, qint64(getppid()));

    EXPECT_TRUE(Platform::EndProcess(launcher, true));
    EXPECT_TRUE(Platform::EndProcess(child, true));
    // A process may take a moment to disappear after it was told to end, so this polls for up to 5
    // seconds.
    QDeadlineTimer deadline(5000);
    while (!Platform::ProcessFamily(launcher).isEmpty() && !deadline.hasExpired())
        QThread::msleep(10);
    EXPECT_TRUE(Platform::ProcessFamily(launcher).isEmpty());
}

TEST(ProcessHandles, FamilyFindsAGrandchildWhoseParentHasEnded)
{
    FsuaeFolder folder; // ends what the test leaves running
    // The kernel gives the command line with a zero byte after each argument. The result is empty
    // if the process has gone.
    const auto command = [](const Platform::ProcessHandle& process) {
        QFile file(QStringLiteral("/proc/%1/cmdline").arg(process.id));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    qint64 id = 0;
    // The subshell starts the first sleep and ends at once; the shell itself becomes the second.
    ASSERT_TRUE(QProcess::startDetached("/bin/sh", {"-c", "(sleep 600 &); exec sleep 601"}, QString(), &id));
    // Once the subshell has ended, the first sleep has another parent, so following parent ids
    // from the shell no longer leads to it.
    const Platform::ProcessHandle shell = Platform::ProcessHandleOf(id);
    // The literal is split because "\0" followed by "60" would be read as one octal escape. The
    // length has to be given, as the text holds zero bytes: 6 for "sleep" and 4 for "600".
    const QByteArray first("sleep\0"
                           "600\0",
        10);
    const QByteArray second("sleep\0"
                            "601\0",
        10);
    QDeadlineTimer deadline(10000);
    QList<Platform::ProcessHandle> family;
    // Just after the start the shell may not have become the second sleep and the subshell may
    // still be there, so the size alone is not enough and the command lines are compared too.
    do {
        QThread::msleep(10);
        family = Platform::ProcessFamily(shell);
    } while (!(family.size() == 2 && command(family[0]) == second && command(family[1]) == first)
        && !deadline.hasExpired());
    ASSERT_EQ(family.size(), 2);
    EXPECT_EQ(command(family[0]), second);
    EXPECT_EQ(command(family[1]), first);
    // Left alone, the two would go on sleeping for about ten minutes.
    for (const Platform::ProcessHandle& member : family)
        EXPECT_TRUE(Platform::EndProcess(member, true));
}

TEST(ProcessHandles, AnotherProcessWithTheSameIdIsNotTheOneHeld)
{
    const Platform::ProcessHandle self = Platform::ProcessHandleOf(Platform::ProcessId());
    ASSERT_NE(self.id, 0);
    EXPECT_TRUE(Platform::ProcessRunning(self));
    Platform::ProcessHandle other = self;
    // The same id with another start time stands for a later process that was given the id again.
    // Both calls must turn it down; ending by id alone would kill this very test program.
    other.started += 1;
    EXPECT_FALSE(Platform::ProcessRunning(other));
    EXPECT_FALSE(Platform::EndProcess(other, true));
    EXPECT_EQ(Platform::ProcessHandleOf(0).id, 0);
    EXPECT_FALSE(Platform::ProcessRunning({}));

    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    // This process is the listener, so the port is found for its true handle, while the handle
    // with the wrong start time gets no answer for it.
    EXPECT_TRUE(Platform::ProcessListens(self, listener.serverPort()));
    EXPECT_FALSE(Platform::ProcessListens(other, listener.serverPort()));
    const quint16 closed = FreePort();
    EXPECT_FALSE(Platform::ProcessListens(self, closed));
}

} // namespace
