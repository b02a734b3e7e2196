// What the Twitch button, the broadcast check box and the streamer status say for each state.

#include "mainwindow/broadcast/BroadcastTexts.h"

#include <gtest/gtest.h>

namespace {

using namespace BroadcastTexts;

TEST(BroadcastTexts, TheButtonsCaptionAndState)
{
    // The members are filled by position. A running sign-in wins over the known name, and a ban
    // wins over the plain name. The last flag matters only while nobody is signed in: "Twitch:
    // Ann" stays enabled without it, "Sign in with Twitch" does not.
    const struct {
        ButtonState s;
        const char* caption;
        bool enabled;
    } cases[] = {
        {{true, true, "ann", "Ann", false, true}, "Cancel sign-in", true},
        {{false, true, "ann", "Ann", true, true}, "Ann (banned)", true},
        {{false, true, "ann", "Ann", false, false}, "Twitch: Ann", true},
        {{false, true, "", "", false, true}, "Twitch: signed in", true},
        {{false, false, "", "", false, true}, "Sign in with Twitch", true},
        {{false, false, "", "", false, false}, "Sign in with Twitch", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ButtonCaption(c.s), QString::fromUtf8(c.caption));
        EXPECT_EQ(ButtonEnabled(c.s), c.enabled) << c.caption;
    }
    EXPECT_TRUE(ButtonTip(false).startsWith(QStringLiteral("Twitch sign-in is not set up on ")));
    EXPECT_TRUE(ButtonTip(true).startsWith(QStringLiteral("Broadcasts show the Twitch name")));
}

TEST(BroadcastTexts, TheStandingTipByState)
{
    // The end of the ban is shown to the minute in UTC, so the seconds of 05:06:07 are dropped.
    // With an empty time the tip has no "until" part at all.
    const BaseTip banned = StandingTip(true, QStringLiteral("Ann"), QStringLiteral("2025-03-04T05:06:07Z"),
        true, true, QStringLiteral("info"));
    EXPECT_TRUE(
        banned.text.contains(QStringLiteral(" (until 2025-03-04 05:06 UTC), so you can't start broadcasts.")))
        << banned.text.toStdString();
    EXPECT_FALSE(StandingTip(true, QStringLiteral("Ann"), QString(), false, true, QString())
                     .text.contains(QStringLiteral("until")));
    EXPECT_TRUE(StandingTip(false, QString(), QString(), true, true, QStringLiteral("info"))
                    .text.startsWith(QStringLiteral("Broadcasting needs a Twitch sign-in")));
    // Differs from the call before it only in the fourth argument: without it the given info text
    // is returned as it is, instead of the request to sign in.
    EXPECT_EQ(StandingTip(false, QString(), QString(), false, true, QStringLiteral("info")).text,
        QStringLiteral("info"));
    EXPECT_TRUE(StandingTip(false, QString(), QString(), false, false, QStringLiteral("info")).keep);
}

TEST(BroadcastTexts, TheStreamerStatusCaptionAndSentence)
{
    // Follows only the sentences for a busy streamer. It starts with a blank because it is
    // appended directly to the sentence before it.
    const QString hint
        = QStringLiteral(" Host with the lobby (Options > Lobby before hosting): your game waits in "
                         "line and starts by itself on its turn.");
    const struct {
        // Filled by position: state, game, minutes, waiting lobbies. An empty game or a zero
        // leaves out its part of the sentence.
        StreamerStatus s;
        const char* caption;
        QString sentence;
    } cases[] = {
        {{"", "", 0, 0}, "Broadcast to Twitch", QString()},
        {{"FREE", "", 0, 0}, "Broadcast (streamer free)",
            QStringLiteral("The streamer is free: your game is broadcast as soon as it starts.")},
        {{"playing", "", 0, 0}, "Broadcast (streamer busy)",
            QStringLiteral("The streamer is busy broadcasting a game.") + hint},
        {{"playing", "Zorbix", 12, 1}, "Broadcast (streamer busy)",
            QStringLiteral(
                "The streamer is busy broadcasting Zorbix (for 12 min). 1 lobby waits for the stream.")
                + hint},
        {{"busy", "", 0, 3}, "Broadcast (streamer busy)",
            QStringLiteral(
                "The streamer is finishing the last game (saving / uploading). 3 lobbies wait for the "
                "stream.")
                + hint},
        {{"paused", "", 0, 0}, "Broadcast (streamer offline)",
            QStringLiteral(
                "The streamer client is not running right now: your game is only broadcast if it comes "
                "back within 10 minutes.")},
        {{"offline", "", 0, 0}, "Broadcast (streamer offline)",
            QStringLiteral(
                "The streamer client is not running right now: your game is only broadcast if it comes "
                "back within 10 minutes.")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StatusCaption(c.s.state), QString::fromUtf8(c.caption)) << c.s.state.toStdString();
        EXPECT_EQ(StatusSentence(c.s), c.sentence) << c.s.state.toStdString();
    }
    // The blank line stands only between two texts that are both there, so a missing one leaves no
    // empty lines at either end.
    EXPECT_EQ(StatusTip(QStringLiteral("a"), QStringLiteral("b")), QStringLiteral("a\n\nb"));
    EXPECT_EQ(StatusTip(QStringLiteral("a"), QString()), QStringLiteral("a"));
    EXPECT_EQ(StatusTip(QString(), QStringLiteral("b")), QStringLiteral("b"));
}

TEST(BroadcastTexts, Ordinals)
{
    // The last two digits decide before the last one: 111 ends in 11 and gets "th", while 101 ends
    // in 01 and gets "st". Zero and negative numbers get "th", so -1 is not read like 1.
    const struct {
        qint64 n;
        const char* text;
    } cases[] = {{1, "1st"}, {2, "2nd"}, {3, "3rd"}, {4, "4th"}, {11, "11th"}, {12, "12th"}, {13, "13th"},
        {21, "21st"}, {22, "22nd"}, {23, "23rd"}, {101, "101st"}, {111, "111th"}, {112, "112th"},
        {113, "113th"}, {0, "0th"}, {-1, "-1th"}};
    for (const auto& c : cases)
        EXPECT_EQ(Ordinal(c.n), QString::fromUtf8(c.text));
}

} // namespace
