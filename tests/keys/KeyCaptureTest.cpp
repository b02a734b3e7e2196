/*
 * Drives a key capture poll by poll with faked key states and a hand-moved clock, so no test waits
 * in real time. A capture is started for a row, listens only after a poll that finds no key down,
 * and ends by taking a key, by Escape or by its time-out. Once it has ended, its row is -1 until
 * the next start.
 */
#include "keys/KeyCapture.h"
#include "keys/LayoutKeys.h"

#include <QSet>
#include <QString>

#include <gtest/gtest.h>

namespace {

using namespace Keys;
using Outcome = KeyCapture::Outcome;

class FakeKeys : public KeyStates {
public:
    bool Down(int code) const override { return down.contains(code) || tapped.contains(code); }
    // A tap stays down until this call, so it is seen even though the key is no longer held.
    void Polled() override { tapped.clear(); }
    void Press(const char* name) { down.insert(CodeOf(name)); }
    void Release(const char* name) { down.remove(CodeOf(name)); }
    // Pressed and released again between two polls.
    void Tap(const char* name) { tapped.insert(CodeOf(name)); }
    static int CodeOf(const char* name)
    {
        // Escape has its own constant and is not looked up in the layout table. Other names must
        // be in that table.
        return qstrcmp(name, "escape") == 0 ? kEscapeCode
                                            : LayoutKeyAt(LayoutKeyIndex(QString::fromLatin1(name))).code;
    }
    QSet<int> down;
    QSet<int> tapped;
};

// A capture of row 3 with a clock the test moves on by one poll period at each check.
class Capture : public testing::Test {
protected:
    void SetUp() override { capture.Start(3, now); }
    KeyCapture::Poll Next()
    {
        // The clock counts microseconds: a poll period of 30 ms adds 30,000.
        now += KeyCapture::kPollMs * 1000.0;
        return capture.Check(keys, now);
    }
    KeyCapture capture;
    FakeKeys keys;
    double now = 1'000'000;
};

TEST_F(Capture, TakesAKeyFromTheSecondPollAfterTheMouseClick)
{
    // This poll finds nothing down, which starts the listening but takes nothing yet.
    EXPECT_EQ(Next().outcome, Outcome::Going);
    EXPECT_TRUE(capture.Listening());
    keys.Press("s");
    const KeyCapture::Poll poll = Next();
    EXPECT_EQ(poll.outcome, Outcome::Taken);
    EXPECT_EQ(poll.row, 3);
    EXPECT_EQ(poll.key, LayoutKeyIndex("s"));
    EXPECT_EQ(capture.Row(), -1);
    EXPECT_EQ(Next().outcome, Outcome::Idle) << "a poll after the end does nothing";
}

TEST_F(Capture, AKeyHeldAtTheStartIsTakenOnlyAfterItsRelease)
{
    keys.Press("a");
    EXPECT_EQ(Next().outcome, Outcome::Going);
    EXPECT_EQ(Next().outcome, Outcome::Going);
    EXPECT_FALSE(capture.Listening());
    keys.Release("a");
    // The release only makes the capture listen; the press after it is the one taken.
    EXPECT_EQ(Next().outcome, Outcome::Going);
    keys.Press("a");
    EXPECT_EQ(Next().key, LayoutKeyIndex("a"));
}

TEST_F(Capture, ATapCountsAtTheNextPollOnly)
{
    keys.Tap("a");
    EXPECT_EQ(Next().outcome, Outcome::Going);
    EXPECT_FALSE(capture.Listening()) << "a tap before the capture listens is waited out";
    EXPECT_EQ(Next().outcome, Outcome::Going) << "and is not taken later";
    EXPECT_TRUE(capture.Listening());
    keys.Tap("s");
    EXPECT_EQ(Next().key, LayoutKeyIndex("s"));
}

TEST_F(Capture, EscapeCancelsOnlyOnceReleasedAndWinsOverAKey)
{
    keys.Press("escape");
    EXPECT_EQ(Next().outcome, Outcome::Going);
    keys.Release("escape");
    EXPECT_EQ(Next().outcome, Outcome::Going);
    keys.Press("escape");
    // Both keys are down at the same poll, and Escape decides it.
    keys.Press("a");
    EXPECT_EQ(Next().outcome, Outcome::Cancelled);
}

TEST_F(Capture, RightAltWinsAndOtherwiseTheTableOrder)
{
    Next();
    keys.Press("lctrl");
    // Windows reports AltGr as left Ctrl together with right Alt, so both can be down for one key
    // press.
    keys.Press("ralt");
    EXPECT_EQ(Next().key, LayoutKeyIndex("ralt"));
    capture.Start(1, now);
    // Cleared before the next poll, or the keys still held would keep the new capture from
    // listening.
    keys.down.clear();
    Next();
    // S goes down first, yet A is taken: the order of the presses does not count.
    keys.Press("s");
    keys.Press("a");
    EXPECT_EQ(Next().key, LayoutKeyIndex("a"));
}

TEST_F(Capture, EndsAfterEightSecondsWaitingIncluded)
{
    keys.Press("a"); // never released
    KeyCapture::Poll poll;
    int polls = 0;
    // After 266 polls 7.98 s have passed and the capture still goes on; the next one, at 8.01 s,
    // times out.
    while ((poll = Next()).outcome == Outcome::Going)
        ++polls;
    EXPECT_EQ(poll.outcome, Outcome::TimedOut);
    EXPECT_EQ(polls, 266); // 8 s of 30 ms polls
    EXPECT_EQ(capture.Row(), -1);
}

TEST_F(Capture, AnotherStartMovesTheCaptureWithAFreshTimeOut)
{
    // The check comes 9 s after the first start but 2 s after the second, so it would time out if
    // the old start still counted.
    now += 7'000'000;
    capture.Start(5, now);
    now += 2'000'000;
    const KeyCapture::Poll poll = capture.Check(keys, now);
    EXPECT_EQ(poll.outcome, Outcome::Going);
    EXPECT_EQ(poll.row, 5);
    // End returns the row it gave up, and -1 when no capture is left to end.
    EXPECT_EQ(capture.End(), 5);
    EXPECT_EQ(capture.End(), -1);
}

} // namespace
