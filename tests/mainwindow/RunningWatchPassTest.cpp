/*
 * Checks that the watch reads the process list away from the window's thread and drops an answer
 * that has become stale. A fake list blocks each reading until the test releases it, so a test can
 * act while a pass is under way. The tests wait for a reading to begin, change something, release
 * it and then look at the busy state and the signals of RunGames.
 */
#include "fsuae/Census.h"
#include "mainwindow/running/RunGames.h"
#include "support/FsuaeFolder.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>

#include "RunningFakeHost.h"

namespace running_watch_pass_test {

// A process list that holds each reading until the test lets it go; it lists FS-UAE's core as the
// reading begins while `running` is set.
class HeldTable : public FSUAE::ProcessTable {
public:
    explicit HeldTable(const QString& core)
        : core(core)
    {
    }
    bool List(QList<Platform::ProcessEntry>& processes) override
    {
        processes.clear();
        // The answer is settled before the wait, so clearing `running` during a held reading
        // changes the next reading and not this one.
        if (running)
            processes.append({{777'777, 1}, core, {core}});
        std::unique_lock<std::mutex> hold(lock);
        ++readings;
        // Reading 1 waits until one release was given, reading 2 until two were. Releases given
        // ahead count too, and after 60 seconds a reading goes on by itself, so a failed test
        // cannot hang for good.
        wake.wait_for(hold, std::chrono::seconds(60), [&] { return released >= readings; });
        return true;
    }
    bool End(const Platform::ProcessHandle&) override { return false; }

    int Readings()
    {
        std::lock_guard<std::mutex> hold(lock);
        return readings;
    }
    void Release()
    {
        {
            std::lock_guard<std::mutex> hold(lock);
            ++released;
        }
        wake.notify_all();
    }

    const QString core;
    std::atomic<bool> running = true;

private:
    std::mutex lock;
    std::condition_variable wake;
    int readings = 0;
    int released = 0;
};

class RunningWatchPass : public testing::Test {
protected:
    RunningWatchPass()
        : table(folder.CorePath())
    {
        FSUAE::UseProcessTableForTest(&table);
    }
    ~RunningWatchPass() override
    {
        // A failed assertion may leave a reading held. These releases let it and a few later ones
        // through before the members are destroyed.
        for (int i = 0; i < 4; ++i)
            table.Release();
        FSUAE::UseProcessTableForTest(nullptr);
        RunGames::times = RunGames::Times{};
    }

    FsuaeFolder folder;
    HeldTable table;
    RunningFakeHost host;
    RunGames road{host};
};

TEST_F(RunningWatchPass, TheWindowGoesOnWhileThePassReadsTheProcessList)
{
    QSignalSpy busy(&road, &RunGames::busyChanged);
    road.WatchIfIdle();
    bool timerRan = false;
    // A timer of zero fires once the event loop turns, so its run during the held reading proves
    // that the window's thread is not blocked.
    QTimer::singleShot(0, [&] { timerRan = true; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return timerRan && table.Readings() == 1; }, 30'000));
    EXPECT_FALSE(road.EmuBusy()) << "the pass has not answered yet";
    EXPECT_TRUE(busy.isEmpty());

    table.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return road.EmuBusy(); }, 30'000));
    EXPECT_EQ(busy.count(), 1);
}

TEST_F(RunningWatchPass, AWatchAskedForDuringAPassLooksAgainAndDropsTheOldAnswer)
{
    QSignalSpy busy(&road, &RunGames::busyChanged);
    QSignalSpy ended(&road, &RunGames::gameEnded);
    road.WatchIfIdle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.Readings() == 1; }, 30'000));
    // FS-UAE ends while the pass that saw it is under way, and the watch is asked for again.
    table.running = false;
    // The first reading has already noted the core as running. Asking again now makes that answer
    // outdated, and the second reading, begun after the flag was cleared, finds nothing: one
    // `gameEnded` and no `busyChanged`.
    road.WatchEmulator();
    table.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.Readings() == 2; }, 30'000));
    table.Release();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ended.count() == 1; }, 30'000));
    EXPECT_TRUE(busy.isEmpty()) << "the first pass's answer was never taken";
    EXPECT_FALSE(road.EmuBusy());
}

} // namespace running_watch_pass_test
