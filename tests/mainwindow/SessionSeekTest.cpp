// Finding the host's game by its port on a stand-in game server: the listing, its names in page order
// each once, the first session file that answers, and the window's timers on time while it waits.

#include "mainwindow/sessions/SessionSeek.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"
#include "support/StandIn.h"

#include <QElapsedTimer>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace session_seek_test {

// The longest wait for an answer, not a fixed pause: qWaitFor returns as soon as its condition
// holds. It has to stay well above the 3 s delay of the slow listing.
constexpr int kWaitMs = 10'000;

// Names go into the link as they are, so pass only names that need no escaping. The link up is
// there as a link that is no session.
QByteArray Listing(const QStringList& names)
{
    QByteArray page = "<html><body>\n<a href=\"../\">up</a>\n";
    for (const QString& name : names)
        page += "<a href=\"" + name.toUtf8() + "\">" + name.toUtf8() + "</a>\n";
    return page + "</body></html>\n";
}

QByteArray SessionFile(const char* players)
{
    return QByteArray("[fs-uae]\nnetplay_port = 25100\n# Players = ") + players + "\n";
}

class SessionSeekTest : public ::testing::Test {
protected:
    // A failed ASSERT here leaves only this method; the test that called it runs on.
    void Rule(const QString& address, int status, const QByteArray& body, int delayMs = 0) const
    {
        StandInRule rule;
        rule.status = status;
        rule.body = body;
        rule.delayMs = delayMs;
        ASSERT_TRUE(standIn.SetRule(address, rule));
    }
    // The paths the stand-in was asked for under the port folder, in order.
    QStringList Asked() const
    {
        QStringList paths;
        for (const StandInRequest& request : standIn.Requests()) {
            // The prefix is 13 characters long, which is what mid drops:
            // "/s1/gameport/25100/Bad.fs-uae" becomes "25100/Bad.fs-uae".
            if (request.path.startsWith(QStringLiteral("/s1/gameport/")))
                paths << request.path.mid(13);
        }
        return paths;
    }
    // Runs one search to its end.
    NetSessionPtr Seek(const QString& server)
    {
        // A search that finds nothing answers with a null pointer, so done is needed to tell that
        // answer from none yet. The wait runs the event loop, which lets the reply arrive.
        bool done = false;
        NetSessionPtr found;
        seek.SessionAt(server, QStringLiteral("Oslo"), QStringLiteral("25100"), [&](NetSessionPtr session) {
            found = std::move(session);
            done = true;
        });
        EXPECT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
        return found;
    }

    ProgramFolder folder; // the web transport is a setting
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    SessionSeek seek;
};

TEST_F(SessionSeekTest, AListingThatFailsFindsNothing)
{
    ASSERT_TRUE(standIn.Running());
    for (const int status : {404, 500}) {
        // The failed reply still lists a session file, so a search that overlooked the status
        // would ask for A.fs-uae and show up in Asked.
        Rule(QStringLiteral("/s1/gameport/25100/"), status, Listing({QStringLiteral("A.fs-uae")}));
        EXPECT_FALSE(Seek(standIn.Url(QStringLiteral("/s1/")))) << status;
    }
    EXPECT_EQ(Asked(), QStringList({QStringLiteral("25100/"), QStringLiteral("25100/")}))
        << "the listing once per search, no file after a failed one";
    // The listing succeeds this time but offers no session: one name has another ending, the other
    // holds a slash.
    Rule(QStringLiteral("/s1/gameport/25100/"), 200,
        Listing({QStringLiteral("a.adf"), QStringLiteral("x/y.fs-uae")}));
    EXPECT_FALSE(Seek(standIn.Url(QStringLiteral("/s1/"))));
}

TEST_F(SessionSeekTest, TheFirstFileThatAnswersIsTheGameAndEachNameIsAskedOnce)
{
    // Bad is listed twice but fails once and is not tried again; Good answers, so Later is never
    // asked for although it would answer too.
    Rule(QStringLiteral("/s1/gameport/25100/"), 200,
        Listing({QStringLiteral("Bad.fs-uae"), QStringLiteral("Bad.fs-uae"), QStringLiteral("Good.fs-uae"),
            QStringLiteral("Later.fs-uae")}));
    Rule(QStringLiteral("/s1/gameport/25100/Bad.fs-uae"), 500, "no");
    Rule(QStringLiteral("/s1/gameport/25100/Good.fs-uae"), 200, SessionFile("ABC"));
    Rule(QStringLiteral("/s1/gameport/25100/Later.fs-uae"), 200, SessionFile("XYZ"));
    // Without its closing "/" the server's addresses are the same.
    const NetSessionPtr found = Seek(standIn.Url(QStringLiteral("/s1")));
    ASSERT_TRUE(found);
    EXPECT_EQ(found->GameName, QStringLiteral("Good"));
    EXPECT_EQ(found->Port, QStringLiteral("25100"));
    EXPECT_EQ(found->ServerName, QStringLiteral("Oslo"));
    EXPECT_EQ(found->ServerUrl, standIn.Url(QStringLiteral("/s1/")));
    EXPECT_EQ(Asked(),
        QStringList({QStringLiteral("25100/"), QStringLiteral("25100/Bad.fs-uae"),
            QStringLiteral("25100/Good.fs-uae")}));
}

TEST_F(SessionSeekTest, OversizedRepliesAndLongListingsAreBounded)
{
    QStringList names;
    for (int i = 0; i < 30; ++i)
        names << QStringLiteral("G%1.fs-uae").arg(i);
    Rule(QStringLiteral("/s1/gameport/25100/"), 200, Listing(names));
    // The body is 300 KiB with status 200, and still does not count as a game. The search moves on
    // to the next names until kMostNames are used up, and the listing itself adds the 1 to the
    // count.
    Rule(QStringLiteral("/s1/gameport/25100/G0.fs-uae"), 200, QByteArray(300 << 10, 'x'));
    EXPECT_FALSE(Seek(standIn.Url(QStringLiteral("/s1/"))));
    EXPECT_EQ(Asked().size(), 1 + SessionSeek::kMostNames);
    EXPECT_FALSE(Asked().contains(QStringLiteral("25100/G20.fs-uae")));

    Rule(QStringLiteral("/s1/gameport/25100/"), 200, Listing(names) + QByteArray(1 << 20, ' '));
    EXPECT_FALSE(Seek(standIn.Url(QStringLiteral("/s1/"))));
}

TEST_F(SessionSeekTest, ASlowListingLeavesTheTimersOnTimeAndANewSearchDropsTheOld)
{
    // The delay holds for the second search's listing as well, so that one also takes about 3 s.
    Rule(QStringLiteral("/s1/gameport/25100/"), 200, Listing({QStringLiteral("Good.fs-uae")}), 3'000);
    Rule(QStringLiteral("/s1/gameport/25100/Good.fs-uae"), 200, SessionFile("ABC"));
    bool done = false;
    int answers = 0;
    seek.SessionAt(standIn.Url(QStringLiteral("/s1/")), QStringLiteral("Oslo"), QStringLiteral("25100"),
        [&](const NetSessionPtr&) { ++answers; });
    QElapsedTimer clock;
    clock.start();
    qint64 fired = -1;
    // The timer can only fire if the event loop is free. The limit of 2 s lies between its 50 ms
    // and the listing's 3 s, leaving room for a slow machine.
    QTimer::singleShot(50, [&] { fired = clock.elapsed(); });
    ASSERT_TRUE(QTest::qWaitFor([&] { return fired >= 0; }, kWaitMs));
    EXPECT_LT(fired, 2'000) << "a 50 ms timer while the listing takes 3 s";
    // The first search must still be under way here, or the next call would have nothing to
    // replace.
    EXPECT_TRUE(seek.Running());
    NetSessionPtr found;
    seek.SessionAt(standIn.Url(QStringLiteral("/s1/")), QStringLiteral("Oslo"), QStringLiteral("25100"),
        [&](NetSessionPtr session) {
            found = std::move(session);
            done = true;
        });
    ASSERT_TRUE(QTest::qWaitFor([&] { return done; }, kWaitMs));
    EXPECT_TRUE(found);
    // Gives a late answer from the first search time to arrive before the count is checked.
    QTest::qWait(50);
    EXPECT_EQ(answers, 0) << "the dropped search never answers";
}

} // namespace session_seek_test
