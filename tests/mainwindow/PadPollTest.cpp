#include "mainwindow/controllers/PadPoll.h"
#include "input/GamePad.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <vector>

namespace pad_poll_test {

using namespace GamePad;

// Records what the poll asks, as "Dir(0,1)", "MoveZone(-1)", "A", ...
class FakeActions : public PadActions {
public:
    bool visible = true;
    bool listZone = true;
    bool lr = false;
    int page = 10;
    QStringList calls;
    QStringList hints;
    int wakes = 0;

    bool Visible() const override { return visible; }
    void Wake() override
    {
        visible = true;
        ++wakes;
    }
    bool InListZone() const override { return listZone; }
    bool LeftRightAreas() const override { return lr; }
    int PageSize() const override { return page; }
    void MoveZone(int delta) override { calls.append(QStringLiteral("MoveZone(%1)").arg(delta)); }
    void Dir(int dx, int dy) override { calls.append(QStringLiteral("Dir(%1,%2)").arg(dx).arg(dy)); }
    void A() override { calls.append(QStringLiteral("A")); }
    void B() override { calls.append(QStringLiteral("B")); }
    void Start() override { calls.append(QStringLiteral("Start")); }
    void Hint(const QString& text) override { hints.append(text); }
};

class PadPollTest : public testing::Test {
protected:
    PadPollTest()
    {
        PadPoll::Clock = [] { return now; };
        // The poll runs all the time while a pad answers: the first poll of a test is not the first.
        At(-50, 0);
        actions.calls.clear();
    }
    ~PadPollTest() override { PadPoll::Clock = saved; }

    // One poll at the driven clock, then the clock moves on.
    void At(double ms, qint64 buttons, int stickY = 0, int stickX = 0)
    {
        now = start + ms;
        poll.Handle(buttons, stickX, stickY);
    }
    // The times of the polls, 50 ms apart, at which the poll asked to move down one row.
    std::vector<int> DownTimes(qint64 buttons, int stickY, int untilMs)
    {
        std::vector<int> times;
        for (int t = 0; t <= untilMs; t += 50) {
            const qsizetype before = actions.calls.size();
            At(t, buttons, stickY);
            for (qsizetype i = before; i < actions.calls.size(); ++i)
                if (actions.calls[i] == QLatin1String("Dir(0,1)"))
                    times.push_back(t);
        }
        return times;
    }
    int RowsMoved() const
    {
        int rows = 0;
        for (const QString& call : actions.calls)
            if (call.startsWith(QLatin1String("Dir(0,")))
                rows += std::abs(call.mid(6).chopped(1).toInt());
        return rows;
    }

    static inline double now = 0;
    double (*saved)() = PadPoll::Clock;
    const double start = 100'000;
    FakeActions actions;
    PadPoll poll{actions};
};

TEST_F(PadPollTest, AHeldDirectionStepsAtOnceThenAfterTheFirstRepeatThenAtTheRepeatPace)
{
    EXPECT_EQ(DownTimes(kDown, 0, 900), (std::vector<int>{0, 400, 550, 700, 850}));
}

TEST_F(PadPollTest, PressesAreEdgesAndAPadNotReadKeepsItsButtonsHeld)
{
    At(0, kA);
    At(50, kA);
    EXPECT_EQ(actions.calls, QStringList{"A"});
    // Behind another window the buttons held count as held when the window comes back.
    poll.NotRead();
    At(100, kA | kB);
    EXPECT_EQ(actions.calls, QStringList{"A"});
    // After a poll in which no pad answered, a button held counts as pressed anew.
    poll.NoPad();
    At(150, kB);
    EXPECT_EQ(actions.calls, (QStringList{"A", "B"}));
}

TEST_F(PadPollTest, ButtonsActInTheirOrderWithinOnePoll)
{
    actions.listZone = false;
    At(0, kLB | kRB | kRight | kA | kB | kStart);
    EXPECT_EQ(actions.calls, (QStringList{"MoveZone(-1)", "MoveZone(1)", "Dir(1,0)", "A", "B", "Start"}));
    At(50, 0);
    At(100, kLT | kRT);
    EXPECT_EQ(actions.calls.mid(6), (QStringList{"MoveZone(-1)", "MoveZone(1)"}));
}

TEST_F(PadPollTest, TheFirstInputOnlyShowsTheHighlightAndTheHintIsWrittenOncePerRun)
{
    actions.visible = false;
    At(0, kA);
    EXPECT_TRUE(actions.calls.isEmpty());
    EXPECT_EQ(actions.wakes, 1);
    EXPECT_EQ(actions.hints, QStringList{PadPoll::HintText()});
    At(50, 0);
    At(100, kA);
    EXPECT_EQ(actions.calls, QStringList{"A"});
    // The mouse hid the highlight: the next input shows it again, without the hint.
    actions.visible = false;
    At(150, 0);
    At(200, kDown);
    EXPECT_EQ(actions.calls, QStringList{"A"});
    EXPECT_EQ(actions.wakes, 2);
    EXPECT_EQ(actions.hints.size(), 1);
}

TEST_F(PadPollTest, TheStickWakesTheHighlightInAListArea)
{
    actions.visible = false;
    At(0, 0, 16001);
    EXPECT_EQ(actions.wakes, 1);
    EXPECT_TRUE(actions.calls.isEmpty());
}

struct TapCase {
    const char* mode;
    bool lr;
    QStringList calls;
};

class PadPollTaps : public PadPollTest, public testing::WithParamInterface<TapCase> { };

TEST_P(PadPollTaps, DoubleTapsMoveAPageOnlyWhenLeftAndRightJumpAreas)
{
    actions.lr = GetParam().lr;
    At(0, kDown);
    At(50, 0);
    At(300, kDown); // within 320 ms of the first
    At(350, 0);
    At(600, kDown); // within 320 ms of the second: a new pair begins
    At(650, 0);
    At(1000, kUp);
    At(1050, 0);
    At(1400, kUp); // 400 ms later: no double tap
    EXPECT_EQ(actions.calls, GetParam().calls) << GetParam().mode;
}

INSTANTIATE_TEST_SUITE_P(Modes, PadPollTaps,
    testing::Values(TapCase{"move", false, {"Dir(0,1)", "Dir(0,1)", "Dir(0,1)", "Dir(0,-1)", "Dir(0,-1)"}},
        TapCase{"areas", true, {"Dir(0,1)", "Dir(0,10)", "Dir(0,1)", "Dir(0,-1)", "Dir(0,-1)"}}));

struct StickCase {
    const char* name;
    int stickY;
    int untilMs; // held for, polls 50 ms apart
    int rows; // rows moved in all
};

class PadPollStick : public PadPollTest, public testing::WithParamInterface<StickCase> { };

TEST_P(PadPollStick, TheStickScrollsListsFasterTheFartherItIsPushed)
{
    const StickCase& c = GetParam();
    for (int t = 0; t <= c.untilMs; t += 50)
        At(t, 0, c.stickY);
    EXPECT_EQ(RowsMoved(), c.rows) << c.name;
    // Nothing but row moves, and none sideways.
    for (const QString& call : actions.calls)
        EXPECT_TRUE(call.startsWith(QLatin1String("Dir(0,"))) << call.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Deflections, PadPollStick,
    testing::Values(StickCase{"InTheDeadZone", 7000, 2000, 0},
        // One row at once, then 2 rows a second: 1 + 2 x 2.
        StickCase{"JustPastTheDeadZone", -7001, 2000, 5},
        // 8 rows a second from 29000 on.
        StickCase{"Far", 29000, 1000, 9},
        // Full deflection: 10 rows a second, rising by 10 every second held: 1 + 0.5 + 39 rows.
        StickCase{"FullForTwoSeconds", -32767, 1950, 40},
        // The rise ends at 50 rows a second after 4 s: 1 + 0.5 + 121 + 95 rows.
        StickCase{"FullForSixSeconds", 32767, 5900, 217}),
    [](const testing::TestParamInfo<StickCase>& info) { return std::string(info.param.name); });

TEST_F(PadPollTest, TheStickScrollsUpForUpAndStartsOverAfterLettingGo)
{
    At(0, 0, 20000);
    At(50, 0, 0);
    At(100, 0, -20000);
    EXPECT_EQ(actions.calls, (QStringList{"Dir(0,-1)", "Dir(0,1)"}));
}

TEST_F(PadPollTest, OutsideTheListsTheVerticalStickStepsLikeTheDPad)
{
    actions.listZone = false;
    for (int t = 0; t <= 450; t += 50)
        At(t, 0, -16001);
    At(500, 0, 16000); // not beyond 16000: no step
    At(550, 0, 16001);
    EXPECT_EQ(actions.calls, (QStringList{"Dir(0,1)", "Dir(0,1)", "Dir(0,-1)"}));
}

} // namespace pad_poll_test
