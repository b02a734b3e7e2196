/*
 * Runs the pad functions on SDL with virtual pads in place of real ones. A test attaches its pads,
 * calls a function and then looks at what a pad was sent or at which one is reported. Pads are
 * numbered in the order they are attached, and the expected indexes rely on that.
 */
#include "input/Pads.h"
#include "input/VirtualPads.h"

#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace {

class PadsTest : public testing::Test {
protected:
    void SetUp() override
    {
        // If this fails, the test body is skipped but TearDown still runs; resetting the empty
        // pads then does nothing.
        ASSERT_TRUE(Pads::Start());
        pads.emplace();
    }
    void TearDown() override
    {
        // The virtual pads must go first, while SDL is still running to detach them.
        pads.reset();
        Pads::Shutdown();
    }
    // Optional, because a plain member would be built before SetUp starts SDL and destroyed after
    // TearDown has shut it down.
    std::optional<VirtualPads> pads;
};

TEST_F(PadsTest, ListsNamesAndGuidsInDeviceOrderAndFindsRepeatedNamesByNumber)
{
    pads->Attach(QStringLiteral("Arcade Stick"));
    pads->Attach(QStringLiteral("Twin Pad"));
    pads->Attach(QStringLiteral("Twin Pad"));
    const QList<Pads::Pad> listed = Pads::List();
    ASSERT_EQ(listed.size(), 3);
    EXPECT_EQ(listed[0].name, QStringLiteral("Arcade Stick"));
    EXPECT_EQ(listed[2].name, QStringLiteral("Twin Pad"));
    EXPECT_EQ(listed[1].guid.size(), 32);

    // Names match in any case, and without a number the first pad of that name is meant. "#2"
    // counts among equal names, so it gives device index 2 here, as the other stick sits at 0.
    EXPECT_EQ(Pads::Find(QStringLiteral("twin pad")), 1);
    EXPECT_EQ(Pads::Find(QStringLiteral("Twin Pad #2")), 2);
    EXPECT_EQ(Pads::Find(QStringLiteral("Twin Pad #3")), -1);
    EXPECT_EQ(Pads::Find(QStringLiteral("Arcade Stick #1")), 0);
    EXPECT_EQ(Pads::Find(QStringLiteral("Keyboard")), -1);
}

TEST_F(PadsTest, TheSecondOfTwoPadsOfOneNameBuzzesAndStopsOnTime)
{
    VirtualPad& first = pads->Attach(QStringLiteral("Twin Pad"));
    VirtualPad& second = pads->Attach(QStringLiteral("Twin Pad"));
    QElapsedTimer clock;
    // Started before the buzz, so the time measured can't come out shorter than the buzz itself.
    clock.start();
    ASSERT_TRUE(Pads::Buzz(QStringLiteral("Twin Pad #2")));
    ASSERT_TRUE(second.Buzzing());
    EXPECT_EQ(second.sent.first().low, Pads::kBuzzSpeed);
    EXPECT_EQ(second.sent.first().high, Pads::kBuzzSpeed);
    EXPECT_TRUE(first.sent.isEmpty());
    // Keeps handling events while it waits, for up to 5 seconds.
    EXPECT_TRUE(QTest::qWaitFor([&] { return second.Still(); }, 5000));
    EXPECT_GE(clock.elapsed(), Pads::kBuzzMs);
    EXPECT_TRUE(first.sent.isEmpty());
}

TEST_F(PadsTest, QuickPicksOfTwoPadsLeaveBothStill)
{
    VirtualPad& a = pads->Attach(QStringLiteral("Left Pad"));
    VirtualPad& b = pads->Attach(QStringLiteral("Right Pad"));
    ASSERT_TRUE(Pads::Buzz(QStringLiteral("Left Pad")));
    ASSERT_TRUE(Pads::Buzz(QStringLiteral("Right Pad")));
    // Goes back to the first pad while both buzzes may still be running, so a stop meant for one
    // pad must not be lost to the other.
    ASSERT_TRUE(Pads::Buzz(QStringLiteral("Left Pad")));
    EXPECT_TRUE(QTest::qWaitFor([&] { return a.Still() && b.Still(); }, 5000));
}

TEST_F(PadsTest, MotorsTakePercentAndNoPadIsRefused)
{
    VirtualPad& pad = pads->Attach(QStringLiteral("Pad"));
    ASSERT_TRUE(Pads::SetMotors(0, 100, 50, 0));
    EXPECT_EQ(pad.sent.last().low, 65535);
    // Half of 65535 is 32767.5 and is rounded down. Below, 150 and -5 are held to 100 and 0
    // percent.
    EXPECT_EQ(pad.sent.last().high, 32767);
    ASSERT_TRUE(Pads::SetMotors(0, 150, -5, 0));
    EXPECT_EQ(pad.sent.last().low, 65535);
    EXPECT_EQ(pad.sent.last().high, 0);
    EXPECT_FALSE(Pads::SetMotors(1, 50, 50, 100));
    EXPECT_FALSE(Pads::Buzz(QStringLiteral("Missing Pad")));
}

TEST_F(PadsTest, ThePadInUseIsTheLastWhoseButtonsChangedAfterItsFirstReading)
{
    VirtualPad& a = pads->Attach(QStringLiteral("Pad A"));
    VirtualPad& b = pads->Attach(QStringLiteral("Pad B"));
    // The first reading gives just the state to compare with, so no pad is active yet.
    Pads::WatchActivity();
    EXPECT_EQ(Pads::LastActive(), -1);
    pads->SetButton(b, SDL_CONTROLLER_BUTTON_A, true);
    Pads::WatchActivity();
    EXPECT_EQ(Pads::LastActive(), 1);
    pads->SetButton(a, SDL_CONTROLLER_BUTTON_B, true);
    Pads::WatchActivity();
    EXPECT_EQ(Pads::LastActive(), 0);
    // Drops the stored readings too, so the next one is a first reading again, with both buttons
    // still held.
    Pads::ForgetActivity();
    EXPECT_EQ(Pads::LastActive(), -1);
    // Buttons held at a first reading do not count; releasing them does.
    Pads::WatchActivity();
    EXPECT_EQ(Pads::LastActive(), -1);
    pads->SetButton(b, SDL_CONTROLLER_BUTTON_A, false);
    Pads::WatchActivity();
    EXPECT_EQ(Pads::LastActive(), 1);
}

} // namespace
