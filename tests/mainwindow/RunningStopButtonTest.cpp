/*
 * Checks the stop button that covers the start button while FS-UAE runs: when it shows, where it
 * lies and how it is painted. A fake process list decides through one flag whether FS-UAE's core
 * seems to run; RunGames watches that list and shows the result on the widgets of a fake host.
 * Stopping clears the flag, and a later watch pass then finds the game gone. The list must be in
 * place before the watch begins and is taken out again when a test ends.
 */
#include "fsuae/Census.h"
#include "mainwindow/running/RunGames.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"

#include <QImage>
#include <QPainter>
#include <QTest>

#include "RunningFakeHost.h"

#include <gtest/gtest.h>

#include <atomic>

namespace running_stop_test {

// A process list in which FS-UAE's core runs, so that the watch keeps the game busy.
class CoreRunningTable : public FSUAE::ProcessTable {
public:
    explicit CoreRunningTable(const QString& core)
        : core(core)
    {
    }
    bool List(QList<Platform::ProcessEntry>& processes) override
    {
        processes.clear();
        // The handle is made up and belongs to no process of the test. `End` ignores the handle it
        // is given, so nothing real can be stopped through this table.
        if (running)
            processes.append({{777'777, 1}, core, {core}});
        return true;
    }
    bool End(const Platform::ProcessHandle&) override
    {
        // The next reading comes back empty, which is how the watch learns of the end.
        running = false;
        return true;
    }

    QString core;
    std::atomic<bool> running = true; // the watch's pass reads it on its worker
};

// The process table and the watch times are shared by the whole program, so the destructor puts
// both back for the tests that follow.
class RunningStopButton : public testing::Test {
protected:
    RunningStopButton()
        : table(folder.CorePath())
    {
        FSUAE::UseProcessTableForTest(&table);
        RunGames::times.watchFastMs = 20;
        RunGames::times.watchSlowMs = 20;
        RunGames::times.stopWatchMs = 20;
        // Qt counts a child widget as visible only while its window is shown, and the tests ask
        // for visibility.
        host.window.show();
    }
    ~RunningStopButton() override
    {
        FSUAE::UseProcessTableForTest(nullptr);
        RunGames::times = RunGames::Times{};
    }

    // Paints onto black, so a pixel the button leaves out stays recognisable.
    QImage Painted()
    {
        QImage image(host.stop->size(), QImage::Format_ARGB32);
        image.fill(Qt::black);
        QPainter g(&image);
        road.PaintStop(host.stop, g);
        return image;
    }

    // The table takes the core's path from the folder and must be declared after it.
    FsuaeFolder folder;
    CoreRunningTable table;
    RunningFakeHost host;
    RunGames road{host};
};

TEST_F(RunningStopButton, FollowsTheBusyStateOverTheStartButton)
{
    road.WatchIfIdle(); // FS-UAE already running from elsewhere: the watch makes the window busy
    ASSERT_TRUE(QTest::qWaitFor([&] { return road.EmuBusy(); }, 30'000));
    EXPECT_TRUE(host.stop->isVisible());
    EXPECT_EQ(host.stop->geometry(), host.start->geometry());
    EXPECT_EQ(host.start->toolTip(),
        "FS-UAE is running a game started from Pelloquin: close it to start another one");

    host.start->setGeometry(30, 40, 150, 28);
    road.SyncStopButton();
    EXPECT_EQ(host.stop->geometry(), QRect(30, 40, 150, 28)) << "a relayout moves it with the start button";

    host.mode = Page::Options;
    road.SyncStopButton();
    EXPECT_FALSE(host.stop->isVisible()) << "never on the Options page";
    host.mode = Page::Host;
    host.start->hide();
    road.SyncStopButton();
    EXPECT_FALSE(host.stop->isVisible()) << "only where the start button shows";
    host.start->show();
    road.SyncStopButton();
    EXPECT_TRUE(host.stop->isVisible());

    // The status changes within the call, but the busy state waits for a watch pass, hence the
    // wait below.
    road.StopPrograms(false);
    EXPECT_EQ(host.LastStatus(), "FS-UAE was stopped.");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !road.EmuBusy(); }, 5'000));
    EXPECT_FALSE(host.stop->isVisible());
    EXPECT_TRUE(host.start->isEnabled());
    EXPECT_EQ(host.start->toolTip(), "");
}

TEST_F(RunningStopButton, PaintsRedAndDarkerWhilePressed)
{
    // At 200 by 32, the points (6, 4) and (194, 28) lie just inside opposite corners, while (0, 0)
    // is cut off by the rounding.
    host.stop->resize(200, 32);
    const QColor face(0xC0, 0x39, 0x2B);
    const QColor pressed(0x8E, 0x1F, 0x17);
    QImage image = Painted();
    EXPECT_EQ(image.pixelColor(6, 4), face);
    EXPECT_EQ(image.pixelColor(194, 28), face);
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::black)) << "rounded corners";
    bool white = false;
    for (int x = 60; x < 140 && !white; ++x)
        white = image.pixelColor(x, 16) == QColor(Qt::white);
    EXPECT_TRUE(white) << "the caption in white across the middle";

    // Pressing darkens the face, and both leaving the button and releasing it bring the normal
    // colour back.
    EXPECT_TRUE(road.StopDown(host.stop));
    EXPECT_EQ(Painted().pixelColor(6, 4), pressed);
    road.StopExit(host.stop);
    EXPECT_EQ(Painted().pixelColor(6, 4), face);
    road.StopDown(host.stop);
    host.answer = false;
    // With a width of 200, x = 250 lies outside, so this release must not lead to a question.
    road.StopUp(host.stop, 250, 10);
    EXPECT_TRUE(host.asked.isEmpty()) << "a release outside the button stops nothing";
    EXPECT_EQ(Painted().pixelColor(6, 4), face);
}

} // namespace running_stop_test
