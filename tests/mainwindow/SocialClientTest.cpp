// The social service's client against the stand-in: the poll chain and its fields, the ticket gate,
// the actions' answers on the status line, and the invitation waiting for the person's lobby.

#include "mainwindow/social/SocialClient.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/SocialHost.h"

#include "core/Net.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace social_client_test {

using Json = nlohmann::ordered_json;

class FakeSocialHost : public SocialHost {
public:
    WindowShell& Shell() override { return shell; }
    bool SignedIn() override { return signedIn; }
    bool HasValidTicket() override { return ticketValid; }
    QString Ticket() override { return ticket; }
    void CheckAccount() override
    {
        ++checks;
        ticketValid = checkGivesTicket;
    }
    void TicketRefused() override { ticketValid = false; }
    bool GameRunning() override { return false; }
    QString SocialGame() override { return {}; }
    bool InLobby() override { return !lobbyId.isEmpty(); }
    QString LobbyId() override { return lobbyId; }
    std::optional<QString> LobbyTitle() override { return QStringLiteral("Lobby: Agony"); }
    QString AvailText() override { return QStringLiteral("*"); }
    qint64 ChatSince() override { return 17; }
    void InviteFriend(const QString& login) override { invited.append(login); }
    void ApplySocial(const Json& reply) override { replies.append(reply); }

    WindowShell shell;
    bool signedIn = true;
    bool ticketValid = true;
    bool checkGivesTicket = true;
    QString ticket = QStringLiteral("T1");
    int checks = 0;
    QString lobbyId;
    QStringList invited;
    QList<Json> replies;
};

class SocialClientTest : public testing::Test {
protected:
    SocialClientTest()
    {
        standIn.PointProgramAtIt();
        host.shell.SetStatusLabel(&status);
        // The times are static and so shared by all tests in the process. They are saved before
        // the first change, and the destructor puts them back, including what a test changes
        // later.
        saved = SocialClient::times;
        SocialClient::times.soonMs = 1;
        SocialClient::times.friendsPageMs = 30;
        SocialClient::times.elsewhereMs = 60;
        // T1 is the ticket the fake host gives out, so polls are accepted unless a test swaps it.
        Control({{"op", "ticket"}, {"ticket", "T1"}, {"login", "me"}});
        // Ann is the one friend known from the start; tests that need Bo add him themselves.
        Control({{"op", "member"}, {"login", "ann"}, {"name", "Ann"}, {"online", true}, {"friend", true}});
    }
    ~SocialClientTest() override { SocialClient::times = saved; }

    Json Control(const Json& given) const
    {
        int code = 0;
        const QByteArray reply = Net::SendSync("POST", standIn.Url(QStringLiteral("/__standin/social")),
            QByteArray::fromStdString(given.dump()), "application/json", {}, 15, code);
        return Json::parse(reply.toStdString(), nullptr, false);
    }

    // The fields of the polls the stand-in saw, in order.
    QList<QStringList> Polls() const
    {
        // Only the field names are kept, so a test compares which fields went out and in which
        // order. Values are read through Control's "state" command instead.
        QList<QStringList> polls;
        for (const StandInRequest& request : standIn.Requests()) {
            if (request.path != QLatin1String("/api/social.php"))
                continue;
            QStringList names;
            for (const auto& field : request.Packed())
                names.append(field.first);
            if (names.value(0) == QLatin1String("action"))
                polls.append(names);
        }
        return polls;
    }

    // One run of the chain, and its poll answered.
    void Tick()
    {
        // A run that sends no poll leaves Polling false, and the wait then ends at once. That is
        // how a test can tick while signed out.
        client.Tick();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !client.Polling(); }, 15'000));
    }

    bool StatusBecomes(const QString& text) const
    {
        return QTest::qWaitFor([&] { return status.text() == text; }, 15'000);
    }

    ProgramFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    QLabel status;
    FakeSocialHost host;
    SocialClient client{host};
    SocialClient::Times saved;
};

TEST(SocialStatusText, WhatFriendsSee)
{
    // "In a lobby: " has 12 characters, so 88 of the 120 x's fit and the part before the bar is
    // 100 long. The lobby's id comes after the cut and stays whole. The other cases show that a
    // running game wins over a lobby, and that a title without the "Lobby: " prefix is left out.
    const QString longTitle = QStringLiteral("Lobby: ") + QString(120, QLatin1Char('x'));
    const struct {
        bool game;
        bool lobby;
        std::optional<QString> title;
        QString text;
    } cases[] = {
        {true, true, QStringLiteral("Lobby: Agony"), QStringLiteral("Playing Agony")},
        {false, true, QStringLiteral("Lobby: Banshee"), QStringLiteral("In a lobby: Banshee|L1")},
        {false, true, longTitle,
            QStringLiteral("In a lobby: ") + QString(88, QLatin1Char('x')) + QStringLiteral("|L1")},
        {false, true, QStringLiteral("Banshee"), QStringLiteral("In a lobby|L1")},
        {false, true, std::nullopt, QStringLiteral("In a lobby|L1")},
        {false, false, std::nullopt, QString()},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            SocialClient::StatusText(c.game, QStringLiteral("Agony"), c.lobby, QStringLiteral("L1"), c.title),
            c.text);
    }
}

TEST_F(SocialClientTest, PollsCarryTheirFieldsAndTheChatOnlyOnTheFriendsPage)
{
    client.Soon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.replies.isEmpty(); }, 15'000));
    EXPECT_EQ(host.replies.first()["friends"][0]["login"], "ann");
    EXPECT_EQ(Polls().first(), QStringList({"action", "status", "avail"}));

    // Only the page changes; no new poll is asked for. The chain already running must pick the
    // page up on its next run and add the chat fields. The 17 checked below is what the fake's
    // ChatSince returns.
    host.shell.SetCurrentPage(Page::Friends);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Polls().last().contains(QLatin1String("since")); }, 15'000));
    EXPECT_EQ(Polls().last(), QStringList({"action", "status", "avail", "chat", "since"}));
    EXPECT_EQ(Control({{"op", "state"}})["last_poll"]["since"], "17");

    // Signed out, the chain ends and no further poll goes out.
    host.signedIn = false;
    // Both conditions are needed: a chain that has ended may still have a poll under way, which
    // could raise the count taken next.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !client.Running() && !client.Polling(); }, 15'000));
    const qsizetype polls = Polls().size();
    // The Friends page polls every 30 ms here, so a chain still alive would have sent several
    // polls in 200 ms.
    QTest::qWait(200);
    EXPECT_EQ(Polls().size(), polls);
}

TEST_F(SocialClientTest, TheTicketGateChecksTheAccountAtMostOnceInAWhileUnlessTheServiceRefusedIt)
{
    host.ticketValid = false;
    // The check runs but brings no ticket. The second TicketOK must then answer from the first
    // check, which keeps the count at 1.
    host.checkGivesTicket = false;
    EXPECT_FALSE(client.TicketOK());
    EXPECT_FALSE(client.TicketOK());
    EXPECT_EQ(host.checks, 1);
    client.Act(QStringLiteral("add"), {QStringLiteral("name"), QStringLiteral("ann")});
    EXPECT_EQ(status.text(), "Sign in with Twitch first (Friends tab).");

    // A poll refused with 401 opens the gate for a check at once (one run of the chain only).
    SocialClient::times.elsewhereMs = 60'000;
    host.ticketValid = true;
    host.ticket = QStringLiteral("forged");
    client.Soon();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.ticketValid; }, 15'000));
    host.checkGivesTicket = true;
    EXPECT_TRUE(client.TicketOK());
    // One check came from the first TicketOK and one from the call just above. The refused action
    // and the refused poll added none.
    EXPECT_EQ(host.checks, 2);
    EXPECT_TRUE(host.replies.isEmpty());
}

TEST_F(SocialClientTest, ActionAnswersOnTheStatusLine)
{
    Control({{"op", "member"}, {"login", "bo"}, {"name", "Bo"}});
    client.Act(QStringLiteral("add"), {QStringLiteral("name"), QStringLiteral("bo")});
    EXPECT_TRUE(StatusBecomes(QStringLiteral("Friend request sent to Bo.")));
    client.Act(QStringLiteral("accept"), {QStringLiteral("login"), QStringLiteral("bo")});
    EXPECT_TRUE(StatusBecomes(QStringLiteral("Bo did not ask to be your friend.")));
    // Fields are passed as one flat list of names and values in turn, so an empty value such as
    // the server's still needs its place.
    const QStringList invite{QStringLiteral("logins"), QStringLiteral("ann"), QStringLiteral("lobby"),
        QStringLiteral("L1"), QStringLiteral("game"), QStringLiteral("Agony"), QStringLiteral("server"),
        QString()};
    client.Act(QStringLiteral("invite"), invite);
    EXPECT_TRUE(StatusBecomes(QStringLiteral("Invite sent.")));
    client.Act(QStringLiteral("invite"), {QStringLiteral("logins"), QStringLiteral("bo")});
    EXPECT_TRUE(StatusBecomes(QStringLiteral("Not sent: that friend doesn't take invites right now.")));

    StandInRule broken;
    broken.status = 502;
    // The body is not JSON, so there is no message to take from it and the status line names the
    // HTTP code instead.
    broken.body = QByteArray("<html>Bad gateway</html>");
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/social.php"), broken));
    client.Act(QStringLiteral("unblock"), {QStringLiteral("login"), QStringLiteral("ann")});
    EXPECT_TRUE(StatusBecomes(QStringLiteral("Friends: Pelloquin Online did not answer (502).")));
    // The answer calls the poll chain, which goes on after it.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.replies.isEmpty(); }, 15'000));
}

TEST_F(SocialClientTest, AnAnswerShowsOnlyWhileThePageOfItsActionIsShown)
{
    Control({{"op", "member"}, {"login", "bo"}, {"name", "Bo"}});
    host.shell.SetCurrentPage(Page::Friends);
    client.Act(QStringLiteral("add"), {QStringLiteral("name"), QStringLiteral("bo")});
    host.shell.SetCurrentPage(Page::Host);
    // The answer has come once the poll it calls has.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.replies.isEmpty(); }, 15'000));
    // The empty label means something only after the wait above: checked earlier, it would also be
    // empty because the answer was still on its way.
    EXPECT_EQ(status.text(), QString());
    client.Act(QStringLiteral("accept"), {QStringLiteral("login"), QStringLiteral("bo")});
    EXPECT_TRUE(StatusBecomes(QStringLiteral("Bo did not ask to be your friend.")));
}

TEST_F(SocialClientTest, AnActionWithoutAnswerIsNotLostSilently)
{
    StandInRule silent;
    // The service answers after 3 seconds while the client gives up after 1, so the request ends
    // without any HTTP code and the text in brackets says so.
    silent.delayMs = 3000;
    ASSERT_TRUE(standIn.SetRule(QStringLiteral("/api/social.php"), silent));
    SocialClient::times.requestSeconds = 1;
    client.Act(QStringLiteral("add"), {QStringLiteral("name"), QStringLiteral("ann")});
    EXPECT_TRUE(StatusBecomes(
        QStringLiteral("Friends: Pelloquin Online did not answer (no answer from the server).")));
}

TEST_F(SocialClientTest, TheWaitingInvitationGoesOutOnceTheLobbyIsOpenAndIsDroppedAtSignOut)
{
    client.SetPendingInvite(QStringLiteral("ann"));
    // The fake's lobby id is still empty, so InLobby is false and the invitation keeps waiting.
    Tick();
    EXPECT_TRUE(host.invited.isEmpty());
    host.lobbyId = QStringLiteral("L5");
    Tick();
    EXPECT_EQ(host.invited, QStringList({"ann"}));
    EXPECT_EQ(status.text(), "Invited ann to your lobby.");
    EXPECT_TRUE(client.PendingInvite().isEmpty());

    client.SetPendingInvite(QStringLiteral("bo"));
    host.signedIn = false;
    // This run sees the person signed out and must drop Bo's invitation. The lobby is still open
    // after signing in again, so an invitation merely held back would go out on the next run.
    Tick();
    host.signedIn = true;
    Tick();
    EXPECT_EQ(host.invited, QStringList({"ann"}));
}

} // namespace social_client_test
