// Two lobby clients side by side (each with its own data folder, settings and device identity) meet
// in a lobby of the stand-in lobby service.

#include "LobbyFakeHost.h"
#include "core/LocalDB.h"
#include "core/Net.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// An upper limit, not a pause: a wait ends as soon as its condition holds. It has to stay above
// the 3 seconds by which one test delays a poll.
constexpr int kWaitMs = 10'000;

// The clients here send real requests and tick by their own timers, so a test changes something on
// one side or in the service and then waits until the other side shows it.
class LobbyDriven : public ::testing::Test {
protected:
    LobbyDriven()
    {
        standIn.PointProgramAtIt();
        // The times are shared by both clients. With ticks 40 ms apart, a change made by one
        // reaches the other well within the limit above.
        LobbyClient::times = {};
        LobbyClient::times.firstTick = 10;
        LobbyClient::times.tick = 40;
        LobbyClient::times.countdownTick = 40;
        LobbyClient::times.exitWhy = 1;
        for (LobbyFakeHost* host : {&hostA, &hostB})
            host->network = true;
        // Both identities are exactly 32 characters long, otherwise the client would replace them.
        // They differ so that the service can tell the two devices apart.
        hostA.prefs[QStringLiteral("device_id")] = QStringLiteral("aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa");
        // Seats and Ready are looked at without a countdown starting by itself.
        hostA.prefs[QStringLiteral("lobby_autostart")] = QStringLiteral("host");
        hostB.prefs[QStringLiteral("device_id")] = QStringLiteral("bbbbbbbbbbbbbbbbbbbbbbbbbbbbbbbb");
        hostB.nameTag = QStringLiteral("XYZ");
        hostB.mode = Page::Join;
        // B asks for the seat that A already holds, so the service has to give it another one.
        hostB.selectedSlot = QStringLiteral("1");
    }
    ~LobbyDriven() override { Net::ReleaseKept(); }

    bool Control(const QByteArray& json) const
    {
        int status = 0;
        Net::SendSync(
            "POST", standIn.Url(QStringLiteral("/__standin/lobby")), json, "application/json", {}, 5, status);
        return status == 200;
    }

    // The event loop runs while waiting, which is what lets the clients' timers and replies go on.
    // A plain sleep would stop both clients.
    static bool Wait(const std::function<bool()>& done) { return QTest::qWaitFor(done, kWaitMs); }

    // A opens a lobby, B joins it; both hold a key and a state that shows the other.
    void Meet()
    {
        a.OpenLobby(2, false, 0);
        // B needs the identity that comes with A's answer, so its join cannot go out earlier.
        ASSERT_TRUE(Wait([&] { return a.HasKey() && a.StateData(); }));
        b.JoinLobby(a.LobbyId(), QStringLiteral("Speedball 2 (ECS)"), QStringLiteral("ABC"));
        ASSERT_TRUE(Wait([&] { return b.HasKey() && b.StateData() && b.StateData()->entries.size() == 2; }));
        // A learns of B from a later poll, so B being in does not mean that A shows it yet.
        ASSERT_TRUE(Wait([&] { return a.StateData()->entries.size() == 2; }));
    }

    static bool ChatHas(const LobbyFakeHost& host, const QString& part)
    {
        return std::any_of(
            host.chat.cbegin(), host.chat.cend(), [&](const QString& line) { return line.contains(part); });
    }

    // The stand-in's addresses go into this folder's settings, never the user's own.
    ProgramFolder folder;
    // Comes after the folder, which receives its addresses, and before the hosts and clients.
    // Members are destroyed in reverse, so the clients are gone before the service stops.
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    LobbyFakeHost hostA;
    LobbyFakeHost hostB;
    LobbyClient a{&hostA};
    LobbyClient b{&hostB};
};

TEST_F(LobbyDriven, TwoClientsTakeSeatsGetReadyAndChat)
{
    ASSERT_TRUE(standIn.Running());
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    Meet();
    EXPECT_EQ(a.MySlot(), QStringLiteral("1"));
    EXPECT_EQ(b.MySlot(), QStringLiteral("2")) << "seat 1 was taken";
    EXPECT_TRUE(a.IsHost());
    EXPECT_FALSE(b.IsHost());
    EXPECT_EQ(hostA.room.rows.value(1).cells[1], QStringLiteral("XYZ"));
    EXPECT_EQ(hostB.room.leaveCaption, QStringLiteral("Leave lobby"));

    hostB.slotTag = QStringLiteral("s");
    b.OnSlotChanged();
    ASSERT_TRUE(Wait([&] { return b.LobbySpectating(); }));
    // Seat 2 stays in the table when B gives it up, and B gets a row of its own below the seats,
    // which makes three rows.
    ASSERT_TRUE(Wait([&] {
        return hostA.room.rows.size() == 3 && hostA.room.rows[2].cells[0] == QLatin1String("Spectator");
    }));
    hostB.slotTag = QStringLiteral("2");
    b.OnSlotChanged();
    ASSERT_TRUE(Wait([&] { return b.MySlot() == QLatin1String("2"); }));

    // For a member who is not the host the action is Ready. A sees it in the row of seat 2, B in
    // its own caption.
    b.LobbyActionPressed();
    ASSERT_TRUE(Wait([&] { return hostA.room.rows.value(1).cells[4] == QLatin1String("Ready"); }));
    ASSERT_TRUE(Wait([&] { return hostB.room.actionCaption.startsWith(QStringLiteral("Ready \u2713")); }));

    // Alerts may have been raised while the two met, so the test counts from here.
    const int alertsB = hostB.alerts;
    a.LobbyPost(QStringLiteral("chat"), {QStringLiteral("text"), QStringLiteral("hello from A")});
    ASSERT_TRUE(Wait([&] { return ChatHas(hostB, QStringLiteral("ABC:  hello from A")); }));
    ASSERT_TRUE(Wait([&] { return ChatHas(hostA, QStringLiteral("ABC:  hello from A")); }));
    EXPECT_EQ(hostB.alerts, alertsB + 1);
    EXPECT_EQ(hostA.alerts, 0) << "no alert for one's own line";
    // The tags must arrive as plain characters, and the chat line has to contain them unchanged.
    b.LobbyPost(QStringLiteral("chat"), {QStringLiteral("text"), QStringLiteral("hi <b>A</b>")});
    ASSERT_TRUE(Wait([&] { return ChatHas(hostA, QStringLiteral("XYZ:  hi <b>A</b>")); }));
    EXPECT_EQ(hostA.alerts, 1);
    EXPECT_EQ(hostA.chat.filter(QStringLiteral("hello from A")).size(), 1) << "each line shown once";

    // A refusal without the gone flag is shown as a chat line, and B remains in the lobby.
    ASSERT_TRUE(Control(R"({"op":"refuse","action":"set","error":"Not now."})"));
    b.LobbyActionPressed();
    ASSERT_TRUE(Wait([&] { return ChatHas(hostB, QStringLiteral("\u00b7 Not now.")); }));
    EXPECT_TRUE(b.InLobby());
}

TEST_F(LobbyDriven, GoneAndClosedLobbiesLeaveWithTheirReasonShownOnce)
{
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    Meet();
    ASSERT_TRUE(Control(R"({"op":"refuse","action":"poll","error":"You were dropped.","gone":1})"));
    // Whichever client polls first meets the refusal, so the test accepts either and then picks
    // the host of the one that is out.
    ASSERT_TRUE(Wait([&] { return !a.InLobby() || !b.InLobby(); }));
    LobbyFakeHost& gone = a.InLobby() ? hostB : hostA;
    ASSERT_TRUE(Wait([&] { return !gone.told.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(gone.told, QStringList{QStringLiteral("You were dropped.")});

    // One client may still be in. Both leave without a reason, and after a pause for late messages
    // the lists are emptied, so that the second half starts from nothing.
    a.ExitLobby(QString());
    b.ExitLobby(QString());
    QTest::qWait(50);
    hostA.told.clear();
    hostB.told.clear();
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    Meet();
    ASSERT_TRUE(Control(R"({"op":"close","reason":"Closed for the night."})"));
    ASSERT_TRUE(Wait([&] { return !a.InLobby() && !b.InLobby(); }));
    ASSERT_TRUE(Wait([&] { return !hostA.told.isEmpty() && !hostB.told.isEmpty(); }));
    QTest::qWait(100);
    EXPECT_EQ(hostA.told, QStringList{QStringLiteral("Closed for the night.")});
    EXPECT_EQ(hostB.told, QStringList{QStringLiteral("Closed for the night.")});
}

TEST_F(LobbyDriven, ASilentMemberIsMarkedAndADroppedOneIsGone)
{
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    Meet();
    ASSERT_TRUE(Control(R"({"op":"quiet","name":"XYZ","seconds":15})"));
    ASSERT_TRUE(
        Wait([&] { return hostA.room.rows.value(1).cells[4] == QLatin1String("not yet (no answer 15 s)"); }));
    ASSERT_TRUE(Control(R"({"op":"drop","name":"XYZ"})"));
    ASSERT_TRUE(Wait([&] { return !b.InLobby(); }));
    ASSERT_TRUE(Wait([&] { return !hostB.told.isEmpty(); }));
    EXPECT_EQ(hostB.told, QStringList{QStringLiteral("You are no longer in this lobby.")});
    // The seat is free again for A, whose own lobby goes on without B.
    ASSERT_TRUE(Wait([&] { return hostA.room.rows.value(1).cells[1] == QLatin1String("open"); }));
    EXPECT_TRUE(a.InLobby());
}

TEST_F(LobbyDriven, TheHostsLeaveClosesTheLobbyForTheOther)
{
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    Meet();
    // B is in the lobby, so A is asked first; with Yes as the answer A is out at once, and B finds
    // out by polling.
    a.OnLobbyLeave();
    EXPECT_EQ(hostA.asked, QStringList{QStringLiteral("Close the lobby?")});
    EXPECT_FALSE(a.InLobby());
    ASSERT_TRUE(Wait([&] { return !b.InLobby(); }));
    ASSERT_TRUE(Wait([&] { return !hostB.told.isEmpty(); }));
    EXPECT_EQ(hostB.told, QStringList{QStringLiteral("The host closed the lobby.")});
}

TEST_F(LobbyDriven, CloseMineAtStartUpClosesTheLobbiesThisDeviceLeftOpen)
{
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    Meet();
    // The host's program ended without a word; its next run asks the service to close what it held.
    LobbyFakeHost restarted;
    restarted.network = true;
    // The shared device identity is the one link between this new client and A's lobby: it has
    // neither the lobby's identity nor its key.
    restarted.prefs[QStringLiteral("device_id")] = hostA.prefs.value(QStringLiteral("device_id"));
    LobbyClient again(&restarted);
    again.CloseAbandonedLobbies();
    ASSERT_TRUE(Wait([&] { return !b.InLobby(); }));
    const QList<StandInRequest> requests = standIn.Requests();
    // The action is the first field of a form, so value(0) is enough to find the request among
    // those of both clients.
    const auto closeMine = std::find_if(requests.cbegin(), requests.cend(), [](const StandInRequest& r) {
        return LobbyFormFields(r.body).value(0).second == QLatin1String("close_mine");
    });
    ASSERT_NE(closeMine, requests.cend());
    EXPECT_FALSE(closeMine->HasHeader("Authorization"));
    EXPECT_EQ(LobbyFormFields(closeMine->body).size(), 2);
}

TEST_F(LobbyDriven, ASlowPollKeepsTheWindowsTimersOnTime)
{
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    Meet();
    ASSERT_TRUE(Control(R"({"op":"slow","action":"poll","ms":3000})"));
    // The delayed poll also gets an unreadable body. Its text in the log shows later that the slow
    // answer really arrived.
    ASSERT_TRUE(Control(R"({"op":"damage","action":"poll","body":"<html>busy</html>"})"));
    QElapsedTimer clock;
    clock.start();
    int fired = 0;
    QTimer timer;
    QObject::connect(&timer, &QTimer::timeout, [&] { ++fired; });
    timer.start(50);
    // Ten ticks of 50 ms take about half a second, so 2.9 seconds leaves much room and is still
    // below the 3 seconds of the held poll.
    ASSERT_TRUE(Wait([&] { return fired >= 10; }));
    // Had the poll held the window, no tick would have come before its answer, 3 s later.
    EXPECT_LT(clock.elapsed(), 2'900) << "ten 50 ms ticks while a poll waits 3 s";
    timer.stop();
    EXPECT_TRUE(a.InLobby() && b.InLobby());
    // Either client may have sent the delayed poll, so both logs are joined and searched together.
    ASSERT_TRUE(Wait([&] {
        return QString::fromUtf8(
            LocalDB::ReadAll(hostA.folder.filePath(QStringLiteral("lobby-log.txt")), LocalDB::kSmallFileMost)
            + LocalDB::ReadAll(
                hostB.folder.filePath(QStringLiteral("lobby-log.txt")), LocalDB::kSmallFileMost))
            .contains(QStringLiteral("poll: 200, not an answer: <html>busy</html>"));
    }));
}

TEST_F(LobbyDriven, AGivenTicketArrivesAsTheHeaderOnly)
{
    ASSERT_TRUE(Control(R"({"op":"reset"})"));
    // Has to be set before the two meet, because A's create must already carry it. B has no
    // ticket, so its requests come without one.
    hostA.ticket = QStringLiteral("T1CK3T-secret");
    Meet();
    a.OnLobbyLeave();
    const QList<StandInRequest> requests = standIn.Requests();
    int carried = 0;
    for (const StandInRequest& request : requests) {
        const QString action = LobbyFormFields(request.body).value(0).second;
        if (action == QLatin1String("create")) {
            EXPECT_EQ(request.Header("Authorization"), QByteArray("Pelloquin-Ticket T1CK3T-secret"));
        }
        if (request.Header("Authorization").contains("T1CK3T"))
            ++carried;
        EXPECT_FALSE(request.body.contains("T1CK3T"));
        EXPECT_FALSE(request.target.contains(QStringLiteral("T1CK3T")));
    }
    // More than one means that the create was not alone: a later request of A in the lobby carried
    // the ticket as well.
    EXPECT_GT(carried, 1);
    EXPECT_FALSE(
        LocalDB::ReadAll(hostA.folder.filePath(QStringLiteral("lobby-log.txt")), LocalDB::kSmallFileMost)
            .contains("T1CK3T"));
    for (const QString& value : std::as_const(hostA.prefs))
        EXPECT_FALSE(value.contains(QStringLiteral("T1CK3T")));
}

} // namespace
