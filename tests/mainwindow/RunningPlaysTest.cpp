/*
 * Checks when a play is counted if a game-start script delays the launch. StartPressed writes and
 * prepares the start and returns while the script still runs; the script ends once the test
 * creates a file named "go", and then the launch is tried. One test lets that launch succeed, the
 * other takes the launcher away in the meantime. The fake host's plays, messages and status lines
 * show the outcome.
 */
#include "core/Prefs.h"
#include "fsuae/Census.h"
#include "mainwindow/running/RunGames.h"
#include "support/CatalogueFixture.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/StandIn.h"

#include <QElapsedTimer>
#include <QFile>
#include <QTest>

#include "RunningFakeHost.h"

#include <gtest/gtest.h>

namespace running_plays_test {

// A catalogue game whose configuration the stand-in serves, and a game-start script that holds the
// launch until the test lets it go.
class RunningPlays : public testing::Test {
protected:
    RunningPlays()
    {
        // The times are static and shared by all RunGames objects, so the destructor has to put
        // the defaults back for later tests.
        RunGames::times.retryMs = 20;
        RunGames::times.hookPollMs = 20;
        RunGames::times.firstWatchMs = 50;
        RunGames::times.watchFastMs = 50;
        RunGames::times.watchSlowMs = 50;
        RunGames::times.graceUs = 300'000;
        folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        // -1 keeps the fake core running until it is ended from outside, as the destructor does.
        folder.SetCoreLifetime(-1);
        standIn.Put("configs/single-player/Zorbo Quest.fs-uae", "amiga_model = A500\n");
        host.cat = CatalogueFixture()
                       .Setting("configs_base_url", standIn.Url("/configs"))
                       .Game(1, "Zorbo Quest")
                       .Load(folder.Path());
        // Without a catalogue this is a null pointer, which the tests catch with their first
        // ASSERT.
        host.game = host.cat ? host.cat->Games.value(0) : CatGamePtr();
        Prefs::Write("run_scripts", "1");
        Prefs::Write("script_wait_game_start", "1");
        // The script looks for the file every 0.02 s and ends as soon as it exists.
        folder.Write("Scripts/game-start.sh",
            "while [ ! -e '" + QFile::encodeName(Go()) + "' ]; do sleep 0.02; done\n");
    }
    ~RunningPlays() override
    {
        // The processes are ended first, since the core would not go by itself. Then qWait keeps
        // the event loop running, so that road's watches can notice the end while folder and host
        // still exist.
        FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
        QElapsedTimer clock;
        clock.start();
        while ((road.EmuBusy() || road.HooksBusy()) && clock.elapsed() < 20'000)
            QTest::qWait(10);
        RunGames::times = RunGames::Times{};
    }

    QString Go() const { return folder.File("go"); }

    FsuaeFolder folder;
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    RunningFakeHost host;
    RunGames road{host};
};

TEST_F(RunningPlays, APlayCountsOnlyOnceFsuaeWasLaunched)
{
    ASSERT_TRUE(host.game);
    road.StartPressed();
    EXPECT_TRUE(road.LastRunOK());
    EXPECT_EQ(host.LastStatus(), "Waiting for Scripts/1-game-start before starting FS-UAE...");
    EXPECT_TRUE(host.plays.isEmpty()) << "not counted while FS-UAE waits";

    folder.Write("go", "");
    // The script's end is noticed by a timer, so the test has to run the event loop instead of
    // checking at once.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !host.plays.isEmpty(); }, 10'000));
    EXPECT_EQ(host.plays, QStringList{"Zorbo Quest"});
    EXPECT_EQ(host.syncCalls, QStringList{"download Zorbo Quest"})
        << "score files before the start, no player files offline";
    EXPECT_EQ(host.LastStatus(), "Starting Zorbo Quest in FS-UAE...");
}

TEST_F(RunningPlays, AFailedDeferredStartIsShownAndNotCounted)
{
    ASSERT_TRUE(host.game);
    road.StartPressed();
    ASSERT_TRUE(road.EmuBusy());
    // The start was already accepted with the launcher in place, so the error can only come up
    // when the script ends and the launch is tried.
    QFile::remove(folder.LauncherPath());

    folder.Write("go", "");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !road.EmuBusy(); }, 10'000));
    ASSERT_EQ(host.told.size(), 1);
    EXPECT_TRUE(host.told[0].startsWith("The FS-UAE program is missing in ")) << qPrintable(host.told[0]);
    EXPECT_EQ(host.LastStatus(), host.told[0]);
    EXPECT_TRUE(host.plays.isEmpty());
    EXPECT_FALSE(road.LastRunOK());
}

} // namespace running_plays_test
