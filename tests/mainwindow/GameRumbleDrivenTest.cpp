/*
 * Runs a fake emulator whose core memory is fed from a one-byte file, and checks that rumble lines
 * in the configuration turn changes of that byte into vibration of the chosen pad. The running
 * games announce the launch and the end by signals, and the pad input starts and stops the rumble
 * on them. The test rewrites the byte, the watcher finds it in the core's memory, and a virtual
 * pad records what was sent to it. Watch times, the environment variable and the pad system are
 * shared by the whole process, so the fixture puts them back at the end.
 */
#include "core/Prefs.h"
#include "fsuae/Census.h"
#include "input/GameRumble.h"
#include "input/Pads.h"
#include "input/RumbleWatcher.h"
#include "input/VirtualPads.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/shell/WindowShell.h"
#include "support/FsuaeFolder.h"

#include <QComboBox>
#include <QSaveFile>
#include <QTest>

#include "PadFakeHost.h"
#include "RunningFakeHost.h"

#include <gtest/gtest.h>

#include <optional>

namespace game_rumble_driven_test {

// A game started through the running games with rumble lines in its configuration: the fake core's
// memory drives the chosen pad, and the core's end stops it.
class GameRumbleDriven : public testing::Test {
protected:
    GameRumbleDriven()
    {
        // The watch lists every process of the computer: at its own pace it leaves the CPU to the rumble's
        // search of the core's memory, which this case waits for.
        RunGames::times.firstWatchMs = 500;
        RunGames::times.watchFastMs = 500;
        RunGames::times.watchSlowMs = 500;
        RunGames::times.graceUs = 2'000'000;
        Rumble::Watcher::times = {20, 20, 100, 100, 2};
        folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        folder.SetCoreLifetime(-1);
        // The file is given its first value before the fake core learns its path. A matches
        // neither watch line, so nothing vibrates at the start.
        SetValue('A');
        qputenv("FAKE_FSUAE_CORE_MEMORY", QFile::encodeName(valueFile));
        ui.ControllerMenu = new QComboBox(&window);
        // PadInput is built on ui, so the controller menu has to exist by then.
        pad.emplace(ui, shell, padHost);
        QObject::connect(&road, &RunGames::gameLaunched, &*pad, &PadInput::StartRumble);
        // Both ends lead to the same stop, so whichever comes first ends the vibration.
        QObject::connect(&road, &RunGames::coreEnded, &*pad, &PadInput::StopRumble);
        QObject::connect(&road, &RunGames::gameEnded, &*pad, &PadInput::StopRumble);
        runHost.window.show();
    }
    // The game is stopped and waited for while the pad input still exists, since the end signals
    // go there. Then the pad input goes, then the virtual pads, and the pad system they stand on
    // is shut down last.
    ~GameRumbleDriven() override
    {
        FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !road.EmuBusy(); }, 20'000)) << "the stopped game ended";
        pad.reset();
        virtualPads.reset();
        Pads::Shutdown();
        qunsetenv("FAKE_FSUAE_CORE_MEMORY");
        RunGames::times = {};
        Rumble::Watcher::times = {};
    }
    void SetValue(char value) const
    {
        // QSaveFile writes beside the file and swaps it in on commit, so the fake core reads the
        // old byte or the new one and never an empty file.
        QSaveFile file(valueFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1, value));
        ASSERT_TRUE(file.commit());
    }

    FsuaeFolder folder;
    QString valueFile = folder.File("core-value");
    QWidget window;
    PageControls ui;
    WindowShell shell;
    PadFakeHost padHost;
    RunningFakeHost runHost;
    RunGames road{runHost};
    std::optional<PadInput> pad;
    std::optional<VirtualPads> virtualPads;
};

TEST_F(GameRumbleDriven, TheGamesMemoryVibratesTheChosenPadUntilTheGameEnds)
{
    ASSERT_TRUE(Pads::Start());
    virtualPads.emplace();
    VirtualPad& other = virtualPads->Attach("Other Pad");
    VirtualPad& chosen = virtualPads->Attach("Rumble Pad");
    // The chosen pad is the second one attached, so taking simply the first pad would fail the
    // test.
    Prefs::Write("controller", "Rumble Pad");
    pad->FillControllersFrom({"Other Pad", "Rumble Pad"});

    QStringList lines;
    road.RunGame("Rumble Test",
        "[fs-uae]\namiga_model = A500\n"
        "# rumble = find 1000 50454c4c4f5155494e2046414b4520414d494741 # the fake core's marker\n"
        "#rumble = watch 2000 b eq $42 vib 80 40 200\n"
        "#rumble = watch 2000 b eq $5a vib 100 100 60000\n",
        lines);
    ASSERT_TRUE(road.LastRunOK()) << qPrintable(runHost.told.join('\n'));
    ASSERT_TRUE(pad->GameRumbler().Running());

    int polls = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Five polls write B, the next five C, then B again. The change to B that the $42 line
            // waits for keeps coming back, however long the search of the memory takes.
            SetValue(char('B' + (polls++ / 5) % 2));
            return chosen.Buzzing();
        },
        20'000))
        << "the watcher never vibrated the pad";
    // The line's percentages are scaled to the pad's range: 80 gives 52428 and 40 gives 26214.
    EXPECT_EQ(chosen.sent.last().low, 80 * 65535 / 100);
    EXPECT_EQ(chosen.sent.last().high, 40 * 65535 / 100);
    EXPECT_TRUE(QTest::qWaitFor([&] { return chosen.Still(); }, 20'000)) << "the vibration did not end";
    EXPECT_TRUE(other.sent.isEmpty());

    // A long vibration stops with the game.
    SetValue('Z');
    ASSERT_TRUE(QTest::qWaitFor([&] { return chosen.Buzzing(); }, 20'000));
    EXPECT_EQ(chosen.sent.last().low, 65535);
    ASSERT_TRUE(QTest::qWaitFor([&] { return road.CoreSeen(); }, 20'000));
    // Ends the core from outside and checks that exactly one was found. The wait before it makes
    // sure the running games have seen the core, so that they can notice its end.
    EXPECT_EQ(FSUAE::SystemProcesses(FSUAE::CorePlaces(), false, true).count, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pad->GameRumbler().Running(); }, 20'000));
    EXPECT_TRUE(chosen.Still());
}

} // namespace game_rumble_driven_test
