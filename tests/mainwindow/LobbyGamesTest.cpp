// The lobby's games against a fake host and a fake clock: the countdown banner and its buttons, the
// stream queue, the running round and the idle warning, the Start guard and the Ready toggle, the
// host's launch, the members' search and join, and the end of a round.

#include "LobbyFakeHost.h"
#include "core/LocalDB.h"
#include "mainwindow/lobby/LobbyBanner.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QTest>

#include <gtest/gtest.h>

namespace lobby_games_test {

using LobbyFixture::Body;
using LobbyFixture::Json;

constexpr int kWaitMs = 5'000;

bool Wait(const std::function<bool()>& done)
{
    return QTest::qWaitFor(done, kWaitMs);
}

class LobbyGames : public ::testing::Test {
protected:
    LobbyGames()
    {
        LobbyClient::times = {};
        LobbyClient::times.exitWhy = 1;
        LobbyClient::times.hostLaunch = 1;
        LobbyClient::times.joinSearch = 1;
        LobbyClient::times.joinTryGap = 1;
        LobbyClient::times.hostDone = 1;
        LobbyClient::times.refreshAfterClose = 1;
        LobbyClient::times.startingOver = 60'000;
        LobbyClient::times.now = [this] { return nowMs; };
        host.serverUrls = {QStringLiteral("http://127.0.0.1:9/s1/")};
    }
    ~LobbyGames() override { LobbyClient::times = {}; }

    void Answer(const QString& action, const QByteArray& content, int status = 200)
    {
        const QList<LobbySent> found = host.Sent(action);
        ASSERT_FALSE(found.isEmpty()) << action.toStdString();
        emit found.last().job->ContentReceived(found.last().job, found.last().url, status, content);
    }
    // This computer hosts (or, with `asHost` false, joined) a lobby and holds its first state.
    void Enter(const Json& state, bool asHost = true)
    {
        if (asHost) {
            client.OpenLobby(2, false, 0);
            Answer(QStringLiteral("create"),
                Body({{"key", "k1"}, {"member", "m1"}, {"id", "L1"}, {"state", state}}));
        } else {
            host.mode = Page::Join;
            client.JoinLobby(
                QStringLiteral("L1"), QStringLiteral("Speedball 2 (ECS)"), QStringLiteral("XYZ"));
            Answer(QStringLiteral("join"),
                Body({{"key", "k2"}, {"member", "m2"}, {"id", "L1"}, {"state", state}}));
        }
    }
    bool ChatHas(const QString& part) const
    {
        return std::any_of(
            host.chat.cbegin(), host.chat.cend(), [&](const QString& line) { return line.contains(part); });
    }
    static NetSessionPtr Game(const QString& port = QStringLiteral("25100"))
    {
        auto session = NetSessionPtr::create();
        const_cast<NetSession&>(*session).GameName = QStringLiteral("Speedball 2 (ECS)");
        const_cast<NetSession&>(*session).Port = port;
        return session;
    }
    // Answers the last search for the host's game.
    void Found(const NetSessionPtr& session)
    {
        ASSERT_FALSE(host.seeks.isEmpty());
        const auto found = host.seeks.last().found;
        found(session);
    }

    ProgramFolder folder; // the lobby service's address is a setting
    qint64 nowMs = 1'000'000;
    LobbyFakeHost host;
    LobbyClient client{&host};
};

// A second computer that joined lobby L1, with its own fake window.
struct OtherMember {
    explicit OtherMember(const QStringList& serverUrls)
    {
        host.mode = Page::Join;
        host.serverUrls = serverUrls;
        client.JoinLobby(QStringLiteral("L1"), QString(), QString());
    }
    LobbyFakeHost host;
    LobbyClient client{&host};
};

// A host's state: this computer in seat 1, a member in seat 2.
Json HostState()
{
    Json state = LobbyFixture::State(true);
    state["host"] = 1;
    state["server"] = "http://127.0.0.1:9/s1/";
    return state;
}

Json MemberState()
{
    Json state = LobbyFixture::State(false);
    state["slots"][1]["you"] = 1;
    state["host"] = 0;
    state["server"] = "http://127.0.0.1:9/s1";
    return state;
}

TEST(LobbyBannerTexts, OrdinalsAndTheQueuePlace)
{
    const std::vector<std::pair<int, const char*>> ordinals{{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"},
        {11, "11th"}, {12, "12th"}, {13, "13th"}, {21, "21st"}, {22, "22nd"}, {111, "111th"}, {103, "103rd"}};
    for (const auto& [n, text] : ordinals)
        EXPECT_EQ(LobbyBanner::Ordinal(n), QLatin1String(text)) << n;
    EXPECT_EQ(LobbyBanner::Queue({1, {}, {}, 0}),
        QStringLiteral("Waiting for the stream: you are next. The game starts by itself on your turn."));
    EXPECT_EQ(LobbyBanner::Queue({3, QStringLiteral("Lotus"), QStringLiteral("ABC"), 12}),
        QStringLiteral(
            "Waiting for the stream: 3rd in line. On stream: Lotus (ABC, 12 min). The game starts by "
            "itself on your turn."));
}

TEST_F(LobbyGames, TheCountdownBannerAndItsButtons)
{
    struct Case {
        double countdown;
        bool locked;
        bool confirmed;
        Page shown;
        const char* banner;
        bool buttons, cancelEnabled, goEnabled;
    };
    const std::vector<Case> cases{
        {2.3, true, false, Page::Host, "Starting in 3...  Everyone confirmed: it can't be cancelled now.",
            true, false, true},
        {5, false, false, Page::Host, "Starting in 5...  Cancel stops it for everyone.", true, true, true},
        {0.5, false, true, Page::Host, "Starting in 1...  Cancel stops it for everyone.", true, true, false},
        {4, false, false, Page::Play, "Starting in 4...  Cancel stops it for everyone.", false, true, true},
    };
    Enter(HostState());
    for (const Case& c : cases) {
        Json state = HostState();
        state["countdown"] = c.countdown;
        state["locked"] = c.locked ? 1 : 0;
        state["slots"][0]["confirmed"] = c.confirmed ? 1 : 0;
        host.mode = c.shown;
        client.ApplyLobbyState(state, true);
        EXPECT_EQ(host.room.bannerText, QLatin1String(c.banner)) << c.countdown;
        EXPECT_TRUE(host.room.bannerHot);
        EXPECT_EQ(host.room.cancelVisible, c.buttons) << c.countdown;
        EXPECT_EQ(host.room.goVisible, c.buttons) << c.countdown;
        if (c.buttons) {
            EXPECT_EQ(host.room.cancelEnabled, c.cancelEnabled) << c.countdown;
            EXPECT_EQ(host.room.goEnabled, c.goEnabled) << c.countdown;
        }
    }
    host.mode = Page::Host;
    client.ApplyLobbyState(HostState(), true);
    EXPECT_FALSE(host.room.bannerHot);
    EXPECT_FALSE(host.room.cancelVisible);
    EXPECT_FALSE(host.room.goVisible);
}

TEST_F(LobbyGames, TheStreamQueueShowsThePlaceAndAlertsOnceWhenTheTurnComes)
{
    Enter(HostState());
    Json waiting = HostState();
    waiting["queue"] = {{"pos", 2}};
    client.ApplyLobbyState(waiting, true);
    EXPECT_EQ(host.room.bannerText,
        QStringLiteral("Waiting for the stream: 2nd in line. The game starts by itself on your turn."));
    EXPECT_FALSE(host.room.bannerHot);
    EXPECT_TRUE(host.room.cancelVisible);
    EXPECT_TRUE(host.room.cancelEnabled);
    EXPECT_EQ(host.room.cancelCaption, QStringLiteral("Leave line"));
    EXPECT_FALSE(host.room.goVisible);

    Json counting = waiting;
    counting["countdown"] = 3;
    client.ApplyLobbyState(counting, true);
    EXPECT_TRUE(host.room.bannerText.startsWith(QStringLiteral("Starting in 3"))) << "a countdown wins";
    EXPECT_EQ(host.alerts, 0);

    Json turn = HostState();
    turn["queue"] = {{"pos", 0}};
    turn["countdown"] = 9;
    client.ApplyLobbyState(turn, true);
    EXPECT_EQ(host.alerts, 1) << "the queue let the lobby go";
    EXPECT_EQ(host.room.cancelCaption, QStringLiteral("Cancel"));
    client.ApplyLobbyState(turn, true);
    EXPECT_EQ(host.alerts, 1) << "only once";

    OtherMember joiner(host.serverUrls);
    LobbyFakeHost& other = joiner.host;
    LobbyClient& member = joiner.client;
    Json theirs = MemberState();
    theirs["queue"] = {{"pos", 2}};
    member.ApplyLobbyState(theirs, true);
    EXPECT_TRUE(other.room.bannerText.startsWith(QStringLiteral("Waiting for the stream: 2nd in line.")));
    EXPECT_FALSE(other.room.cancelVisible) << "only the host leaves the line";
}

TEST_F(LobbyGames, TheRunningRoundAndTheIdleWarning)
{
    struct Case {
        int left;
        int warn;
        const char* prefix; // empty: no warning
        bool hot;
    };
    const std::vector<Case> cases{
        {299, 300, "Closes in 4:59 unless a game starts (anything you do here keeps it open).  ", false},
        {60, 300, "Closes in 1:00 unless a game starts (anything you do here keeps it open).  ", true},
        {301, 300, "", false},
        {45, 30, "", false},
        {-1, 300, "", false},
    };
    Enter(HostState());
    client.ApplyLobbyState(HostState(), true);
    const QString status = host.room.bannerText;
    ASSERT_FALSE(status.isEmpty());
    for (const Case& c : cases) {
        Json state = HostState();
        state["idle_left"] = c.left;
        state["idle_warn"] = c.warn;
        client.ApplyLobbyState(state, true);
        EXPECT_EQ(host.room.bannerText, QLatin1String(c.prefix) + status) << c.left;
        EXPECT_EQ(host.room.bannerHot, c.hot) << c.left;
    }

    Json running = HostState();
    running["stay"] = 1;
    running["launched"] = {{"round", 2}, {"port", "25100"}};
    running["round"] = 2;
    running["idle_left"] = 10;
    client.ApplyLobbyState(running, true);
    EXPECT_EQ(host.room.bannerText,
        QStringLiteral(
            "Game 2 is on. When it is over, everyone comes back to this lobby and you pick the next "
            "game."));
    EXPECT_FALSE(host.room.bannerHot);
    EXPECT_FALSE(host.room.cancelVisible);

    OtherMember joiner(host.serverUrls);
    LobbyFakeHost& other = joiner.host;
    LobbyClient& member = joiner.client;
    Json theirs = MemberState();
    theirs["idle_left"] = 299;
    member.ApplyLobbyState(theirs, true);
    EXPECT_TRUE(other.room.bannerText.startsWith(
        QStringLiteral("Closes in 4:59 unless a game starts (chatting or pressing Ready keeps it open).  ")));
    theirs["stay"] = 1;
    theirs["launched"] = {{"round", 1}, {"port", "25100"}};
    theirs["round"] = 1;
    member.ApplyLobbyState(theirs, true);
    EXPECT_EQ(other.room.bannerText,
        QStringLiteral("Game 1 is on. When it is over, everyone comes back to this lobby."));
}

TEST_F(LobbyGames, TheStartGuardHoldsFiveSecondsOnTheClock)
{
    Enter(HostState());
    client.LobbyActionPressed();
    EXPECT_EQ(host.Sent(QStringLiteral("start")).size(), 1);
    EXPECT_FALSE(host.actionEnabled);
    EXPECT_EQ(host.room.actionCaption, QStringLiteral("Starting..."));
    nowMs += 4'999;
    client.LobbyActionPressed();
    EXPECT_EQ(host.Sent(QStringLiteral("start")).size(), 1) << "within 5 s nothing is posted";
    nowMs += 1;
    client.LobbyActionPressed();
    EXPECT_EQ(host.Sent(QStringLiteral("start")).size(), 2);

    client.LobbyStartingOver();
    EXPECT_TRUE(host.actionEnabled);
    EXPECT_TRUE(host.room.actionCaption.startsWith(QStringLiteral("Start now")))
        << qPrintable(host.room.actionCaption);
    host.emuBusy = true;
    client.LobbyActionPressed();
    client.LobbyStartingOver();
    EXPECT_FALSE(host.actionEnabled) << "not while FS-UAE runs a game";
}

TEST_F(LobbyGames, TheReadyPressToggles)
{
    struct Case {
        int ownReady; // -1: no own entry with "local" 0
        int localReady;
        const char* posted;
    };
    const std::vector<Case> cases{{1, 0, "0"}, {0, 1, "1"}, {-1, 1, "1"}};
    Enter(MemberState(), false);
    for (const Case& c : cases) {
        Json state = MemberState();
        Json local = LobbyFixture::Member(3, "m2", "XYZ 2", true);
        local["local"] = 1;
        local["ready"] = c.localReady;
        state["players"] = 3;
        state["slots"].push_back(local);
        if (c.ownReady < 0)
            state["slots"][1]["you"] = 0;
        else
            state["slots"][1]["ready"] = c.ownReady;
        client.ApplyLobbyState(state, true);
        client.LobbyActionPressed();
        EXPECT_EQ(
            host.Sent(QStringLiteral("set")).last().Field(QStringLiteral("ready")), QLatin1String(c.posted))
            << c.ownReady;
    }
    Json watching = MemberState();
    watching["slots"][1]["slot"] = 0;
    watching["slots"][1]["spectator"] = 1;
    client.ApplyLobbyState(watching, true);
    const qsizetype sets = host.Sent(QStringLiteral("set")).size();
    client.LobbyActionPressed();
    EXPECT_EQ(host.Sent(QStringLiteral("set")).size(), sets);
    EXPECT_EQ(host.status.last(),
        QStringLiteral("You are spectating: pick a player slot (You are) or a controller to play."));
}

TEST_F(LobbyGames, TheHostLaunchesOnceWhenTheCountdownEnds)
{
    struct Case {
        double countdown;
        bool launches;
    };
    const std::vector<Case> cases{{0.06, false}, {-1, false}, {0.05, true}};
    for (const Case& c : cases) {
        LobbyFakeHost fresh;
        LobbyClient hosting(&fresh);
        hosting.OpenLobby(2, false, 0);
        Json state = HostState();
        state["countdown"] = c.countdown;
        const LobbySent create = fresh.Sent(QStringLiteral("create")).value(0);
        emit create.job->ContentReceived(create.job, create.url, 200,
            Body({{"key", "k"}, {"member", "m1"}, {"id", "L1"}, {"state", state}}));
        EXPECT_EQ(hosting.Launching(), c.launches) << c.countdown;
        if (c.launches) {
            EXPECT_TRUE(Wait([&] { return !fresh.hosted.isEmpty(); })) << c.countdown;
        }
        QTest::qWait(20);
        EXPECT_EQ(fresh.hosted.size(), c.launches ? 1 : 0) << c.countdown;
    }

    Json state = HostState();
    state["countdown"] = 0.04;
    state["connections"] = 0;
    Enter(state);
    state["countdown"] = 0;
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return !host.Sent(QStringLiteral("launch")).isEmpty(); }));
    QTest::qWait(20);
    ASSERT_EQ(host.hosted.size(), 1) << "the second state at 0 starts nothing";
    EXPECT_EQ(host.hosted[0].players, 1) << "at least one connection";
    EXPECT_EQ(host.Sent(QStringLiteral("launch"))[0].Field(QStringLiteral("port")), QStringLiteral("25100"));
    EXPECT_TRUE(ChatHas(QStringLiteral("\u00b7 Creating the game on the server...")));
    EXPECT_FALSE(client.Launching());
    ASSERT_EQ(host.playerFiles.size(), 1);
    EXPECT_EQ(host.playerFiles[0].lobbyKey, QStringLiteral("k1"));
    EXPECT_EQ(host.playerFiles[0].game, QStringLiteral("Speedball 2 (ECS)"));
    ASSERT_TRUE(Wait([&] { return !client.InLobby(); })) << "a lobby that does not stay is left";
    EXPECT_TRUE(host.told.isEmpty()) << "without a reason";
}

TEST_F(LobbyGames, ALobbyThatStaysGetsNextWhenTheGameEndsAndLaunchesAgain)
{
    host.emuBusy = true;
    Json state = HostState();
    state["stay"] = 1;
    state["countdown"] = 0;
    Enter(state);
    ASSERT_TRUE(Wait([&] { return !host.Sent(QStringLiteral("launch")).isEmpty(); }));
    EXPECT_TRUE(client.AwaitNext());
    EXPECT_TRUE(ChatHas(QStringLiteral("When the game is over, everyone comes back to this lobby.")));
    state["launched"] = {{"round", 1}, {"port", "25100"}};
    state["countdown"] = -1;
    client.ApplyLobbyState(state, true);
    EXPECT_TRUE(host.Sent(QStringLiteral("next")).isEmpty()) << "not while the game runs";
    host.emuBusy = false;
    client.GameEnded();
    client.GameEnded();
    EXPECT_EQ(host.Sent(QStringLiteral("next")).size(), 1) << "one per game end";
    EXPECT_FALSE(client.HostStarted());
    EXPECT_TRUE(client.InLobby());

    state.erase("launched");
    state["countdown"] = 0;
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return host.Sent(QStringLiteral("launch")).size() == 2; }));
    EXPECT_TRUE(client.AwaitNext());
}

TEST_F(LobbyGames, AFailedCreationStopsTheCountdownAndALaterOneLaunchesAgain)
{
    host.hostCreates = false;
    Json state = HostState();
    state["countdown"] = 0;
    Enter(state);
    ASSERT_TRUE(Wait([&] { return !host.Sent(QStringLiteral("cancel")).isEmpty(); }));
    EXPECT_TRUE(ChatHas(QStringLiteral("The game could not be created: the countdown is stopped.")));
    EXPECT_FALSE(client.HostStarted());
    EXPECT_TRUE(host.Sent(QStringLiteral("launch")).isEmpty());

    client.ApplyLobbyState(state, true);
    QTest::qWait(20);
    EXPECT_EQ(host.hosted.size(), 1) << "a state of the countdown that ran out launches nothing more";

    Json again = HostState();
    again["countdown"] = 2;
    host.hostCreates = true;
    host.hostPort.clear();
    client.ApplyLobbyState(again, true);
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return host.Sent(QStringLiteral("cancel")).size() == 2; }))
        << "created without a port counts as failed";

    host.hostThrows = true;
    client.ApplyLobbyState(again, true);
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return host.Sent(QStringLiteral("cancel")).size() == 3; }));
    EXPECT_TRUE(client.InLobby());
}

TEST_F(LobbyGames, AHostWhoLeftBeforeTheLaunchCreatesNothing)
{
    LobbyClient::times.hostLaunch = 30;
    Json state = HostState();
    state["countdown"] = 0;
    Enter(state);
    EXPECT_TRUE(client.Launching());
    client.ExitLobby(QString());
    Enter(HostState());
    QTest::qWait(100);
    EXPECT_TRUE(host.hosted.isEmpty());
    EXPECT_FALSE(client.Launching());
}

TEST_F(LobbyGames, DuringTheRoadPollsWaitAndAnArrivingStateIsAppliedAfterIt)
{
    Json state = HostState();
    state["countdown"] = 0;
    Enter(state);
    int pollsDuring = -1;
    bool heldTheButton = false;
    host.duringRoad = [&] {
        client.LobbyTick();
        pollsDuring = int(host.Sent(QStringLiteral("poll")).size());
        heldTheButton = !host.actionEnabled;
        Json later = HostState();
        later["title"] = "Later";
        client.ApplyLobbyState(later, true);
        EXPECT_NE(host.room.title, QStringLiteral("Lobby: Later")) << "not while the road runs";
    };
    ASSERT_TRUE(Wait([&] { return !host.hosted.isEmpty(); }));
    EXPECT_EQ(pollsDuring, 0);
    EXPECT_TRUE(heldTheButton);
    EXPECT_TRUE(host.actionEnabled);
    EXPECT_EQ(host.room.title, QStringLiteral("Lobby: Later"));
}

// Once the start goes on without the lobby, the countdown's banner and its Cancel and Go! are gone: for
// the host while it creates the game, for a member from the launch on, through its search and its join.
TEST_F(LobbyGames, TheCountdownEndsWhenTheStartGoesOn)
{
    const auto counting = [this] {
        return host.room.bannerHot || host.room.cancelVisible || host.room.goVisible
            || host.room.bannerText.startsWith(QLatin1String("Starting in"));
    };
    Json state = HostState();
    state["countdown"] = 0.5;
    host.mode = Page::Host;
    Enter(state);
    ASSERT_TRUE(counting());
    bool countedDuring = true;
    host.duringRoad = [&] { countedDuring = counting(); };
    state["countdown"] = 0;
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return !host.hosted.isEmpty(); }));
    EXPECT_FALSE(countedDuring);

    LobbyFakeHost memberHost;
    memberHost.mode = Page::Join;
    memberHost.serverUrls = host.serverUrls;
    LobbyClient member(&memberHost);
    member.JoinLobby(QStringLiteral("L1"), QStringLiteral("Speedball 2 (ECS)"), QStringLiteral("XYZ"));
    Json joined = MemberState();
    joined["countdown"] = 0;
    const LobbySent join = memberHost.Sent(QStringLiteral("join")).value(0);
    ASSERT_TRUE(join.job);
    emit join.job->ContentReceived(
        join.job, join.url, 200, Body({{"key", "k2"}, {"member", "m2"}, {"id", "L1"}, {"state", joined}}));
    ASSERT_TRUE(memberHost.room.cancelVisible && memberHost.room.bannerHot);
    joined["launched"] = {{"round", 1}, {"port", 25100}};
    member.ApplyLobbyState(joined, true);
    EXPECT_FALSE(memberHost.room.bannerHot || memberHost.room.cancelVisible || memberHost.room.goVisible);
    EXPECT_TRUE(memberHost.room.bannerText.isEmpty());
    EXPECT_FALSE(memberHost.room.rows.isEmpty()) << "the rest of the room stays";
}

TEST_F(LobbyGames, AMemberFindsTheGameAndJoinsItWithItsPlayers)
{
    Json state = MemberState();
    Json local = LobbyFixture::Member(3, "m2", "XYZ 2", true);
    local["local"] = 1;
    local["controller"] = "Pad 2";
    state["players"] = 3;
    state["slots"].push_back(local);
    Enter(state, false);
    state["launched"] = {{"round", 1}, {"port", 25100}};
    client.ApplyLobbyState(state, true);
    EXPECT_TRUE(client.Joining());
    ASSERT_TRUE(Wait([&] { return !host.seeks.isEmpty(); }));
    EXPECT_EQ(host.seeks[0].server, QStringLiteral("http://127.0.0.1:9/s1/"));
    EXPECT_EQ(host.seeks[0].serverName, QStringLiteral("Oslo"));
    EXPECT_EQ(host.seeks[0].port, QStringLiteral("25100"));
    client.LobbyTick();
    EXPECT_TRUE(host.Sent(QStringLiteral("poll")).isEmpty()) << "polls wait for the search";
    Found(Game());
    ASSERT_EQ(host.joined.size(), 1);
    EXPECT_EQ(host.joined[0].slot, QStringLiteral("2"));
    EXPECT_EQ(host.joined[0].controller, QStringLiteral("Pad 1"));
    EXPECT_EQ(host.joined[0].lines, QStringList{QStringLiteral("joystick_port_2 = Pad 2")});
    EXPECT_TRUE(ChatHas(QStringLiteral("Joining the game...")));
    EXPECT_FALSE(client.InLobby()) << "a lobby that does not stay is left after the join";
    EXPECT_TRUE(host.told.isEmpty());
}

TEST_F(LobbyGames, AJoinerInALobbyThatStaysJoinsEachRoundOnce)
{
    Json state = MemberState();
    state["stay"] = 1;
    Enter(state, false);
    state["launched"] = {{"round", 3}, {"port", "25100"}};
    client.ApplyLobbyState(state, true);
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return !host.seeks.isEmpty(); }));
    Found(Game());
    EXPECT_TRUE(
        ChatHas(QStringLiteral("When the game is over you come back here. Leave lobby if you are done.")));
    EXPECT_FALSE(client.Joining());
    client.ApplyLobbyState(state, true);
    QTest::qWait(20);
    EXPECT_EQ(host.seeks.size(), 1) << "round 3 again: nothing";
    state["launched"] = {{"round", 4}, {"port", "25101"}};
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return host.seeks.size() == 2; }));
    EXPECT_EQ(host.seeks[1].port, QStringLiteral("25101"));
    EXPECT_EQ(client.JoinedRound(), 4);
    EXPECT_TRUE(client.InLobby());
}

TEST_F(LobbyGames, ARefusedJoinIsNotToldToComeBack)
{
    for (const bool stay : {true, false}) {
        OtherMember joiner(host.serverUrls);
        LobbyFakeHost& other = joiner.host;
        LobbyClient& member = joiner.client;
        other.joinStarts = false;
        Json state = MemberState();
        state["stay"] = stay ? 1 : 0;
        state["launched"] = {{"round", 1}, {"port", "25100"}};
        member.ApplyLobbyState(state, true);
        ASSERT_TRUE(Wait([&] { return !other.seeks.isEmpty(); }));
        other.seeks[0].found(Game());
        const bool comeBack = std::any_of(other.chat.cbegin(), other.chat.cend(),
            [](const QString& line) { return line.contains(QStringLiteral("you come back here")); });
        EXPECT_FALSE(comeBack) << stay;
        EXPECT_EQ(member.InLobby(), stay);
        if (stay) {
            EXPECT_TRUE(other.chat.last().contains(
                QStringLiteral("Joining the host's game failed: you stay in this lobby for the next game.")));
            EXPECT_FALSE(member.Joining());
        } else {
            ASSERT_TRUE(Wait([&] { return !other.told.isEmpty(); }));
            QTest::qWait(10);
            EXPECT_EQ(other.told,
                QStringList{
                    QStringLiteral("Joining the host's game failed. Look for it on the Join a game tab.")});
        }
    }
}

TEST_F(LobbyGames, TheSearchTriesEightTimesThenEndsAsNotFound)
{
    for (const bool stay : {true, false}) {
        OtherMember joiner(host.serverUrls);
        LobbyFakeHost& other = joiner.host;
        LobbyClient& member = joiner.client;
        Json state = MemberState();
        state["stay"] = stay ? 1 : 0;
        state["launched"] = {{"round", 1}, {"port", "25100"}};
        member.ApplyLobbyState(state, true);
        for (int tries = 1; tries <= 8; ++tries) {
            ASSERT_TRUE(Wait([&] { return other.seeks.size() == tries; })) << tries;
            other.seeks.last().found({});
        }
        QTest::qWait(20);
        EXPECT_EQ(other.seeks.size(), 8);
        EXPECT_EQ(member.JoinTries(), 8);
        const QString name = QStringLiteral("The host's game was not found on Oslo.");
        if (stay) {
            EXPECT_TRUE(member.InLobby());
            EXPECT_EQ(other.chat.last().section(QStringLiteral("\u00b7 "), 1),
                name
                    + QStringLiteral(
                        " You can look for it on the Join a game tab; you stay in this lobby for the "
                        "next game."));
        } else {
            EXPECT_FALSE(member.InLobby());
            ASSERT_TRUE(Wait([&] { return !other.told.isEmpty(); }));
            EXPECT_EQ(other.told, QStringList{name + QStringLiteral(" Look for it on the Join a game tab.")});
        }
    }
}

TEST_F(LobbyGames, AnUnlistedServerOrABadPortIsNeverAsked)
{
    struct Case {
        const char* server;
        Json port;
    };
    const std::vector<Case> cases{{"http://evil.example/", "25100"}, {"http://127.0.0.1:9/s1/", "0"},
        {"http://127.0.0.1:9/s1/", "65536"}, {"http://127.0.0.1:9/s1/", "25100/../x"},
        {"http://127.0.0.1:9/s1/", -3}};
    for (const Case& c : cases) {
        OtherMember joiner(host.serverUrls);
        LobbyFakeHost& other = joiner.host;
        LobbyClient& member = joiner.client;
        Json state = MemberState();
        state["stay"] = 1;
        state["server"] = c.server;
        state["launched"] = {{"round", 1}, {"port", c.port}};
        member.ApplyLobbyState(state, true);
        ASSERT_TRUE(Wait([&] { return !member.Joining(); })) << c.server;
        EXPECT_TRUE(other.seeks.isEmpty()) << c.server;
        EXPECT_TRUE(other.chat.last().contains(QStringLiteral("The host's game was not found on Oslo.")));
    }
}

TEST_F(LobbyGames, LeavingDuringTheSearchEndsItWithoutAWord)
{
    Json state = MemberState();
    Enter(state, false);
    state["launched"] = {{"round", 1}, {"port", "25100"}};
    client.ApplyLobbyState(state, true);
    ASSERT_TRUE(Wait([&] { return !host.seeks.isEmpty(); }));
    client.ExitLobby(QString());
    Found(Game());
    QTest::qWait(20);
    EXPECT_TRUE(host.joined.isEmpty());
    EXPECT_EQ(host.seeks.size(), 1);
    EXPECT_TRUE(host.told.isEmpty());
}

TEST_F(LobbyGames, AnUpdateLeavesTheLobbyOnTheServiceAndHere)
{
    Enter(HostState());
    client.LeaveForUpdate();
    EXPECT_EQ(host.Sent(QStringLiteral("leave")).size(), 1);
    EXPECT_FALSE(client.InLobby());
    client.LeaveForUpdate();
    EXPECT_EQ(host.Sent(QStringLiteral("leave")).size(), 1);
    // The log says why, once.
    const QString log = QString::fromUtf8(
        LocalDB::ReadAll(host.folder.filePath(QStringLiteral("lobby-log.txt")), LocalDB::kSmallFileMost));
    EXPECT_EQ(log.count(QStringLiteral("leaving the lobby: Pelloquin is updating")), 1) << qPrintable(log);
}

} // namespace lobby_games_test
