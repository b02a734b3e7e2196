#include "fsuae/Folders.h"
#include "fsuae/LocalHost.h"
#include "fsuae/Timings.h"
#include "platform/platform.h"
#include "support/FsuaeFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QTcpServer>
#include <QTcpSocket>
#include <QThread>

#include "FakeRecords.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

quint16 FreePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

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
        FSUAE::ClearLocalHostShell();
    }
    ~LocalServer() override
    {
        FSUAE::StopLocalHost();
        for (const Platform::ProcessHandle& server : strays)
            Platform::EndProcess(server, true);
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
        const Platform::ProcessHandle server = FSUAE::LocalHostShell();
        EXPECT_TRUE(Platform::ProcessListens(server, port));

        EXPECT_TRUE(FSUAE::StopLocalHost());
        EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
        EXPECT_TRUE(Closes(port));
        EXPECT_FALSE(Platform::ProcessRunning(server));
        EXPECT_FALSE(FSUAE::StopLocalHost());
    }
}

TEST_F(LocalServer, ServerEndingAtOnceIsAFailureWithItsOutput)
{
    const quint16 port = FreePort();
    ASSERT_EQ(FSUAE::StartLocalHost(QString::number(port), 2, "tulip", "360", false), "");
    const Platform::ProcessHandle first = FSUAE::LocalHostShell();
    strays.push_back(first);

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
    FSUAE::ClearLocalHostShell();
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
    EXPECT_FALSE(FSUAE::StopLocalHost());
    EXPECT_TRUE(Platform::ProcessRunning(server));
}

TEST_F(LocalServer, ServerThatListensOutOfSightCountsAsStartedOnceTheWaitEnds)
{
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
    QFile::setPermissions(folder.LauncherPath(), QFileDevice::ReadOwner);
    EXPECT_TRUE(FSUAE::StartLocalHost("27886", 2, "tulip", "360", false)
                    .startsWith("The game server on this PC could not be started: "));
    QFile::remove(folder.LauncherPath());
    EXPECT_EQ(FSUAE::StartLocalHost("27886", 2, "tulip", "360", false), FSUAE::MissingMessage());
    EXPECT_EQ(FSUAE::LocalHostShell().id, 0);
}

TEST(ProcessHandles, AnotherProcessWithTheSameIdIsNotTheOneHeld)
{
    const Platform::ProcessHandle self = Platform::ProcessHandleOf(Platform::ProcessId());
    ASSERT_NE(self.id, 0);
    EXPECT_TRUE(Platform::ProcessRunning(self));
    Platform::ProcessHandle other = self;
    other.started += 1;
    EXPECT_FALSE(Platform::ProcessRunning(other));
    EXPECT_FALSE(Platform::EndProcess(other, true));
    EXPECT_EQ(Platform::ProcessHandleOf(0).id, 0);
    EXPECT_FALSE(Platform::ProcessRunning({}));

    QTcpServer listener;
    ASSERT_TRUE(listener.listen(QHostAddress::LocalHost, 0));
    EXPECT_TRUE(Platform::ProcessListens(self, listener.serverPort()));
    EXPECT_FALSE(Platform::ProcessListens(other, listener.serverPort()));
    const quint16 closed = FreePort();
    EXPECT_FALSE(Platform::ProcessListens(self, closed));
}

} // namespace
