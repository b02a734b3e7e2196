/*
 * Checks how the text of a session file becomes a NetSession, and how port and session names are
 * picked out of a listing page. Most tests go through Parse, which holds server and port fixed,
 * then compare the fields and the figures worked out from them, PlayerSpots and PlacesText.
 */
#include "mainwindow/sessions/NetSession.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// The file name comes percent-encoded, as in a link; decoded and without its ending it becomes
// GameName, here "Demo Game".
NetSession Parse(const QString& text, const QString& file = QStringLiteral("Demo%20Game.fs-uae"))
{
    return Net::ParseSession(
        QStringLiteral("Europe"), QStringLiteral("http://s/"), QStringLiteral("27000"), file, text);
}

TEST(SessionFile, EmptyTextGivesAnEmptySession)
{
    const NetSession s = Parse(QString());
    EXPECT_EQ(s.Needed, 0);
    EXPECT_EQ(s.Joined, 0);
    EXPECT_EQ(s.PlayersJoined, 0);
    EXPECT_TRUE(s.Players.isEmpty());
    EXPECT_TRUE(s.TakenSlots.isEmpty());
    EXPECT_FALSE(s.StreamerAllow);
    EXPECT_EQ(s.GameName, QStringLiteral("Demo Game"));
    EXPECT_EQ(s.Port, QStringLiteral("27000"));
    EXPECT_EQ(s.PlayerSpots(), 0);
}

TEST(SessionFile, PlacesAreReadAsTheLeadingWholeNumber)
{
    // Reading stops at the first character that is no digit, so 2.9 gives 2 and a word gives 0.
    // Case and leading blanks do not matter, but the blank after # does. A number too long gives
    // eighteen nines, which still fits a qint64.
    const struct {
        const char* line;
        qint64 needed;
    } cases[] = {
        {"# Players required = 4", 4},
        {"# Players required = 4 players please", 4},
        {"# Players required = many", 0},
        {"# Players required = 2.9", 2},
        {"   # PLAYERS REQUIRED=3", 3},
        {"#Players required = 5", 0},
        {"# Players required = 99999999999999999999999", 999999999999999999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Parse(QLatin1String(c.line)).Needed, c.needed) << c.line;
}

TEST(SessionFile, StreamerPlaceAndConnectedPlayers)
{
    // Three kinds of line end are mixed here. A connected player's first character is the slot and
    // the rest the tag: 1AB_ plays, sXY_ only watches, and the empty one counts for nobody. Of 3
    // places the streamer takes one, hence 1 / 2.
    const NetSession s = Parse(QStringLiteral("# Players required = 3\r\n# StreamerAllow = ON\n"
                                              "# Connected Player = 1AB_\r# Connected Player = sXY_\n"
                                              "# Connected Player = \n"));
    EXPECT_EQ(s.Joined, 2);
    EXPECT_EQ(s.PlayersJoined, 1);
    EXPECT_TRUE(s.TakenSlots.contains(QStringLiteral("1")));
    EXPECT_TRUE(s.TakenSlots.contains(QStringLiteral("s")));
    EXPECT_EQ(s.PlayerTags, QStringList{QStringLiteral("AB_")});
    EXPECT_EQ(s.PlayerSpots(), 2);
    EXPECT_EQ(s.Players, QStringLiteral("P1 AB_, XY_ (watching), streamed on Twitch"));
    EXPECT_EQ(s.PlacesText(), QStringLiteral("1 / 2"));
}

TEST(SessionFile, LastStreamerLineWinsAndSeatsCountOnce)
{
    // Both lines for seat 2 count in Joined, but TakenSlots holds it once. A value keeps any
    // further equals sign, as the start time shows.
    const NetSession s
        = Parse(QStringLiteral("# StreamerAllow = on\n# StreamerAllow = yes\n# Players required = 3\n"
                               "# Connected Player = 2A\n# Connected Player = 2B\n"
                               "# Connected Player = 3\n# Session started = 12:00 = noon"));
    EXPECT_FALSE(s.StreamerAllow);
    EXPECT_EQ(s.Joined, 3);
    EXPECT_EQ(s.TakenSlots.size(), 2);
    EXPECT_EQ(s.Players, QStringLiteral("P2 A, P2 B, P3 "));
    EXPECT_EQ(s.Started, QStringLiteral("12:00 = noon"));
    EXPECT_EQ(s.PlacesText(), QStringLiteral("3 / 3"));
}

TEST(SessionFile, StreamerSpotsNeverBelowOne)
{
    NetSession s;
    s.StreamerAllow = true;
    // Taking the streamer's place off would leave -1 and 0; the result is held at 1.
    for (qint64 needed : {0, 1})
        EXPECT_EQ((s.Needed = needed, s.PlayerSpots()), 1);
}

TEST(SessionFile, HostileFilesStayBounded)
{
    QString text
        = QStringLiteral("# Connected Player = 1") + QString(5000, QLatin1Char('A')) + QLatin1Char('\n');
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("# Connected Player = 2LongTagName%1\n").arg(i);
    // Comes last to show that reading goes on once the Players text is full.
    text += QStringLiteral("# Players required = 4");
    const NetSession s = Parse(text, QStringLiteral("..%2F..%2Fetc%0Apasswd.fs-uae"));
    EXPECT_EQ(s.Joined, 200); // the overlong line is skipped
    EXPECT_EQ(s.Players.size(), Net::kMostWhoJoined);
    EXPECT_EQ(s.Needed, 4);
    // Decoding is all that happens to the name, so it can hold slashes and a line break.
    EXPECT_EQ(s.GameName, QStringLiteral("../../etc\npasswd"));
}

TEST(SessionFile, LinksAreDistinctFirstCaptures)
{
    // Captured session names stay percent-encoded, and the ending is matched in lower case only.
    const QString page = QStringLiteral("<a href=\"27000/\">27000/</a> <a href=\"27000/\">again</a>"
                                        "<a href=\"../\">up</a><a href=\"27001/\">x</a>"
                                        "<a href=\"Demo%20Game.fs-uae\">g</a><a href=\"a/b.fs-uae\">no</a>"
                                        "<a href=\"x.fs-uae?y\">no</a><a href=\"Other.FS-UAE\">no</a>");
    EXPECT_EQ(Net::Links(page, Net::PortLinkPattern()),
        (QStringList{QStringLiteral("27000"), QStringLiteral("27001")}));
    EXPECT_EQ(Net::Links(page, Net::SessionLinkPattern()), QStringList{QStringLiteral("Demo%20Game.fs-uae")});
    EXPECT_TRUE(Net::Links(QStringLiteral("nothing here"), Net::PortLinkPattern()).isEmpty());
}

} // namespace
