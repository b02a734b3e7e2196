// The lobby client against a fake host: what each action puts on the wire, how replies (late,
// refused, strange) are taken, the tick, leaving, and the steps of applying a state.

#include "LobbyFakeHost.h"
#include "core/Clock.h"
#include "core/LocalDB.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using LobbyFixture::Body;
using LobbyFixture::Json;

// Returns a fresh copy on each call, so a test can change the title, the role or the first slot in
// its own state and leave other replies as they were. Taken as it stands, it puts the client in
// seat 1 with one other member in the lobby.
Json OwnState()
{
    return LobbyFixture::State(true);
}

// Drives one real client with no event loop and no network: the fake host records what is posted,
// and a test feeds the reply by hand. Ticks are called directly too, so the order of requests and
// replies is exactly the order of the lines in a test.
class LobbyClientTest : public ::testing::Test {
protected:
    LobbyClientTest()
    {
        // The times are static and so shared by the clients of the whole process. They return to
        // their defaults before each test, otherwise a value set in one test, such as joinSearch
        // below, would carry over into the next. This body runs after the members host and client
        // are built.
        LobbyClient::times = {};
        LobbyClient::times.exitWhy = 1;
        LobbyClient::times.startingOver = 1;
    }

    // Plays the network by emitting the job's own signal with the address the request went to. The
    // tests check the result on the next line without running the event loop, so they count on the
    // client handling the signal before emit returns.
    void Answer(const LobbySent& sent, const QByteArray& content, int status = 200)
    {
        emit sent.job->ContentReceived(sent.job, sent.url, status, content);
    }
    // Answers the newest request with this action, which matters where a test opens a lobby twice
    // or polls several times. To answer an older one, keep its LobbySent and use the overload
    // above. A failed ASSERT here returns from this helper only, and the calling test goes on.
    void Answer(const QString& action, const QByteArray& content, int status = 200)
    {
        const QList<LobbySent> found = host.Sent(action);
        ASSERT_FALSE(found.isEmpty()) << action.toStdString();
        Answer(found.last(), content, status);
    }
    // Opens a lobby and takes the service's answer with a key and a first state.
    void Opened(const Json& state = OwnState())
    {
        client.OpenLobby(2, false, 0);
        Answer(QStringLiteral("create"),
            Body({{"key", "k1"}, {"member", "m1"}, {"id", "L1"}, {"state", state}}));
    }
    // Reads the file anew on each call, so a test can count lines before and after a step and
    // compare the two.
    QString Log() const
    {
        return QString::fromUtf8(
            LocalDB::ReadAll(host.folder.filePath(QStringLiteral("lobby-log.txt")), LocalDB::kSmallFileMost));
    }

    // The order of these members matters. The folder is built first and destroyed last, so it is
    // there for as long as the host and the client are. The client holds a pointer to the host and
    // therefore has to come after it and go before it.
    ProgramFolder folder; // the lobby service's address is a setting
    LobbyFakeHost host;
    LobbyClient client{&host};
};

// Keeps the order in which the fields were posted, so comparing with a list checks the order on
// the wire as well as the set of names.
QStringList Names(const LobbySent& sent)
{
    QStringList names;
    for (const auto& field : sent.fields)
        names.append(field.first);
    return names;
}

TEST_F(LobbyClientTest, DeviceIdentityIsKeptOnlyAtExactlyThirtyTwoCharacters)
{
    // Z is no hexadecimal digit, yet the identity is kept: only the length decides whether a
    // stored value stands, not the characters in it.
    const QString odd(32, QLatin1Char('Z'));
    host.prefs[QStringLiteral("device_id")] = odd;
    EXPECT_EQ(client.DeviceId(), odd);
    // The values on either side of the limit, 31 and 33 characters, and an empty one are replaced.
    // The new identity has 32 lower-case hexadecimal digits.
    for (const QString& stored : {QString(31, QLatin1Char('a')), QString(33, QLatin1Char('a')), QString()}) {
        host.prefs[QStringLiteral("device_id")] = stored;
        const QString made = client.DeviceId();
        EXPECT_EQ(made.size(), 32);
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(made).hasMatch())
            << made.toStdString();
        // The new identity has to be written back to the settings. Without that the second call
        // below would make another one, and the service would take the same device for a new one.
        EXPECT_EQ(host.prefs.value(QStringLiteral("device_id")), made);
        EXPECT_EQ(client.DeviceId(), made);
    }
    EXPECT_NE(LobbyWire::NewDeviceId(), LobbyWire::NewDeviceId());
}

TEST_F(LobbyClientTest, LogLinesAreOneLineEachAndTheFileRestartsAtItsLimit)
{
    const QDateTime at(QDate(2026, 1, 2), QTime(9, 5, 7));
    // A carriage return followed by a line feed counts as one break, so the text gives three
    // separators and not four. With no lobby identity two spaces stand between the time and the
    // text; with one, its bracketed form takes that place.
    EXPECT_EQ(LobbyWire::LogLine(at, QString(), QStringLiteral("a\r\nb\rc\nd")),
        QStringLiteral("2026-01-02 09:05:07  a | b | c | d\r\n"));
    EXPECT_EQ(LobbyWire::LogLine(at, QStringLiteral("L7"), QStringLiteral("x")),
        QStringLiteral("2026-01-02 09:05:07  [L7] x\r\n"));
    const QString file = host.folder.filePath(QStringLiteral("lobby-log.txt"));
    // The two sizes lie on either side of the limit. At 199,999 bytes the new line is appended and
    // the old text still leads the file; at 200,000 the file starts over and holds just the new
    // line.
    for (const qint64 size : {199'999, 200'000}) {
        LocalDB::WriteAll(file, QByteArray(size, 'o'));
        client.LobbyLog(QStringLiteral("next"));
        const QByteArray text = LocalDB::ReadAll(file, LocalDB::kSmallFileMost);
        EXPECT_TRUE(text.endsWith("  next\r\n"));
        EXPECT_EQ(text.startsWith("ooo"), size == 199'999) << size;
    }
}

TEST_F(LobbyClientTest, EachActionCarriesTheCommonFieldsFirstThenItsOwn)
{
    // The slot tag "s" stands for watching. It turns into spectator=1 in the create below, and in
    // the join into spectator=1 with an empty slot.
    host.selectedSlot = QStringLiteral("s");
    client.OpenLobby(3, true, 0);
    const LobbySent create = host.Sent(QStringLiteral("create")).value(0);
    // The first four names are the common fields that the join below starts with as well. The rest
    // belong to create, and the comparison fails if one is added, dropped or moved.
    EXPECT_EQ(Names(create),
        QString("action id key since game game_param title server server_name players broadcast name "
                "controller build "
                "visibility autostart device geo spectator game_max stay")
            .split(QLatin1Char(' ')));
    // The service gives out the identity in its answer, so a create has none to send, and since
    // starts at 0 because no chat line has been seen yet.
    EXPECT_EQ(create.Field(QStringLiteral("id")), QString());
    EXPECT_EQ(create.Field(QStringLiteral("since")), QStringLiteral("0"));
    EXPECT_EQ(create.Field(QStringLiteral("game")), QStringLiteral("Speedball 2 (ECS)"));
    EXPECT_EQ(create.Field(QStringLiteral("server")), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_EQ(create.Field(QStringLiteral("visibility")), QStringLiteral("public"));
    EXPECT_EQ(create.Field(QStringLiteral("autostart")), QStringLiteral("full"));
    EXPECT_EQ(create.Field(QStringLiteral("spectator")), QStringLiteral("1"));
    EXPECT_EQ(create.Field(QStringLiteral("players")), QStringLiteral("3"));
    // No identity was stored beforehand: posting the create made one and saved it, and the same
    // value went out.
    EXPECT_EQ(create.Field(QStringLiteral("device")), host.prefs.value(QStringLiteral("device_id")));
    EXPECT_TRUE(Log().contains(QStringLiteral("create: Speedball 2 on Oslo, 3 players")));

    // A second host and client are needed because the first client is already in a lobby from the
    // moment it sent its create, even without an answer.
    LobbyFakeHost other;
    LobbyClient joiner(&other);
    other.selectedSlot = QStringLiteral("s");
    joiner.JoinLobby(QStringLiteral("L9"), QStringLiteral("Speedball 2 (ECS)"), QStringLiteral("XYZ"));
    const LobbySent join = other.Sent(QStringLiteral("join")).value(0);
    EXPECT_EQ(Names(join),
        QString("action id key since name controller build slot spectator geo").split(QLatin1Char(' ')));
    EXPECT_EQ(join.Field(QStringLiteral("id")), QStringLiteral("L9"));
    EXPECT_EQ(join.Field(QStringLiteral("slot")), QString());
    EXPECT_EQ(join.Field(QStringLiteral("spectator")), QStringLiteral("1"));
    // A join from inside a lobby stops at the client: the user is told why, and the count below
    // stays at the one request for L9.
    joiner.JoinLobby(QStringLiteral("L10"), QString(), QString());
    EXPECT_EQ(other.told, QStringList{QStringLiteral("You are already in a lobby: leave it first.")});
    EXPECT_EQ(other.Sent(QStringLiteral("join")).size(), 1);
}

TEST_F(LobbyClientTest, OutsideALobbyOnlyCreateAndJoinAreSent)
{
    client.LobbyPost(QStringLiteral("poll"));
    // The upper-case action is held back too, so the spelling of an action does not get it past
    // the check for being in a lobby.
    client.LobbyPost(QStringLiteral("SET"), {QStringLiteral("ready"), QStringLiteral("1")});
    EXPECT_TRUE(host.sent.isEmpty());
    Opened();
    // Having been in a lobby earlier does not count. After the exit a chat is dropped in the same
    // way as before the first create.
    client.ExitLobby(QString());
    client.LobbyPost(QStringLiteral("chat"), {QStringLiteral("text"), QStringLiteral("hi")});
    EXPECT_TRUE(host.Sent(QStringLiteral("chat")).isEmpty());
}

TEST_F(LobbyClientTest, TheTicketGoesOnlyIntoTheAuthorizationHeader)
{
    // Sent outside a lobby and before a ticket is given, this is the first of the two close_mine
    // requests counted at the end.
    client.CloseAbandonedLobbies();
    host.ticket = QStringLiteral("T1CK3T-secret");
    Opened();
    client.LobbyTick();
    client.CloseAbandonedLobbies();
    EXPECT_EQ(host.Sent(QStringLiteral("close_mine")).size(), 1) << "not while in a lobby";
    client.ExitLobby(QString());
    // Back outside the lobby the request goes out again, now with a ticket at hand. It must still
    // carry no authorization, which the loop checks by the action of each request.
    client.CloseAbandonedLobbies();
    for (const LobbySent& sent : host.sent) {
        const bool closeMine = sent.Action() == QLatin1String("close_mine");
        EXPECT_EQ(sent.authorization, closeMine ? QByteArray() : QByteArray("Pelloquin-Ticket T1CK3T-secret"))
            << sent.Action().toStdString();
        for (const auto& field : sent.fields)
            EXPECT_FALSE(field.second.contains(QStringLiteral("T1CK3T")));
        // The form has the action and the device and none of the common fields: outside a lobby
        // there is no identity or key to send, and the service finds the lobbies by the device.
        if (closeMine) {
            EXPECT_EQ(Names(sent), (QStringList{QStringLiteral("action"), QStringLiteral("device")}));
        }
    }
    EXPECT_EQ(host.Sent(QStringLiteral("close_mine")).size(), 2);
    EXPECT_FALSE(Log().contains(QStringLiteral("T1CK3T")));
    // The ticket must not be stored either, so the settings are searched after both kinds of
    // request have gone out.
    for (const QString& value : std::as_const(host.prefs))
        EXPECT_FALSE(value.contains(QStringLiteral("T1CK3T")));
}

TEST_F(LobbyClientTest, RepliesAreTakenByTheirAction)
{
    struct Case {
        const char* what;
        QByteArray reply;
        int status;
        bool inLobby;
        bool hasKey;
        QString status_or_told; // the message shown, empty for none
        bool options; // the Options page with the name-tag field
    };
    // The HTTP status is named in brackets when it is not 200. With 200 the same sentence comes
    // without a number, as two of the cases below expect.
    const QString strange
        = QStringLiteral("Pelloquin Online answered strangely (500): the lobby did not open.");
    // Just the first row opens the lobby, because a key is what makes a create succeed. A state
    // without a key is refused like an empty object, and tag_taken adds the turn to the Options
    // page to an ordinary refusal.
    const Case cases[] = {
        {"key", Body({{"key", "k1"}, {"member", "m1"}, {"id", "L1"}}), 200, true, true, {}, false},
        {"not JSON", "<html>oops</html>", 500, false, false, strange, false},
        {"refused", Body({{"error", "No room."}}), 200, false, false, QStringLiteral("No room."), false},
        {"tag taken", Body({{"error", "Tag in use."}, {"tag_taken", 1}}), 200, false, false,
            QStringLiteral("Tag in use."), true},
        {"neither key nor error", Body(Json::object()), 200, false, false,
            QStringLiteral("Pelloquin Online answered strangely: the lobby did not open."), false},
        {"a state alone", Body({{"state", OwnState()}}), 200, false, false,
            QStringLiteral("Pelloquin Online answered strangely: the lobby did not open."), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own host and client, so sent[0] is its create and no status, message
        // or page is left over from the case before.
        LobbyFakeHost fresh;
        LobbyClient lobby(&fresh);
        lobby.OpenLobby(2, false, 0);
        emit fresh.sent[0].job->ContentReceived(fresh.sent[0].job, fresh.sent[0].url, c.status, c.reply);
        EXPECT_EQ(lobby.InLobby(), c.inLobby);
        EXPECT_EQ(lobby.HasKey(), c.hasKey);
        // The wait depends on the key: with one the first tick is due, and -1 means that no tick
        // is to come.
        EXPECT_EQ(lobby.TickWait(), c.hasKey ? LobbyClient::times.firstTick : -1);
        if (!c.status_or_told.isEmpty()) {
            EXPECT_EQ(fresh.status.last(), c.status_or_told);
            // The status is set at once, but the message is told later from the event loop, so it
            // has to be waited for before the list is compared.
            EXPECT_TRUE(QTest::qWaitFor([&] { return !fresh.told.isEmpty(); }, 2000));
            EXPECT_EQ(fresh.told, QStringList{c.status_or_told});
        }
        EXPECT_EQ(fresh.mode == Page::Options, c.options);
        EXPECT_EQ(fresh.nameTagFocus, c.options ? 1 : 0);
        emit fresh.sent[0].job->ContentReceived(fresh.sent[0].job, fresh.sent[0].url, 200, "{}");
        EXPECT_EQ(lobby.InLobby(), c.inLobby) << "a second answer to one job counts for nothing";
    }
}

TEST_F(LobbyClientTest, ALateCreateOrJoinAnswerIsNotTakenAndItsLobbyIsLeft)
{
    client.OpenLobby(2, false, 0);
    const LobbySent create = host.Sent(QStringLiteral("create")).value(0);
    // The lobby is left while its create is still unanswered, and another join goes out before the
    // answer comes. The client now waits for L2 while L1 exists on the service.
    client.ExitLobby(QString());
    client.JoinLobby(QStringLiteral("L2"), QString(), QStringLiteral("XYZ"));
    // Taking this answer would give the client the key and state of L1 while it is asking for L2.
    // The checks below show that L2 stays the current lobby, still without a key or a state.
    Answer(create, Body({{"key", "late-key"}, {"member", "m9"}, {"id", "L1"}, {"state", OwnState()}}));
    EXPECT_TRUE(client.InLobby());
    EXPECT_FALSE(client.HasKey());
    EXPECT_EQ(client.LobbyId(), QStringLiteral("L2"));
    EXPECT_FALSE(client.State());
    const QList<LobbySent> leaves = host.Sent(QStringLiteral("leave"));
    // The service has opened L1 with this client in it, so the client posts a leave on its own,
    // with the identity and key from the late answer and not those of the current lobby.
    ASSERT_EQ(leaves.size(), 1);
    EXPECT_EQ(leaves[0].Field(QStringLiteral("id")), QStringLiteral("L1"));
    EXPECT_EQ(leaves[0].Field(QStringLiteral("key")), QStringLiteral("late-key"));

    // A late "join" answer without an identity leaves the lobby it was asked for.
    const LobbySent join = host.Sent(QStringLiteral("join")).value(0);
    client.ExitLobby(QString());
    // This answer names no lobby, so the identity has to come from the request: the second leave
    // goes to L2.
    Answer(join, Body({{"key", "k2"}, {"member", "m2"}}));
    EXPECT_FALSE(client.InLobby());
    EXPECT_EQ(host.Sent(QStringLiteral("leave")).value(1).Field(QStringLiteral("id")), QStringLiteral("L2"));
    EXPECT_EQ(client.TickWait(), -1);
}

TEST_F(LobbyClientTest, ARefusalOfAnotherActionIsAChatLineOrTheEndWhenGone)
{
    Opened();
    client.LobbyPost(QStringLiteral("set"), {QStringLiteral("ready"), QStringLiteral("1")});
    Json state = OwnState();
    state["title"] = "Renamed";
    // A refusal may bring a state along. The error becomes a chat line, the state is applied all
    // the same, which renames the room, and the client stays in the lobby.
    Answer(QStringLiteral("set"), Body({{"error", "That seat is taken."}, {"state", state}}));
    EXPECT_TRUE(host.chat.last().endsWith(QStringLiteral("\u00b7 That seat is taken.")));
    EXPECT_EQ(host.room.title, QStringLiteral("Lobby: Renamed"));
    EXPECT_TRUE(client.InLobby());
    client.LobbyPost(QStringLiteral("chat"), {QStringLiteral("text"), QStringLiteral("hi")});
    // The gone flag makes the difference: with it the error is the reason for leaving and appears
    // as the status, not as a chat line.
    Answer(QStringLiteral("chat"), Body({{"error", "You were kicked."}, {"gone", 1}}));
    EXPECT_FALSE(client.InLobby());
    EXPECT_EQ(host.status.last(), QStringLiteral("You were kicked."));
    EXPECT_TRUE(Log().contains(QStringLiteral("set: 200 That seat is taken.")));
}

TEST_F(LobbyClientTest, TheTickPollsOnceAtATimeAndFasterDuringACountdown)
{
    Opened();
    // The three waits are the defaults: 800 before the first tick, 1000 after an ordinary one and
    // 400 while a countdown runs.
    EXPECT_EQ(client.TickWait(), 800);
    client.LobbyTick();
    ASSERT_EQ(host.Sent(QStringLiteral("poll")).size(), 1);
    // The first poll has no round trip behind it to report, so its ping is empty. The answer to it
    // gives the value that the second poll sends.
    EXPECT_EQ(host.Sent(QStringLiteral("poll"))[0].Field(QStringLiteral("ping")), QString());
    EXPECT_EQ(client.TickWait(), 1000);
    client.LobbyTick();
    EXPECT_EQ(host.Sent(QStringLiteral("poll")).size(), 1) << "held while one is in flight";
    Json counting = OwnState();
    counting["countdown"] = 2; // still running: at its end the host's launch holds the polls
    Answer(QStringLiteral("poll"), Body({{"state", counting}}));
    EXPECT_GE(client.Ping(), 0);
    client.LobbyTick();
    EXPECT_EQ(client.TickWait(), 400);
    EXPECT_EQ(host.Sent(QStringLiteral("poll")).last().Field(QStringLiteral("ping")),
        QString::number(client.Ping()));
    // An unreadable answer does not end the lobby. It is logged with its status and its text, and
    // it also frees the place of the poll in flight; otherwise the tick below would be held for
    // good.
    Answer(QStringLiteral("poll"), "<html>", 500);
    EXPECT_TRUE(client.InLobby());
    EXPECT_TRUE(Log().contains(QStringLiteral("poll: 500, not an answer: <html>")));
    client.LobbyTick();
    // The three are the first poll, the one during the countdown and this one. The tick that was
    // held added none.
    EXPECT_EQ(host.Sent(QStringLiteral("poll")).size(), 3) << "the next tick polls again";
    EXPECT_EQ(host.healthChecks.size(), 0) << "the state names no server";
    client.ExitLobby(QString());
    client.LobbyTick();
    EXPECT_EQ(client.TickWait(), -1);
}

TEST_F(LobbyClientTest, APollSentBeforeASeatChangeNeverUndoesItsAnswer)
{
    Opened();
    client.LobbyTick();
    ASSERT_EQ(host.Sent(QStringLiteral("poll")).size(), 1);
    // The seat change goes out while the poll is still unanswered, so the service may have written
    // the poll's state before it saw the change.
    client.LobbyPost(QStringLiteral("set"), {QStringLiteral("slot"), QStringLiteral("0")});
    Json watching = OwnState();
    // Slot 0 together with the spectator flag is how a state says that a member watches; the
    // client turns that into the slot tag "s".
    watching["slots"][0]["slot"] = 0;
    watching["slots"][0]["spectator"] = 1;
    Answer(QStringLiteral("set"), Body({{"state", watching}}));
    ASSERT_EQ(client.MySlot(), QStringLiteral("s"));
    // The poll was answered before the change and arrives after it.
    Answer(QStringLiteral("poll"), Body({{"state", OwnState()}}));
    EXPECT_EQ(client.MySlot(), QStringLiteral("s"));
    EXPECT_TRUE(client.LobbySpectating());

    // No poll goes out while a change waits for its answer; the next one after it is taken.
    client.LobbyPost(QStringLiteral("set"), {QStringLiteral("slot"), QStringLiteral("1")});
    // The count stays at 1 although the earlier poll has been answered: here it is the waiting
    // change that holds the tick back.
    client.LobbyTick();
    EXPECT_EQ(host.Sent(QStringLiteral("poll")).size(), 1);
    Answer(QStringLiteral("set"), Body({{"state", OwnState()}}));
    EXPECT_EQ(client.MySlot(), QStringLiteral("1"));
    client.LobbyTick();
    ASSERT_EQ(host.Sent(QStringLiteral("poll")).size(), 2);
    Answer(QStringLiteral("poll"), Body({{"state", watching}}));
    EXPECT_EQ(client.MySlot(), QStringLiteral("s")) << "a later poll's state is taken";
}

TEST_F(LobbyClientTest, LeavingAsksWhenOthersAreInAndKeepsWhatItShould)
{
    Opened();
    EXPECT_EQ(client.LobbyOthers(), 1);
    // The fake host answers No to the question, so the client must not post a leave and must stay
    // in.
    host.answer = false;
    client.OnLobbyLeave();
    EXPECT_EQ(host.asked, QStringList{QStringLiteral("Close the lobby?")});
    EXPECT_TRUE(client.InLobby());
    EXPECT_TRUE(host.Sent(QStringLiteral("leave")).isEmpty());

    host.answer = true;
    // Stands for the lobby ending while the question is still on the screen. The client has to
    // look again after the answer: a Yes then applies to a lobby that is already left.
    host.duringQuestion = [&] { client.ExitLobby(QStringLiteral("The host closed the lobby.")); };
    client.OnLobbyLeave();
    EXPECT_TRUE(host.Sent(QStringLiteral("leave")).isEmpty()) << "left meanwhile: nothing is posted";
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.told.isEmpty(); }, 2000));
    // The short wait gives a second message time to appear, so the comparison below shows that the
    // reason is told once.
    QTest::qWait(20);
    EXPECT_EQ(host.told, QStringList{QStringLiteral("The host closed the lobby.")});

    // Without this the hook would end the new lobby during its question as well, and the ordinary
    // leave would not be reached.
    host.duringQuestion = nullptr;
    Opened();
    client.OnLobbyLeave();
    EXPECT_EQ(host.Sent(QStringLiteral("leave")).size(), 1);
    EXPECT_FALSE(client.InLobby());
    // Leaving clears the key and the state but keeps the role and the lobby's identity, which can
    // still be read afterwards.
    EXPECT_TRUE(client.IsHost());
    EXPECT_EQ(client.LobbyId(), QStringLiteral("L1"));
    EXPECT_FALSE(client.State());
    EXPECT_FALSE(client.HasKey());
    EXPECT_EQ(host.status.last(), QStringLiteral("Lobby closed."));
    const int lines = Log().count(QStringLiteral("left the lobby"));
    client.ExitLobby(QStringLiteral("again"));
    EXPECT_EQ(Log().count(QStringLiteral("left the lobby")), lines) << "a second exit writes nothing";
}

TEST_F(LobbyClientTest, RoleSettingsAndServerSteps)
{
    Json state = OwnState();
    // The state has the rule the client asked for when it opened the lobby, so there is nothing to
    // post. A difference between the setting and the state is what causes an autostart request.
    state["autostart"] = "full";
    state["broadcast"] = 1;
    Opened(state);
    EXPECT_TRUE(host.streamCheck);
    EXPECT_EQ(host.prefs.value(QStringLiteral("broadcast")), QStringLiteral("1"));
    EXPECT_TRUE(host.Sent(QStringLiteral("autostart")).isEmpty()) << "the service holds the rule asked";
    host.prefs[QStringLiteral("lobby_autostart")] = QStringLiteral("host");
    // The second application comes before the answer to the first, with the state still saying
    // "full". It must not post the setting again, and the wait below leaves time for a second
    // request to show up.
    client.ApplyLobbyState(state, true);
    client.ApplyLobbyState(state, true);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !host.Sent(QStringLiteral("autostart")).isEmpty(); }, 2000));
    QTest::qWait(20);
    ASSERT_EQ(host.Sent(QStringLiteral("autostart")).size(), 1) << "sent once per change of the setting";
    EXPECT_EQ(
        host.Sent(QStringLiteral("autostart"))[0].Field(QStringLiteral("autostart")), QStringLiteral("host"));

    // Role and server change in the same state. The user is told about the lost role, and from
    // here on the client is a member.
    state["host"] = 0;
    state["server_name"] = "Bergen";
    client.ApplyLobbyState(state, true);
    EXPECT_FALSE(client.IsHost());
    EXPECT_TRUE(host.status.contains(QStringLiteral("You passed the lobby on: you are a player in it now.")));
    EXPECT_TRUE(Log().contains(QStringLiteral("no longer the host")));
    // As a member, the client announces a new server name as a move by the host.
    state["server_name"] = "Oslo";
    client.ApplyLobbyState(state, true);
    EXPECT_TRUE(host.status.contains(QStringLiteral("The host moved the game to Oslo.")));
    // Counted before an application that brings nothing new: the lobby area is brought up to date
    // on a change of role, not on each state.
    const int syncs = host.syncs;
    client.ApplyLobbyState(state, true);
    EXPECT_EQ(host.syncs, syncs) << "an unchanged role changes nothing";

    state["closed"] = 1;
    client.ApplyLobbyState(state, true);
    EXPECT_FALSE(client.InLobby());
    EXPECT_EQ(host.status.last(), QStringLiteral("The host closed the lobby."));
}

// The heading names where the game runs: a host who runs its server on this computer reads so, not the
// server that only lists the game; a member reads the lobby's server.
TEST_F(LobbyClientTest, TheHeadingNamesTheServerTheGameRunsOn)
{
    Opened();
    EXPECT_TRUE(host.room.info.startsWith(QStringLiteral("Server Oslo  \u00b7  2 players")))
        << qPrintable(host.room.info);
    // The server in the state remains Oslo; it is the second argument that makes the heading read
    // "this PC".
    client.SetLobbyServer(0, true);
    client.ApplyLobbyState(OwnState(), true);
    EXPECT_TRUE(host.room.info.startsWith(QStringLiteral("Server on this PC  \u00b7  2 players")))
        << qPrintable(host.room.info);
    Json state = OwnState();
    // The choice made above is still set, but it belongs to the host's role. Once the state takes
    // that role away, the heading goes by the state again.
    state["host"] = 0;
    client.ApplyLobbyState(state, true);
    EXPECT_TRUE(host.room.info.startsWith(QStringLiteral("Server Oslo  \u00b7  2 players")))
        << qPrintable(host.room.info);
}

TEST_F(LobbyClientTest, AChangedGameIsFollowedWithItsConfigurationFetchedOnce)
{
    CatGamePtr other = CatGamePtr::create();
    other->ConfigID = 21;
    // The state below says "lotus". It has to find this entry although the case differs and the
    // file name has an extension.
    other->FileName = QStringLiteral("Lotus.fs-uae");
    host.catalogue = {other};
    client.JoinLobby(QStringLiteral("L1"), QStringLiteral("Speedball 2 (ECS)"), QStringLiteral("XYZ"));
    host.mode = Page::Join;
    Answer(QStringLiteral("join"), Body({{"key", "k1"}, {"member", "m1"}, {"state", OwnState()}}));
    EXPECT_TRUE(host.shownGames.isEmpty()) << "the first game is only recorded";
    Json state = OwnState();
    state["game"] = "lotus";
    client.ApplyLobbyState(state, true);
    EXPECT_EQ(client.Game(), other);
    EXPECT_EQ(host.shownGames, QList<CatGamePtr>{other});
    EXPECT_EQ(host.fetched, QList<qint64>{21});
    // The same game in a second state must not start another fetch, so the list still holds the
    // single 21.
    client.ApplyLobbyState(state, true);
    EXPECT_EQ(host.fetched, QList<qint64>{21});
    const int views = host.views;
    // The configuration arrives after the state that asked for it, so the missing files can be
    // named only now. The stored state is applied again, which is the one extra view counted
    // below.
    client.ConfigArrived(21, 200, QStringLiteral("needs more"));
    EXPECT_TRUE(host.chat.last().endsWith(QStringLiteral(
        "You don't have the files this game needs (downloadable content, see its notes): Disk 2.adf")));
    EXPECT_EQ(host.views, views + 1) << "the stored state is applied again on arrival";
    const int lines = host.chat.size();
    // A repeated arrival of the same configuration must not repeat the chat line.
    client.ConfigArrived(21, 200, QStringLiteral("needs more"));
    EXPECT_EQ(host.chat.size(), lines);
}

// A lobby whose first state already carries a launched round: the member sets out for the host's game
// in the seat that state gives it, never in none (the name tag alone reaching the game server), and a
// seat of an earlier lobby never stands in for it.
TEST_F(LobbyClientTest, ALaunchInTheFirstStateIsJoinedInThatStatesSeat)
{
    LobbyClient::times.joinSearch = 1;
    Opened();
    // The first lobby leaves a seat behind that could be mistaken for the new one. The second
    // lobby gives seat 2, so a "1" at the end would show that the old seat was used.
    ASSERT_EQ(client.MySlot(), QStringLiteral("1"));
    client.ExitLobby(QString());
    client.JoinLobby(QStringLiteral("L2"), QStringLiteral("Speedball 2 (ECS)"), QStringLiteral("XYZ"));
    Json launched = LobbyFixture::State();
    launched["slots"]
        = Json::array({LobbyFixture::Member(1, "m1", "XYZ"), LobbyFixture::Member(2, "m2", "ABC", true)});
    // The launched game is looked for on the server the state names, so this has to be one the
    // fake host lists.
    launched["server"] = host.serverUrls.value(0).toStdString();
    launched["launched"] = {{"round", 1}, {"port", "27000"}};
    Answer(
        QStringLiteral("join"), Body({{"key", "k2"}, {"member", "m2"}, {"id", "L2"}, {"state", launched}}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.seeks.isEmpty(); }));
    // Plays the search's success by hand. The join follows at once, with the seat from the state
    // and not from the session, which is empty here.
    host.seeks.last().found(NetSessionPtr::create());
    ASSERT_EQ(host.joined.size(), 1);
    EXPECT_EQ(host.joined[0].slot, QStringLiteral("2"));
}

TEST_F(LobbyClientTest, ChatAlertsOnlyForOthersAfterTheFirstBatch)
{
    Json state = OwnState();
    Json lines = Json::array();
    // The ten lines come from another member, yet they raise no alert, because they were written
    // before this client came in.
    for (int i = 1; i <= 10; ++i)
        lines.push_back({{"seq", i}, {"who", "XYZ"}, {"text", "earlier"}, {"sys", 0}, {"t", 0}});
    state["chat"] = lines;
    state["seq"] = 10;
    Opened(state);
    EXPECT_EQ(host.chat.size(), 10);
    EXPECT_EQ(host.alerts, 0);
    EXPECT_EQ(client.ChatSeq(), 10);
    state["chat"] = Json::array({{{"seq", 11}, {"who", "ABC"}, {"text", "mine"}, {"sys", 0}, {"t", 0}},
        {{"seq", 12}, {"who", "XYZ"}, {"text", "a"}, {"sys", 0}, {"t", 0}},
        {{"seq", 13}, {"who", "XYZ"}, {"text", "b"}, {"sys", 0}, {"t", 0}}});
    state["seq"] = 13;
    client.ApplyLobbyState(state, true);
    EXPECT_EQ(host.alerts, 1);
    EXPECT_EQ(host.chat.size(), 13);
    client.ApplyLobbyState(state, false);
    EXPECT_EQ(host.chat.size(), 13) << "a stored state adds no lines";
    // A state with a lower number must not take the count back from 13 to 3, or lines already
    // shown would be asked for and shown again.
    state["seq"] = 3;
    client.ApplyLobbyState(state, true);
    EXPECT_EQ(client.ChatSeq(), 13);
}

// A host whose lobby area, brought up to date after a role change, lets further states in.
class ReenteringHost : public LobbyFakeHost {
public:
    void SyncLobbyArea() override
    {
        LobbyFakeHost::SyncLobbyArea();
        // The hook is emptied before it is called, so it runs once even if the calls inside it
        // bring the host back to this method.
        if (during)
            std::exchange(during, nullptr)();
    }
    std::function<void()> during;
};

TEST_F(LobbyClientTest, AStateArrivingDuringAnApplicationWaitsAndOnlyTheNewestCounts)
{
    ReenteringHost reentering;
    LobbyClient lobby(&reentering);
    lobby.OpenLobby(2, false, 0);
    // The answer carries a key but no state, so no view has been counted when the first
    // application starts.
    emit reentering.sent[0].job->ContentReceived(
        reentering.sent[0].job, reentering.sent[0].url, 200, Body({{"key", "k"}, {"member", "m1"}}));
    Json second = OwnState();
    second["title"] = "Second";
    Json third = OwnState();
    third["title"] = "Third";
    Json turn = OwnState();
    // The change from host to member is what makes the client call SyncLobbyArea, and with it the
    // hook, in the middle of applying this state.
    turn["host"] = 0;
    int nested = 0;
    reentering.during = [&] {
        ++nested;
        // Both calls return without applying anything. The third state replaces the second in
        // waiting, so the total is two views, turn and third, and the title "Second" is not left
        // standing.
        lobby.ApplyLobbyState(second, true);
        lobby.ApplyLobbyState(third, true);
        EXPECT_EQ(reentering.views, 0) << "nothing applied inside the first application";
    };
    lobby.ApplyLobbyState(turn, true);
    EXPECT_EQ(nested, 1);
    EXPECT_EQ(reentering.views, 2) << "the first, then the newest of those that waited";
    EXPECT_EQ(reentering.room.title, QStringLiteral("Lobby: Third"));
}

TEST_F(LobbyClientTest, TheControllerIsReportedOnceAndSeatsChangeByThePopup)
{
    host.device = QStringLiteral("Pad 2");
    host.mode = Page::Host;
    Opened();
    // The same state again still lists the old controller, but the report has been posted and must
    // not go out a second time.
    client.ApplyLobbyState(OwnState(), true);
    ASSERT_EQ(host.Sent(QStringLiteral("set")).size(), 1);
    EXPECT_EQ(
        host.Sent(QStringLiteral("set"))[0].Field(QStringLiteral("controller")), QStringLiteral("Pad 2"));
    EXPECT_EQ(client.MySlot(), QStringLiteral("1"));
    EXPECT_EQ(host.seats.size(), 1 + 1) << "the own seat and the spectator row";

    struct Pick {
        QString tag;
        QStringList fields; // of the "set" posted, empty for none
    };
    const Pick picks[] = {
        {QStringLiteral("1"), {}},
        {QStringLiteral("s"), {QStringLiteral("slot"), QStringLiteral("0")}},
        {QStringLiteral("2"), {QStringLiteral("slot"), QStringLiteral("2")}},
    };
    // None of these requests is answered, so the client stays in seat 1 throughout and each pick
    // is measured against that seat. Picking the own seat posts nothing, and watching is sent as
    // slot 0.
    for (const Pick& pick : picks) {
        const qsizetype before = host.Sent(QStringLiteral("set")).size();
        host.slotTag = pick.tag;
        client.OnSlotChanged();
        const QList<LobbySent> sets = host.Sent(QStringLiteral("set"));
        if (pick.fields.isEmpty()) {
            EXPECT_EQ(sets.size(), before) << pick.tag.toStdString();
            continue;
        }
        ASSERT_EQ(sets.size(), before + 1);
        EXPECT_EQ(sets.last().Field(pick.fields[0]), pick.fields[1]);
    }
    Json watching = OwnState();
    watching["slots"][0]["slot"] = 0;
    watching["slots"][0]["spectator"] = 1;
    client.ApplyLobbyState(watching, true);
    EXPECT_TRUE(client.LobbySpectating());
    host.slotTag = QStringLiteral("1");
    client.OnSlotChanged();
    // The first four names are the common fields. Coming back from watching to a seat, the client
    // sends its controller along with the slot.
    EXPECT_EQ(Names(host.Sent(QStringLiteral("set")).last()).mid(4),
        (QStringList{QStringLiteral("slot"), QStringLiteral("controller")}));
    // While the host is busy a pick posts nothing at all, so the count covers requests of any
    // action.
    host.busy = true;
    const qsizetype before = host.sent.size();
    client.OnSlotChanged();
    EXPECT_EQ(host.sent.size(), before);
}

} // namespace
