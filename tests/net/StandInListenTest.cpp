// The stand-in takes a burst of connections, as a grid of picture cards opens them, even while it is too
// busy to accept them: none is dropped to wait a second or more for its retry.

#include "NetFixture.h"

#include <QHostAddress>
#include <QScopeGuard>
#include <QTcpSocket>
#include <QTest>

#include <csignal>
#include <memory>
#include <vector>

namespace {

class StandInListen : public WebFixture, public testing::Test { };

TEST_F(StandInListen, ABurstOfConnectionsWaitsForAStandInThatIsBusy)
{
    ASSERT_TRUE(standIn.Running());
    const auto pid = pid_t(standIn.ProcessId());
    ASSERT_GT(pid, 0);
    // A stopped stand-in accepts nothing: only the queue of waiting connections takes them.
    ASSERT_EQ(::kill(pid, SIGSTOP), 0);
    const auto resume = qScopeGuard([pid] { ::kill(pid, SIGCONT); });
    std::vector<std::unique_ptr<QTcpSocket>> burst;
    for (int i = 0; i < 40; ++i) {
        burst.push_back(std::make_unique<QTcpSocket>());
        burst.back()->connectToHost(QHostAddress::LocalHost, quint16(standIn.Port()));
    }
    const auto connected = [&] {
        int count = 0;
        for (const auto& socket : burst)
            count += socket->state() == QAbstractSocket::ConnectedState ? 1 : 0;
        return count;
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return connected() == int(burst.size()); }, 10'000)) << connected();
}

} // namespace
