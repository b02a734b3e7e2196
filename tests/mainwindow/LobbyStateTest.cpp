// The lobby's plain code: replies and states checked whole and bounded, member cells, rows, seat items,
// the room's texts and the chat lines.

#include "mainwindow/lobby/LobbyState.h"
#include "LobbyFakeHost.h"
#include "mainwindow/lobby/LobbyChat.h"
#include "mainwindow/lobby/LobbyReply.h"
#include "mainwindow/lobby/LobbyRows.h"
#include "mainwindow/lobby/LobbyTexts.h"
#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

using LobbyFixture::Json;
using LobbyFixture::Member;
using LobbyFixture::State;

// Runs the state reader alone on JSON that is already parsed. The reason it writes to why is not
// passed on, so a refused state shows up here only as an empty optional.
std::optional<LobbyStateData> ReadState(const Json& state)
{
    QString why;
    return LobbyStateRead::Read(state, why);
}

// The state of a whole reply: none when the reply is not an answer or its state is dropped.
std::optional<LobbyStateData> FromReply(const QByteArray& content)
{
    // Two stages follow each other: the envelope first, then the state inside it. A refusal at
    // either stage comes back as the same nullopt, so the cases below cannot tell which stage said
    // no.
    const LobbyReply reply = LobbyReplyRead::Read(content);
    if (!reply.answer || !reply.hasState)
        return std::nullopt;
    return ReadState(reply.state);
}

// Serialises to bytes so that the tests go through the JSON parsing too. dump() throws on text
// that is not valid UTF-8, so a case with broken bytes has to be given as raw content instead.
QByteArray Reply(const Json& state)
{
    return QByteArray::fromStdString(Json{{"state", state}}.dump());
}

// Builds a fresh State() on each call, so one case's change cannot reach the next. The change must
// take the JSON by reference: a lambda taking it by value would leave the reply as it was.
template <typename Change> QByteArray Changed(Change change)
{
    Json state = State();
    change(state);
    return Reply(state);
}

// Sends a table of replies through FromReply. A case without a check must yield no state at all; a
// case with one must yield a state whose values were brought into range, defaulted or cut as the
// check says.
TEST(LobbyDamagedReplies, NothingIsAppliedOrOnlyTheBoundedForm)
{
    struct Case {
        const char* name;
        QByteArray content;
        // Null: nothing of the reply may be used; else the check of the bounded state.
        std::function<void(const LobbyStateData&)> bounded;
    };
    // The 5,242,880 blanks sit inside a JSON string and the 100,000 opening brackets are matched
    // by as many closing ones, so both replies are well formed. A reader that recursed once per
    // bracket could run out of stack on the second.
    const std::string huge(5 * 1024 * 1024, ' ');
    const std::string deep = std::string(100'000, '[') + std::string(100'000, ']');
    // The text is one lower than the sequence number (seq 1 has text "0", seq 3000 has "2999"), so
    // the check can tell which end of the list was kept.
    Json thousands = Json::array();
    for (int i = 0; i < 3000; ++i)
        thousands.push_back(
            {{"seq", i + 1}, {"who", "W"}, {"text", std::to_string(i)}, {"sys", 0}, {"t", 0}});
    const QString longName(5000, QLatin1Char('n'));
    // The Changed calls run while this table is being built, before the first case is checked.
    // That is why lambdas capturing thousands and longName by reference are fine here.
    const Case cases[] = {
        {"5 MB", QByteArray::fromStdString("{\"state\":{},\"pad\":\"" + huge + "\"}"), nullptr},
        {"deep nesting", QByteArray::fromStdString("{\"state\":" + deep + "}"), nullptr},
        {"an HTML page", "<html><body>500</body></html>", nullptr},
        {"an array", "[1,2,3]", nullptr},
        {"a string", "\"state\"", nullptr},
        {"state not an object", "{\"state\":[1]}", nullptr},
        {"title missing", Changed([](Json& s) { s.erase("title"); }), nullptr},
        {"title a number", Changed([](Json& s) { s["title"] = 5; }), nullptr},
        {"slots a string", Changed([](Json& s) { s["slots"] = "all"; }), nullptr},
        {"a member without a name", Changed([](Json& s) { s["slots"][0].erase("name"); }), nullptr},
        {"a member's ready a string", Changed([](Json& s) { s["slots"][0]["ready"] = "1"; }), nullptr},
        {"a member in seat 12", Changed([](Json& s) { s["slots"][0]["slot"] = 12; }), nullptr},
        {"a member not an object", Changed([](Json& s) { s["slots"].push_back(3); }), nullptr},
        {"101 members", Changed([](Json& s) {
             // The 99 added members join the two that State() already holds, which gives the 101
             // of the case's name.
             for (int i = 0; i < 99; ++i)
                 s["slots"].push_back(Member(0, "x", "x"));
         }),
            nullptr},
        {"launched without a port", Changed([](Json& s) {
             s["launched"] = {{"round", 1}};
         }),
            nullptr},
        {"a chat line without text", Changed([](Json& s) {
             // One incomplete chat line refuses the whole state; it is not just left out of the
             // list.
             s["chat"] = Json::array({{{"who", "W"}, {"sys", 0}, {"t", 0}}});
         }),
            nullptr},
        {"huge numbers", Changed([](Json& s) {
             // These values do not fit the integers they end up in: 1e30 is beyond 64 bits, and
             // 18446744073709551615 is the largest unsigned 64-bit value. Converting an
             // out-of-range floating value to an integer is undefined in C++, so the bounds have
             // to be applied before the conversion.
             s["players"] = 1e30;
             s["game_max"] = 18446744073709551615ULL;
             s["countdown"] = 1e12;
             s["seq"] = 1e300;
             s["slots"][0]["quiet"] = -1e20;
             s["slots"][1]["build"] = 9e18;
         }),
            [](const LobbyStateData& s) {
                EXPECT_EQ(s.players, 9);
                EXPECT_EQ(s.gameMax, 9);
                EXPECT_EQ(s.countdown, 86'400);
                // The cap is 2 to the power 50, which a double holds exactly. value_or(0) turns a
                // missing sequence into a plain failed comparison.
                EXPECT_EQ(s.seq.value_or(0), qint64(1) << 50);
                // Only the side is checked for these two, not the exact bound: quiet must stay
                // negative, and build must stay above 108, a build the ready cell does not mark as
                // old.
                EXPECT_LT(s.entries[0].quiet, 0);
                EXPECT_GT(s.entries[1].build, 108);
            }},
        {"negative seats", Changed([](Json& s) {
             s["players"] = -4;
             // One entry survives out of seven: -1, 0 and 10 are out of range, "2" is a string,
             // 3.5 is not whole, and the second 3 is a duplicate.
             s["reserved"] = Json::array({-1, 0, 3, 10, "2", 3.5, 3});
         }),
            [](const LobbyStateData& s) {
                EXPECT_EQ(s.players, 0);
                EXPECT_EQ(s.reserved, QList<int>{3});
            }},
        {"optional fields of the wrong type", Changed([](Json& s) {
             // Unlike a bad title or slots, a wrong type in these fields does not cost the state;
             // each field checked below falls back to its default. For queue the case shows only
             // that the state is still accepted.
             s["game_max"] = "2";
             s["autostart"] = 1;
             s["visibility"] = Json::array();
             s["countdown"] = "5";
             s["host"] = "yes";
             s["queue"] = 4;
             s["slots"][0]["twitch"] = 9;
         }),
            [](const LobbyStateData& s) {
                // The defaults carry meaning for other code: a game maximum of 0 sets no limit in
                // SeatItems, and a countdown of -1 means none is running in the captions.
                EXPECT_EQ(s.gameMax, 0);
                EXPECT_EQ(s.autostart, QStringLiteral("ready"));
                EXPECT_EQ(s.visibility, QStringLiteral("public"));
                EXPECT_EQ(s.countdown, -1);
                // The host flag is optional, so a value that is not understood stays unknown and
                // does not turn into false.
                EXPECT_FALSE(s.host.has_value());
                EXPECT_TRUE(s.entries[0].twitch.isEmpty());
            }},
        {"markup and control characters", Changed([&](Json& s) {
             s["title"] = "<b>Big</b>\r\n<img src=x>";
             s["slots"][0]["name"] = "A\x1b[2J\tB\xe2\x80\xae";
             s["slots"][1]["name"] = longName.toStdString();
         }),
            [](const LobbyStateData& s) {
                // Markup is kept as plain text, while each control character becomes one blank, so
                // CR LF leaves two. In the name below, the escape, the tab and the right-to-left
                // override U+202E are each replaced the same way.
                EXPECT_EQ(s.title, QStringLiteral("<b>Big</b>  <img src=x>"));
                EXPECT_EQ(s.entries[0].name, QStringLiteral("A [2J B "));
                // The 5000 characters are cut to 64 with the ellipsis counted in: 63 letters, then
                // U+2026.
                EXPECT_EQ(s.entries[1].name.size(), 64);
                EXPECT_EQ(s.entries[1].name.back(), QChar(0x2026));
            }},
        {"thousands of chat lines", Changed([&](Json& s) { s["chat"] = thousands; }),
            [](const LobbyStateData& s) {
                // An ASSERT, because front() and back() need a list that is not empty. The newest
                // lines are kept: 3000 less 500 drops seq 1 to 2500, so the first one left is
                // 2501.
                ASSERT_EQ(s.chat.size(), 500);
                EXPECT_EQ(s.chat.front().seq, 2501);
                EXPECT_EQ(s.chat.back().text, QStringLiteral("2999"));
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::optional<LobbyStateData> state = FromReply(c.content);
        if (!c.bounded) {
            EXPECT_FALSE(state.has_value());
            continue;
        }
        // Stops the test at the first state that is missing, as the next line dereferences the
        // optional. The cases after it are then not run.
        ASSERT_TRUE(state.has_value());
        c.bounded(*state);
    }
}

TEST(LobbyReplies, EnvelopeIsReadWithItsFlags)
{
    // In a raw string the \n is two characters, a JSON escape; it becomes a line end only when
    // parsed, and the error text must then show it as a blank.
    const LobbyReply refused
        = LobbyReplyRead::Read(R"({"error":"That tag is taken\nby someone","tag_taken":1,"gone":0})");
    // A refusal still counts as an answer. The flags are numbers here: 1 sets tag_taken and 0
    // leaves gone unset.
    EXPECT_TRUE(refused.answer && refused.refused && refused.tagTaken);
    EXPECT_FALSE(refused.gone);
    EXPECT_EQ(refused.error, QStringLiteral("That tag is taken by someone"));
    // The string "1" does not set gone, which takes a flag of the right type. A key without an id
    // is accepted, so the two have to be asked for separately.
    const LobbyReply keyed = LobbyReplyRead::Read(R"({"key":"k1","member":"m1","gone":"1"})");
    EXPECT_TRUE(keyed.hasKey && !keyed.hasId && !keyed.gone && !keyed.refused);
    EXPECT_EQ(keyed.key, QStringLiteral("k1"));
    // The first 300 characters, then each line end one blank (CR LF too).
    EXPECT_EQ(LobbyReplyRead::LogExcerpt(QByteArray(400, 'x').prepend("a\r\nb\rc\n")),
        QStringLiteral("a b c ") + QString(293, QLatin1Char('x')));
    EXPECT_EQ(LobbyReplyRead::LogExcerpt("a\r\nb\rc\nd"), QStringLiteral("a b c d"));
}

// The plain member the cell cases start from: not the own entry, no host, no further player, with
// a controller named Pad. Each case sets only what it is about.
LobbyMemberEntry Entry(const char* name)
{
    LobbyMemberEntry e;
    e.name = QString::fromLatin1(name);
    e.member = QStringLiteral("m");
    e.controller = QStringLiteral("Pad");
    return e;
}

// Checks the four cells of a row together, so a flag that changes one cell is also shown to leave
// the others as they were.
TEST(LobbyMemberCells, EachKindOfMemberReads)
{
    struct Case {
        const char* what;
        std::function<void(LobbyMemberEntry&)> make;
        bool showGeo;
        QString player, location, controller, ready;
    };
    const Case cases[] = {
        {"bare name", [](auto&) {}, false, "ABC", "online", "Pad", "not yet"},
        {"twitch wins over full",
            [](auto& e) {
                e.twitch = "tw";
                e.full = "Full";
            },
            false, "ABC (tw)", "online", "Pad", "not yet"},
        {"full alone", [](auto& e) { e.full = "Full"; }, false, "ABC (Full)", "online", "Pad", "not yet"},
        {"own host member",
            [](auto& e) {
                // Both marks are shown, host before you, and the place is added after "this PC"
                // because showGeo is true.
                e.you = e.host = true;
                e.geo = "Oslo";
            },
            true, "ABC (host) (you)", "this PC  \u00b7  Oslo", "Pad", "not yet"},
        {"own further player",
            [](auto& e) {
                // A further player on the own PC has you and host set as well, yet local wins: no
                // marks after the name, no place, and no silence note in spite of quiet 30.
                e.you = e.host = e.local = true;
                e.geo = "Oslo";
                e.quiet = 30;
            },
            true, "ABC", "this PC", "Pad", "not yet"},
        {"another's further player",
            [](auto& e) {
                e.local = true;
                e.owner = "XYZ";
            },
            true, "ABC", "with XYZ", "Pad", "not yet"},
        {"geo hidden", [](auto& e) { e.geo = "Oslo"; }, false, "ABC", "online", "Pad", "not yet"},
        {"mouse",
            [](auto& e) {
                e.controller = "MOUSE";
                e.ready = true;
            },
            false, "ABC", "online", "Mouse (any mouse)", "Ready"},
        {"confirmed", [](auto& e) { e.ready = e.confirmed = true; }, false, "ABC", "online", "Pad", "Go!"},
        {"confirmed spectator, old, silent",
            [](auto& e) {
                // Spectating wins over confirmed, so the cell says "watching" and not "Go!", and
                // the controller reads "none" although Pad is set. Both notes are added, the old
                // build before the silence.
                e.spectator = e.confirmed = true;
                e.build = 100;
                e.quiet = 12;
            },
            false, "ABC", "online", "none", "watching (old) (no answer 12 s)"},
        {"build 107 and quiet 10",
            [](auto& e) {
                // This case and the next hold the two limits: build 107 is old and 108 is not; 10
                // seconds without an answer are noted and 9 are not.
                e.build = 107;
                e.quiet = 10;
            },
            false, "ABC", "online", "Pad", "not yet (old) (no answer 10 s)"},
        {"build 108 and quiet 9",
            [](auto& e) {
                e.build = 108;
                e.quiet = 9;
            },
            false, "ABC", "online", "Pad", "not yet"},
        {"own entry never silent",
            [](auto& e) {
                e.you = true;
                e.quiet = 50;
            },
            false, "ABC (you)", "this PC", "Pad", "not yet"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new entry for each case, since make changes it in place and flags would otherwise pile
        // up from case to case.
        LobbyMemberEntry e = Entry("ABC");
        c.make(e);
        EXPECT_EQ(LobbyRows::PlayerCell(e), c.player);
        EXPECT_EQ(LobbyRows::LocationCell(e, c.showGeo), c.location);
        EXPECT_EQ(LobbyRows::ControllerCell(e), c.controller);
        EXPECT_EQ(LobbyRows::ReadyCell(e), c.ready);
    }
}

// Takes one column out of the rows, so that a test compares order, count and text in a single
// step.
QStringList Column(const QList<LobbyRow>& rows, int column)
{
    QStringList texts;
    for (const LobbyRow& row : rows)
        texts.append(row.cells[column]);
    return texts;
}

TEST(LobbyRowsTest, SeatsInOrderThenSpectators)
{
    Json state = State();
    // The game's maximum wins over the lobby's size: with 4 players and a maximum of 3, there are
    // three player rows.
    state["players"] = 4;
    state["game_max"] = 3;
    // Seat 2 is reserved and empty, so it reads "kept free"; seat 3 is reserved too but has a
    // member, and the member is what is shown.
    state["reserved"] = {2, 3};
    // The members are deliberately out of seat order. The rows must sort them by seat, while entry
    // keeps the index in this list: SPC is last on screen but has entry 1.
    state["slots"] = Json::array({Member(3, "m3", "CCC"), Member(0, "s1", "SPC"), Member(1, "m1", "AAA")});
    const LobbyStateData s = *ReadState(state);
    LobbySeatFacts facts;
    // The arrays are indexed by seat number, so index 1 belongs to Player 1. The seat given a
    // colour is also the one whose text is expected to start with five blanks.
    facts.seatName[1] = QStringLiteral("Red");
    facts.seatColour[1] = Qt::red;
    const QList<LobbyRow> rows = LobbyRows::Rows(s, facts);
    EXPECT_EQ(Column(rows, 0),
        (QStringList{QStringLiteral("     Player 1 \u00b7 Red"), QStringLiteral("Player 2"),
            QStringLiteral("Player 3"), QStringLiteral("Spectator"), QStringLiteral("Spectator")}));
    EXPECT_EQ(Column(rows, 1),
        (QStringList{QStringLiteral("AAA"), QStringLiteral("kept free"), QStringLiteral("CCC"),
            QStringLiteral("open"), QStringLiteral("SPC")}));
    EXPECT_EQ(rows[1].kind, LobbyRow::Kind::KeptFree);
    EXPECT_EQ(rows[3].kind, LobbyRow::Kind::Open);
    EXPECT_EQ(rows[0].seatColour, QColor(Qt::red));
    EXPECT_FALSE(rows[4].seatColour.isValid());
    EXPECT_EQ(rows[4].entry, 1);
    EXPECT_EQ(rows[2].member, QStringLiteral("m3"));

    facts.namesOnly = true;
    EXPECT_EQ(LobbyRows::Rows(s, facts)[0].cells[0], QStringLiteral("     Red"));
    // namesOnly is still set from the step above, yet the player number is back: with hotseat the
    // three seats are all Player 1 and differ by their turn, so the name alone would not do.
    facts.hotseat = 3;
    EXPECT_EQ(Column(LobbyRows::Rows(s, facts), 0).mid(0, 3),
        (QStringList{QStringLiteral("     Player 1 \u00b7 turn 1 \u00b7 Red"),
            QStringLiteral("Player 1 \u00b7 turn 2"), QStringLiteral("Player 1 \u00b7 turn 3")}));
}

TEST(LobbyRowsTest, SeatItemsOfferFreeSeatsUpToTheGamesMaximum)
{
    LobbySeatFacts facts;
    const QHash<int, bool> taken{{1, true}, {2, true}};
    // Flattens the items to their tags, with a star on the selected one, so offer and selection
    // are compared together.
    auto tags = [](const QList<LobbySeatItem>& items) {
        QStringList out;
        for (const LobbySeatItem& item : items)
            out.append(item.tag + (item.selected ? QStringLiteral("*") : QString()));
        return out;
    };
    // Seats 1 and 2 are taken, but 2 is the current choice and so stays in the list. A maximum of
    // 0 does not limit, which leaves 3 and 4 free.
    EXPECT_EQ(tags(LobbyRows::SeatItems(4, 0, taken, QStringLiteral("2"), true, facts)),
        (QStringList{QStringLiteral("2*"), QStringLiteral("3"), QStringLiteral("4"), QStringLiteral("s")}));
    // The maximum of 3 removes seat 4. The spectator item is offered even though the flag is
    // false, because it is the current choice.
    EXPECT_EQ(tags(LobbyRows::SeatItems(4, 3, taken, QStringLiteral("s"), false, facts)),
        (QStringList{QStringLiteral("3"), QStringLiteral("s*")}));
    // The choice "9" matches no item, so nothing is selected and no extra item is made for it.
    EXPECT_EQ(tags(LobbyRows::SeatItems(4, 2, {}, QStringLiteral("9"), false, facts)),
        (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
}

TEST(LobbyRowsTest, FurtherPlayersPortLines)
{
    const struct {
        int seat;
        int port;
    } ports[] = {{1, 1}, {2, 0}, {3, 2}, {4, 3}, {9, 8}, {0, 1}};
    for (const auto& p : ports)
        EXPECT_EQ(LobbyRows::PortOfSeat(p.seat), p.port) << p.seat;
    LobbyMemberEntry e = Entry("A");
    e.slot = 3;
    EXPECT_EQ(LobbyRows::PortLine(e), QStringLiteral("joystick_port_2 = Pad"));
    // A line break in the controller's name would turn one setting into two lines, such as an
    // added floppy0 line. The result must be empty, not a cleaned-up name; U+2028 counts as a
    // break as well.
    for (const char* breaking : {"Pad\nfloppy0 = x", "Pad\rx", "Pad\u2028x"}) {
        e.controller = QString::fromUtf8(breaking);
        EXPECT_TRUE(LobbyRows::PortLine(e).isEmpty()) << breaking;
    }
}

TEST(LobbyTextsTest, TitleInfoAndLeave)
{
    Json state = State();
    state["title"] = "";
    state["slots"].push_back(Member(0, "m3", "SPC"));
    // A second entry of m2, now as a spectator. It adds to the spectators but not to the connected
    // members, which is why the text has 2 players and 2 spectators but 3 connected.
    state["slots"].push_back(Member(0, "m2", "XYZ"));
    state["broadcast"] = 1;
    // Written in capitals to show that the case of the value does not matter.
    state["visibility"] = "FRIENDS";
    const LobbyStateData s = *ReadState(state);
    const LobbyTally tally = LobbyTexts::Tally(s);
    EXPECT_EQ(LobbyTexts::Title(s), QStringLiteral("Lobby: Speedball 2 (ECS)"));
    EXPECT_EQ(LobbyTexts::Info(s, tally),
        QStringLiteral("Server Oslo  \u00b7  2 players  \u00b7  3 connected (2 "
                       "spectators)  \u00b7  broadcast to Twitch  \u00b7  friends only"));
    EXPECT_EQ(LobbyTexts::LeaveCaption(true), QStringLiteral("Close lobby"));
    EXPECT_EQ(LobbyTexts::LeaveCaption(false), QStringLiteral("Leave lobby"));
}

// The banner depends on the start rule, the seats filled, who is Ready and the reader's own role.
// Under "full" an empty seat holds the start back; under "ready" 3 of 4 seats are enough once
// everyone there is Ready.
TEST(LobbyTextsTest, BannerActionAndStatusByRuleAndRole)
{
    struct Case {
        const char* rule;
        int playerSeats, filled;
        bool aReady, bReady, host, spectating;
        QString banner;
    };
    const Case cases[] = {
        {"host", 2, 2, true, true, true, false, "Everyone is Ready: press Start now."},
        {"host", 2, 2, false, true, true, false,
            "Waiting for: ABC. Only you start the game: press Start now."},
        {"host", 2, 2, false, true, false, true, "You are spectating. The host starts the game."},
        {"host", 2, 2, true, false, false, false, "You are Ready. The host starts the game."},
        {"host", 2, 2, false, false, false, false, "Press Ready when you are set. The host starts the game."},
        {"full", 4, 3, true, true, true, false,
            "Everyone here is Ready. Waiting for all 4 players (3 of 4). Start now starts anyway."},
        {"full", 4, 3, true, true, false, false,
            "Everyone here is Ready. Waiting for all 4 players (3 of 4)."},
        {"ready", 4, 3, true, true, false, false, "Everyone is Ready."},
        {"ready", 2, 2, false, false, true, false, "Waiting for: ABC, XYZ. Start now starts anyway."},
        {"ready", 2, 2, true, false, false, true, "You are spectating. Waiting for: XYZ"},
        {"ready", 2, 2, true, false, false, false, "You are Ready. Waiting for: XYZ"},
        {"ready", 2, 2, false, true, false, false, "Press Ready when you are set (controller, player)."},
    };
    for (const Case& c : cases) {
        Json state = State();
        state["autostart"] = c.rule;
        state["player_seats"] = c.playerSeats;
        state["filled"] = c.filled;
        state["slots"][0]["ready"] = c.aReady ? 1 : 0;
        // Makes ABC the reader's own entry, so aReady is the own state and bReady that of XYZ.
        // Host and spectating are not taken from the state but passed to StatusBanner.
        state["slots"][0]["you"] = 1;
        state["slots"][1]["ready"] = c.bReady ? 1 : 0;
        const LobbyStateData s = *ReadState(state);
        const LobbyTally tally = LobbyTexts::Tally(s);
        EXPECT_EQ(LobbyTexts::StatusBanner(s, tally, c.host, c.spectating), c.banner)
            << c.banner.toStdString();
    }
    // Filled in by hand, as the captions need just these counts. The same tally is used to the end
    // of the test, so the order of the myReady changes matters.
    LobbyTally tally;
    tally.members = 3;
    tally.ready = 1;
    EXPECT_EQ(LobbyTexts::ActionCaption(-1, tally, true, false, true), QStringLiteral("Starting..."));
    // Seconds are rounded up: 2.2 shows 3, and 0.5 in the status line below still shows 1. A
    // running countdown also wins over the plain "Starting..." of the last argument.
    EXPECT_EQ(LobbyTexts::ActionCaption(2.2, tally, true, false, true), QStringLiteral("Starting in 3..."));
    EXPECT_EQ(
        LobbyTexts::ActionCaption(-1, tally, true, false, false), QStringLiteral("Start now (1 of 3 Ready)"));
    EXPECT_EQ(LobbyTexts::ActionCaption(-1, tally, false, true, false), QStringLiteral("Spectating \u2713"));
    tally.myReady = true;
    EXPECT_EQ(LobbyTexts::ActionCaption(-1, tally, false, false, false),
        QStringLiteral("Ready \u2713  (click to undo)"));
    tally.myReady = false;
    EXPECT_EQ(LobbyTexts::ActionCaption(-1, tally, false, false, false), QStringLiteral("Ready"));
    EXPECT_EQ(LobbyTexts::StatusLine(0.5, tally), QStringLiteral("1 of 3 Ready  \u00b7  starting in 1"));
    EXPECT_EQ(LobbyTexts::StatusLine(-1, tally), QStringLiteral("1 of 3 Ready"));
}

TEST(LobbyTextsTest, TallyCountsMembersOnceAndNeverFurtherPlayers)
{
    Json state = State();
    // The same member key as the first entry, but Ready. The first entry is the one that counts,
    // so the tally has one member, none Ready, and ABC still waited for.
    Json again = Member(0, "m1", "ABC");
    again["ready"] = 1;
    // A further player shares somebody's PC, so it is left out of the members and of the names
    // waited for, although it has a key of its own.
    Json further = Member(2, "m2", "FUR");
    further["local"] = 1;
    further["owner"] = "XYZ";
    state["slots"] = Json::array({Member(1, "m1", "ABC"), again, further});
    const LobbyTally tally = LobbyTexts::Tally(*ReadState(state));
    EXPECT_EQ(tally.members, 1);
    EXPECT_EQ(tally.ready, 0);
    EXPECT_EQ(tally.waiting, QStringList{QStringLiteral("ABC")});
}

LobbyChatLine Line(qint64 seq, const char* who, bool sys = false, bool inGame = false)
{
    LobbyChatLine line;
    line.seq = seq;
    line.who = QString::fromLatin1(who);
    line.text = QStringLiteral("hi");
    line.sys = sys;
    line.inGame = inGame;
    return line;
}

TEST(LobbyChatTest, LinesShownOnceAndAlertOnlyForOthersLater)
{
    struct Case {
        const char* what;
        QList<LobbyChatLine> lines;
        // The highest sequence shown so far; 0 stands for a lobby whose chat has not been shown
        // yet, and then even lines of others raise no alert.
        qint64 shownSeq;
        QList<qint64> shown;
        qint64 after;
        bool alert;
    };
    // In the second case 5 is shown and raises the mark to 5, so 3 is dropped although it was
    // above the old mark of 2; then 7 is shown. A line with sequence 0 is shown each time and
    // leaves the mark at 4.
    const Case cases[] = {
        {"first batch never alerts", {Line(1, "XYZ"), Line(2, "XYZ")}, 0, {1, 2}, 2, false},
        {"5, 3, 7 after 2", {Line(5, "XYZ"), Line(3, "XYZ"), Line(7, "XYZ")}, 2, {5, 7}, 7, true},
        {"same line again", {Line(4, "XYZ")}, 4, {}, 4, false},
        {"no sequence shown each time", {Line(0, "XYZ")}, 4, {0}, 4, true},
        {"own lines, any case and blanks", {Line(5, " abc ")}, 4, {5}, 5, false},
        {"service lines", {Line(5, "XYZ", true)}, 4, {5}, 5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // ABC is the own name. Names are compared without case and outer blanks, so " abc " counts
        // as own and raises no alert, though the line is shown.
        const LobbyChatStep step = LobbyChat::Step(c.lines, c.shownSeq, QStringLiteral("ABC"));
        QList<qint64> shown;
        for (const LobbyChatLine& line : step.shown)
            shown.append(line.seq);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(step.shownSeq, c.after);
        EXPECT_EQ(step.alert, c.alert);
    }
    const LobbyChatStep inGame = LobbyChat::Step({Line(1, "XYZ", false, true)}, 0, QStringLiteral("ABC"));
    EXPECT_EQ(inGame.shown[0].who, QStringLiteral("XYZ (in game)"));
    // A fixed time with one-digit hour and minute, so the expected 09:05 also checks the leading
    // zeros.
    const QDateTime at(QDate(2026, 1, 2), QTime(9, 5));
    EXPECT_EQ(LobbyTexts::ChatLine(at, QStringLiteral("XYZ"), QStringLiteral("hi"), false),
        QStringLiteral("09:05  XYZ:  hi"));
    EXPECT_EQ(LobbyTexts::ChatLine(at, QStringLiteral("XYZ"), QStringLiteral("hi"), true),
        QStringLiteral("09:05  \u00b7 hi"));
    // A line without a sender is written like a service line, with the dot in place of the name,
    // even though it is not marked as one.
    EXPECT_EQ(
        LobbyTexts::ChatLine(at, QString(), QStringLiteral("hi"), false), QStringLiteral("09:05  \u00b7 hi"));
}

} // namespace
