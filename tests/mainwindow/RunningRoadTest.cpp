/*
 * Checks a game's whole way through RunGames: choosing it, writing its launch file, running
 * scripts, starting FS-UAE, watching it and stopping it. Fake programs take FS-UAE's place and run
 * as real processes, so the tests wait in the event loop for road's timers to notice a start or an
 * end. What the person would see is read from the fake host, and what FS-UAE would get from the
 * file in the launch folder. A test that keeps the core alive has to end it before the fixture
 * waits for road to become idle.
 */
#include "core/Prefs.h"
#include "fsuae/Census.h"
#include "fsuae/Folders.h"
#include "fsuae/HookScripts.h"
#include "mainwindow/running/RunGames.h"
#include "support/CatalogueFixture.h"
#include "support/FsuaeFolder.h"
#include "support/Printers.h"
#include "support/StandIn.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>

#include "RunningFakeHost.h"

#include <gtest/gtest.h>

namespace running_road_test {

// True when the text begins with the prefix; every text begins with an empty one.
bool Begins(const QString& text, const char* prefix)
{
    return !*prefix || text.startsWith(QLatin1String(prefix));
}

// Tests the condition before the clock, so one that already holds returns at once. The time
// between is spent in qWait, which runs the event loop; with a plain sleep road's timers would not
// fire and the state waited for would never come.
bool RoadWaitFor(const std::function<bool()>& condition, int ms = 20'000)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(10);
    }
    return true;
}

// A hook script that writes its event and its four arguments as one line of the log.
QByteArray LoggingScript(const QString& event, const QString& log)
{
    // The shell's printf writes five fields with '|' between them, and >> appends, so scripts that
    // run one after another add to the same log. The double quotes around $1 to $4 keep a name
    // with spaces in one field.
    return "printf '%s|%s|%s|%s|%s\\n' '" + event.toUtf8() + "' \"$1\" \"$2\" \"$3\" \"$4\" >> '"
        + QFile::encodeName(log) + "'\n";
}

class RunningRoad : public testing::Test {
protected:
    // Shortens the shared waiting times so that a start, its watch and its end fit into a test.
    // graceUs is in microseconds, 2 s here, while the others are in milliseconds. The window is
    // shown because a Qt widget's isVisible() stays false while its window is hidden.
    RunningRoad()
    {
        RunGames::times.firstWatchMs = 50;
        RunGames::times.firstWatchHookMs = 50;
        RunGames::times.watchFastMs = 50;
        RunGames::times.watchSlowMs = 50;
        RunGames::times.retryMs = 20;
        RunGames::times.hookPollMs = 20;
        RunGames::times.graceUs = 2'000'000;
        RunGames::times.afterGameMs = 20;
        RunGames::times.uploadMs = 20;
        RunGames::times.stopWatchMs = 20;
        folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
        host.window.show();
    }
    ~RunningRoad() override
    {
        // road must be idle before the members go, or scripts and watches would still use the
        // folder. The times are static, so they are put back for the tests that follow.
        RunRoadOut();
        RunGames::times = RunGames::Times{};
        FSUAE::UseProcessTableForTest(nullptr);
    }

    // Lets every pending watch and script end before the folder goes.
    void RunRoadOut()
    {
        RoadWaitFor([&] { return !road.EmuBusy() && !road.HooksBusy(); }, 30'000);
    }

    // An own configuration in FS-UAE's `Configurations` folder, chosen as the current game.
    void ChooseOwn(const QString& name, const QByteArray& text = "amiga_model = A500\n")
    {
        folder.WriteFsuae("Configurations/" + name + ".fs-uae", text);
        // The list of own games comes from a scan, so the file has to be written before it. If no
        // record bears the name, host.game keeps its former value.
        road.ScanLocalGames();
        for (const CatGamePtr& game : road.LocalGames()) {
            if (game->Name == name)
                host.game = game;
        }
    }

    QString Log() const { return folder.File("hooks.log"); }
    QStringList LogLines() const
    {
        QStringList lines = QString::fromUtf8(folder.Read("hooks.log")).split('\n');
        // The newline after the last entry leaves an empty piece behind the split, which would
        // count as a line.
        lines.removeAll(QString());
        return lines;
    }

    FsuaeFolder folder;
    RunningFakeHost host;
    // Declared last, so that it is destroyed first, while the host it was given and the folder
    // still exist.
    RunGames road{host};
};

TEST_F(RunningRoad, StartsAGameAndFollowsItToItsEnd)
{
    folder.SetCoreLifetime(-1);
    // Quotes, a semicolon and two kinds of shell substitution: if the name were put into a command
    // line as text, the touch commands would run and leave files behind.
    const QString name = "Evil \"name\" $(touch pwned); `touch pwned2`";
    // Two scripts carry a number in front and two do not; both spellings have to be found for
    // their event.
    const std::pair<const char*, const char*> scripts[] = {{"1-game-start", "game-start"},
        {"game-started", "game-started"}, {"3-game-closed", "game-closed"}, {"game-stopped", "game-stopped"}};
    for (const auto& [file, event] : scripts)
        folder.Write(QString("Scripts/") + file + ".sh", LoggingScript(event, Log()));
    ChooseOwn(name);
    ASSERT_TRUE(host.game);
    // Set up before the start, as a spy records only the signals sent after it was made.
    QSignalSpy busy(&road, &RunGames::busyChanged);
    EXPECT_TRUE(road.SocialGame().isEmpty());

    road.StartPressed();

    ASSERT_TRUE(road.LastRunOK()) << qPrintable(host.told.join('\n'));
    EXPECT_TRUE(road.EmuBusy());
    EXPECT_EQ(road.SocialGame(), name) << "what friends see while it runs";
    EXPECT_FALSE(host.start->isEnabled());
    EXPECT_TRUE(host.stop->isVisible());
    // The Stop button takes exactly the place of the Start button, which is disabled meanwhile.
    EXPECT_EQ(host.stop->geometry(), host.start->geometry());
    EXPECT_EQ(host.LastStatus(), "Starting " + name + " in FS-UAE...");
    EXPECT_TRUE(host.plays.isEmpty()) << "own configurations are never counted";

    // In the file's name the spaces become underscores and the quotes stay. In the screenshot
    // prefix below it is the other way round: the quotes become underscores and the spaces stay.
    const QString file = folder.LaunchFolder() + "/Evil_\"name\"_$(touch_pwned);_`touch_pwned2`.fs-uae";
    ASSERT_TRUE(QFileInfo::exists(file));
    const QString written = QString::fromUtf8(folder.Read("UserData/Launch/" + QFileInfo(file).fileName()));
    // The configuration ended its line with a bare line feed; the written file uses carriage
    // return and line feed.
    EXPECT_TRUE(written.startsWith("amiga_model = A500\r\n"));
    EXPECT_TRUE(written.contains("joystick_port_1 = Pad\r\n"));
    EXPECT_TRUE(written.contains("screenshots_output_prefix=Evil _name_ $(touch pwned); `touch pwned2`\r\n"));

    // The core must have been seen first, so that what follows is the end of a running game and
    // not a start that never came up.
    ASSERT_TRUE(RoadWaitFor([&] { return road.CoreSeen(); })) << "the watch never saw the fake FS-UAE";
    // The game ends: the core goes, and the launcher after it.
    EXPECT_EQ(FSUAE::SystemProcesses({folder.PlatformFolder("FS-UAE")}, false, true).count, 1);
    ASSERT_TRUE(RoadWaitFor([&] { return !road.EmuBusy(); })) << "the watch missed the end";
    EXPECT_TRUE(host.start->isEnabled());
    EXPECT_FALSE(host.stop->isVisible());
    // One change to busy and one back: a repeated signal for an unchanged state would make this
    // larger.
    ASSERT_EQ(busy.size(), 2);
    EXPECT_EQ(busy[0][0].toBool(), true);
    EXPECT_EQ(busy[1][0].toBool(), false);

    // EmuBusy turns false before the closing scripts have ended, so the log may still lack lines
    // at this point.
    RunRoadOut();
    ASSERT_TRUE(RoadWaitFor([&] { return LogLines().size() >= 4; }));
    const QString program = QDir::toNativeSeparators(folder.Path());
    // The script's four arguments: the launch file, the game's name, the kind of start and the
    // program folder.
    const QString args = "|" + QDir::toNativeSeparators(file) + "|" + name + "|offline|" + program;
    QStringList lines = LogLines();
    ASSERT_EQ(lines.size(), 4) << qPrintable(lines.join('\n'));
    EXPECT_EQ(lines[0], "game-start" + args);
    EXPECT_EQ(lines[1], "game-started" + args);
    // The core's end and the launcher's come in one tick: both scripts run side by side.
    QStringList ends = lines.mid(2);
    ends.sort();
    EXPECT_EQ(ends, (QStringList{"game-closed" + args, "game-stopped" + args}));
    // A touch would leave its file in the directory current at that moment, so both the test
    // folder and this process's own directory are checked.
    EXPECT_FALSE(
        QFileInfo::exists(folder.File("pwned")) || QFileInfo::exists(QDir::current().filePath("pwned")));
    EXPECT_FALSE(
        QFileInfo::exists(folder.File("pwned2")) || QFileInfo::exists(QDir::current().filePath("pwned2")));
}

TEST_F(RunningRoad, TheStopButtonEndsARunningGame)
{
    folder.SetCoreLifetime(-1);
    ChooseOwn("Zorbo Quest");
    road.StartPressed();
    ASSERT_TRUE(road.EmuBusy());
    // EmuBusy is already true while the core is still coming up; the stop is tried once there is a
    // process to end.
    ASSERT_TRUE(RoadWaitFor([&] { return FSUAE::EmulatorCoreRunning(); }));

    // A press that leaves the button before the release stops nothing.
    road.StopDown(host.stop);
    // StopExit between press and release cancels the press, so the release below must not even
    // bring up the question.
    road.StopExit(host.stop);
    road.StopUp(host.stop, 5, 5);
    EXPECT_TRUE(host.asked.isEmpty());

    // The question is now asked but answered with no, which has to leave the core alive for the
    // second try.
    host.answer = false;
    road.StopDown(host.stop);
    road.StopUp(host.stop, 1, 1);
    ASSERT_EQ(host.asked.size(), 1);
    EXPECT_TRUE(host.asked[0].startsWith("Stop FS-UAE?|"));
    EXPECT_TRUE(FSUAE::EmulatorCoreRunning()) << "cancelled: nothing ends";

    host.answer = true;
    road.StopDown(host.stop);
    road.StopUp(host.stop, 1, 1);
    EXPECT_EQ(host.LastStatus(), "FS-UAE was stopped.");
    // The end is a signal: the system takes the processes away a moment later.
    EXPECT_TRUE(RoadWaitFor([] { return !FSUAE::EmulatorRunning(); }));
    ASSERT_TRUE(RoadWaitFor([&] { return !road.EmuBusy(); }));
    EXPECT_FALSE(host.stop->isVisible());

    // With nothing left to end, the same call reports that instead of claiming a stop.
    road.StopPrograms(false);
    EXPECT_EQ(host.LastStatus(), "FS-UAE is not running.");
}

// A process list where FS-UAE's core runs and refuses to end.
class StubbornTable : public FSUAE::ProcessTable {
public:
    explicit StubbornTable(const QString& core)
        : core(core)
    {
    }
    bool List(QList<Platform::ProcessEntry>& processes) override
    {
        // The entry carries the core's path but stands for no real process. List fills it in even
        // when it then returns false, so the caller has to heed the result and not just the list.
        processes = {{{999'999, 1}, core, {core}}};
        return readable;
    }
    // Refusing here lets a test reach the case where a process is found but stays.
    bool End(const Platform::ProcessHandle&) override { return false; }

    QString core;
    // Tests switch this during a run to make the list unreadable and readable again.
    bool readable = true;
};

TEST_F(RunningRoad, AProcessThatCannotBeEndedIsNotReportedStopped)
{
    StubbornTable table(folder.CorePath());
    // The tested code uses this table by its address from now on; the fixture's destructor
    // switches back to the system's list.
    FSUAE::UseProcessTableForTest(&table);
    road.StopPrograms(false);
    EXPECT_EQ(host.LastStatus(), "FS-UAE could not be stopped.");
    // A failed listing must not pass for an empty one: both kinds of stop say they could not
    // check, instead of saying that nothing runs.
    table.readable = false;
    road.StopPrograms(false);
    EXPECT_EQ(host.LastStatus(), "Could not check whether FS-UAE is running.");
    road.StopPrograms(true);
    EXPECT_EQ(host.LastStatus(), "Could not check for a game server on this PC.");
    table.readable = true;
    // The core is still in the list, but it is no game server, so the search for one comes back
    // empty.
    road.StopPrograms(true);
    EXPECT_EQ(host.LastStatus(), "No game server is running on this PC.");
}

// Without the FS-UAE folder's programs, a stop with nothing of ours running asks nothing and says why.
TEST_F(RunningRoad, AStopWithoutTheFoldersProgramsSaysWhyWithoutAsking)
{
    // installed decides whether a system folder with fs-uae can be found, and server is handed to
    // StopPrograms, where true asks for the game server instead of FS-UAE.
    struct Case {
        const char* what;
        bool installed;
        bool server;
        const char* status;
    };
    const Case cases[] = {
        {"the distribution's fs-uae, nothing running", true, false, "FS-UAE is not running."},
        {"the distribution's fs-uae, no game server", true, true, "No game server is running on this PC."},
        {"no FS-UAE at all", false, false,
            "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab."},
        {"no FS-UAE at all, the server", false, true,
            "FS-UAE was not found: install fs-uae, or choose its folder on the Options tab."},
    };
    folder.UseDistributionSetUp();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Changed anew for each case; the empty list means that no fs-uae can be found on the
        // system either.
        folder.UseSystemFolders(c.installed ? QStringList{folder.SystemBin()} : QStringList{});
        road.StopPrograms(c.server);
        EXPECT_EQ(host.LastStatus(), c.status);
        EXPECT_TRUE(host.asked.isEmpty());
    }
}

TEST_F(RunningRoad, AnUnreadableProcessListKeepsALiveGameRunning)
{
    // 300'000 microseconds are 0.3 s, so the wait of 600 ms below lasts twice the grace.
    RunGames::times.graceUs = 300'000;
    folder.SetCoreLifetime(-1);
    ChooseOwn("Zorbo Quest");
    road.StartPressed();
    ASSERT_TRUE(RoadWaitFor([&] { return FSUAE::EmulatorCoreRunning(); }));
    StubbornTable table(folder.CorePath());
    table.readable = false;
    // From here the process list says nothing about the game. Ending the watch now would free the
    // Start button while FS-UAE still runs.
    FSUAE::UseProcessTableForTest(&table);
    QTest::qWait(600); // past the grace: only the launched program's life tells
    EXPECT_TRUE(road.EmuBusy());
    // The real list has to be back before the core is ended, because the stubborn table ends
    // nothing.
    FSUAE::UseProcessTableForTest(nullptr);
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
    EXPECT_TRUE(RoadWaitFor([&] { return !road.EmuBusy(); }));
}

TEST_F(RunningRoad, UsesTheSystemsFsuaeWhenTheFolderHasNoLauncher)
{
    folder.SetCoreLifetime(-1);
    const QString bin = folder.File("bin");
    QDir().mkpath(bin);
    // The fake core doubles as the system's fs-uae. With the folder's launcher removed, the
    // program in bin is the one left to start.
    ASSERT_TRUE(QFile::copy(folder.CorePath(), bin + "/fs-uae"));
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    folder.UseSystemFolders({bin});
    ChooseOwn("Zorbo Quest");

    road.StartPressed();
    EXPECT_TRUE(road.LastRunOK()) << qPrintable(host.told.join('\n'));
    EXPECT_TRUE(RoadWaitFor([&] { return road.CoreSeen(); }));
    // Looks in bin alone, so the count of 1 proves which program was started, and ends it as well.
    EXPECT_EQ(FSUAE::SystemProcesses({bin + "/fs-uae"}, false, true).count, 1);
    EXPECT_TRUE(RoadWaitFor([&] { return !road.EmuBusy(); }));
}

TEST_F(RunningRoad, TheSystemsFsuaeFailingEndsTheStartAndShowsTheEndOfItsErrorOutput)
{
    // Back to the default grace, in place of the fixture's 2 s. A start that gives up within the
    // 15 s below then did so because the program ended, not because the grace ran out.
    RunGames::times.graceUs = RunGames::Times{}.graceUs;
    const QString bin = folder.File("bin");
    QDir().mkpath(bin);
    ASSERT_TRUE(QFile::copy(folder.CorePath(), bin + "/fs-uae"));
    ASSERT_TRUE(QFile::remove(folder.LauncherPath()));
    folder.UseSystemFolders({bin});
    QByteArray errors;
    // 400 lines of 54 to 56 bytes make about 22 KB of error output, far more than the message
    // should show.
    for (int i = 1; i <= 400; ++i)
        errors += "complaint " + QByteArray::number(i) + ": " + QByteArray(40, 'x') + "\n";
    folder.SetCoreEnd(3, errors);
    ChooseOwn("Zorbo Quest");

    road.StartPressed();
    // The launch itself worked, so the start counts as good; the error shows up later, when the
    // program has ended.
    ASSERT_TRUE(road.LastRunOK()) << qPrintable(host.told.join('\n'));
    // Well below the 25 s grace it tells apart, and long enough for a busy machine to start the core.
    ASSERT_TRUE(RoadWaitFor([&] { return !road.EmuBusy(); }, 15'000)) << "the start grace held the game";
    QStringList last;
    // 393 to 400 are the last eight lines, and the message has to hold just these. The status line
    // keeps to the first sentence.
    for (int i = 393; i <= 400; ++i)
        last.append(QStringLiteral("complaint %1: ").arg(i) + QString(40, 'x'));
    EXPECT_EQ(host.told, QStringList{"FS-UAE ended with an error (exit code 3).\n" + last.join('\n')});
    EXPECT_EQ(host.LastStatus(), "FS-UAE ended with an error (exit code 3).");
}

TEST_F(RunningRoad, RefusedStartsSayWhy)
{
    // prepare runs inside the loop, just before the start, so each case builds on what the earlier
    // ones left behind.
    struct Case {
        const char* what;
        std::function<void()> prepare;
        const char* told; // "" when nothing is told
        const char* status;
    };
    // The case without a program stands last because it removes the launcher, which would turn the
    // other refusals into this one. An empty file is refused although reading it worked, hence the
    // 200 in its message.
    const Case cases[] = {
        {"no game chosen", [&] { host.game.reset(); }, "Pick a game first.", ""},
        {"the own file is gone",
            [&] {
                ChooseOwn("Gone");
                // The record from the scan stays chosen while its file is gone, so the failure
                // comes from reading the text.
                QFile::remove(host.game->LocalPath);
            },
            "", "Could not download the game's configuration (404)."},
        {"an empty own file", [&] { ChooseOwn("Empty", ""); }, "",
            "Could not download the game's configuration (200)."},
        {"a configuration server nobody answers on",
            [&] {
                host.cat = CatalogueFixture()
                               .Setting("configs_base_url", QStringLiteral("http://127.0.0.1:9/configs"))
                               .Title(1, "Zorbo Quest")
                               .Config(CatalogueFixture::ConfigOf(1, 1, "Zorbo Quest"))
                               .Load(folder.Path());
                host.game = host.cat->Games.value(0);
            },
            "", "Could not download the game's configuration (no answer from the server)."},
        {"no FS-UAE program",
            [&] {
                ChooseOwn("Zorbo Quest");
                QFile::remove(folder.LauncherPath());
            },
            "The FS-UAE program is missing in ", "The FS-UAE program is missing in "},
    };
    for (const Case& c : cases) {
        host.told.clear();
        host.statuses.clear();
        c.prepare();
        road.StartPressed();
        EXPECT_FALSE(road.EmuBusy()) << c.what;
        EXPECT_TRUE(Begins(host.told.join('\n'), c.told))
            << c.what << ": " << qPrintable(host.told.join('\n'));
        // An empty prefix matches every text, so whether anything was told has to be checked
        // separately.
        EXPECT_EQ(host.told.isEmpty(), !*c.told) << c.what;
        EXPECT_TRUE(Begins(host.LastStatus(), c.status)) << c.what << ": " << qPrintable(host.LastStatus());
    }
    EXPECT_FALSE(road.LastRunOK());
}

// A configuration file named "...fs-uae" has the base name "..", and "Save States/.." is the FS-UAE
// folder itself, whose empty files the clean-up before a start would take for deleted-file markers.
// The game starts under its own name instead.
TEST_F(RunningRoad, AConfigurationNamedDotDotNeverNamesTheSaveFolder)
{
    // Empty files in three places below the FS-UAE folder, one of them in Save States itself, to
    // show what a clean-up in the wrong folder would take.
    const QStringList files = {"Data/Settings.ini", "Kickstarts/kick.rom", "Save States/empty.dat"};
    for (const QString& file : files)
        folder.WriteFsuae(file, "");
    StandIn standIn{QStringLiteral(PELLOQUIN_STANDIN)};
    standIn.Put("configs/single-player/...fs-uae", "amiga_model = A500\n");
    CatalogueFixture::ConfigRow row = CatalogueFixture::ConfigOf(1, 1, "Zorbo Quest");
    // Only the file's name changes; the game is still called "Zorbo Quest", which gives the launch
    // file its name below.
    row.file = "...fs-uae";
    host.cat = CatalogueFixture()
                   .Setting("configs_base_url", standIn.Url("/configs"))
                   .Title(1, "Zorbo Quest")
                   .Config(row)
                   .Load(folder.Path());
    ASSERT_TRUE(host.cat && !host.cat->Games.isEmpty());
    host.game = host.cat->Games[0];

    road.StartPressed();
    ASSERT_TRUE(road.LastRunOK()) << qPrintable(host.told.join('\n'));
    EXPECT_EQ(QDir(folder.LaunchFolder()).entryList(QDir::Files), QStringList{"Zorbo_Quest.fs-uae"});
    EXPECT_EQ(host.syncCalls, QStringList{"download Zorbo Quest"});
    for (const QString& file : files)
        EXPECT_TRUE(QFileInfo::exists(folder.Fsuae(file))) << qPrintable(file);
}

TEST_F(RunningRoad, ASecondStartWhileBusyIsRefused)
{
    folder.SetCoreLifetime(-1);
    ChooseOwn("Zorbo Quest");
    road.StartPressed();
    ASSERT_TRUE(road.EmuBusy());
    // The first start has not ended, so this one must be turned away with a message and leave the
    // first alone.
    road.StartPressed();
    EXPECT_EQ(host.told, QStringList{"A game is still running in FS-UAE: close it first."});
    // Ending the core before it is up would find nothing, and the fake would then run on past the
    // test.
    ASSERT_TRUE(RoadWaitFor([&] { return FSUAE::EmulatorCoreRunning(); }));
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
}

TEST_F(RunningRoad, AStartWaitsForTheLastGamesScripts)
{
    // The core ends by itself after 300 ms, so the closing script starts without help from the
    // test.
    folder.SetCoreLifetime(300);
    // The game-stopped script is waited for; it holds the next start until it ends.
    folder.Write("Scripts/game-stopped.sh", "sleep 1\n" + LoggingScript("game-stopped", Log()));
    folder.Write("Scripts/game-start.sh", LoggingScript("game-start", Log()));
    ChooseOwn("Zorbo Quest");
    road.StartPressed();
    // The gap this test needs: FS-UAE has ended, but its last script still runs.
    ASSERT_TRUE(RoadWaitFor([&] { return !road.EmuBusy() && road.HooksBusy(); }));

    // The mode is set back right after the call. The waiting start must remember that it was a
    // host start, as the np_ file and the word "host" in the log show.
    host.mode = Page::Host;
    QStringList lines;
    road.RunGame("Second", "amiga_model = A1200\n", lines);
    host.mode = Page::Play;
    // A start that waits already counts as accepted and busy, though nothing has been launched
    // yet.
    EXPECT_TRUE(road.LastRunOK());
    EXPECT_TRUE(road.EmuBusy());
    EXPECT_EQ(host.LastStatus(), "Waiting for the last game's scripts to finish before starting FS-UAE...");
    ASSERT_TRUE(RoadWaitFor([&] { return QFileInfo::exists(folder.LaunchFolder() + "/np_Second.fs-uae"); }))
        << "the waiting start went on as a host start";
    RunRoadOut();
    const QStringList lines2 = LogLines();
    // At least three, because the second game can add a closing line of its own.
    ASSERT_GE(lines2.size(), 3);
    EXPECT_TRUE(lines2[0].startsWith("game-start|"));
    EXPECT_TRUE(lines2[1].startsWith("game-stopped|"));
    EXPECT_TRUE(lines2[2].startsWith("game-start|")) << "the second start came after the first game's script";
    EXPECT_TRUE(lines2[2].contains("|Second|host|"));
}

TEST_F(RunningRoad, AWaitedGameStartScriptHoldsTheLaunch)
{
    folder.SetCoreLifetime(-1);
    // The first setting lets scripts run, the second makes the launch wait for game-start.
    Prefs::Write("run_scripts", "1");
    Prefs::Write("script_wait_game_start", "1");
    const QString go = folder.File("go");
    folder.Write(
        "Scripts/game-start.sh", "while [ ! -e '" + QFile::encodeName(go) + "' ]; do sleep 0.02; done\n");
    ChooseOwn("Zorbo Quest");

    road.StartPressed();
    EXPECT_TRUE(road.LastRunOK());
    EXPECT_TRUE(road.EmuBusy());
    EXPECT_TRUE(road.HooksBusy());
    EXPECT_EQ(host.LastStatus(), "Waiting for Scripts/1-game-start before starting FS-UAE...");
    EXPECT_TRUE(QFileInfo::exists(folder.LaunchFolder() + "/Zorbo_Quest.fs-uae"))
        << "written before the script";
    // 100 ms give the script's 20 ms poll several turns, so a launch that did not wait would have
    // had time to happen.
    QTest::qWait(100);
    EXPECT_FALSE(FSUAE::EmulatorRunning()) << "FS-UAE waits for the script";

    // Creating the file ends the script's loop, and the held launch goes on.
    folder.Write("go", "");
    ASSERT_TRUE(RoadWaitFor([&] { return road.CoreSeen(); }));
    EXPECT_EQ(host.LastStatus(), "Zorbo Quest is running in FS-UAE.");
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
}

TEST_F(RunningRoad, TitlesAndSwapKeysGoIntoTheWrittenFile)
{
    folder.SetCoreLifetime(-1);
    Prefs::Write("title_mode", "game");
    Prefs::Write("sub_title_mode", "tag");
    Prefs::Write("screenshots_name", "lower");
    // The name holds a line feed. Copied unchanged into the settings it would start a new line
    // there, so the title gets a space and the screenshot prefix an underscore; the launch file's
    // own name keeps it.
    ChooseOwn("Two\nLines", "floppy_image_0 = A.adf\nfloppy_image_1 = B.adf\n");
    // The two disks have to exist before the start, which is otherwise held back for missing
    // files.
    folder.WriteFsuae("Floppies/A.adf", "a");
    folder.WriteFsuae("Floppies/B.adf", "b");
    road.StartPressed();
    ASSERT_TRUE(road.LastRunOK()) << qPrintable(host.LastStatus());
    const QString written = QString::fromUtf8(folder.Read("UserData/Launch/Two\nLines.fs-uae"));
    EXPECT_TRUE(
        written.contains("\r\nscreenshots_output_prefix=two_lines\r\ntitle=Two Lines\r\nsub_title=AB1\r\n"))
        << qPrintable(written);
    // The second image gets a key that puts it into drive 0, so the person can change disks while
    // playing.
    EXPECT_TRUE(written.contains("keyboard_key_ctrl_f2 = action_drive_0_insert_floppy_1\r\n"));
    EXPECT_FALSE(written.contains("title=Two\r\n")) << "a name never adds a line";
    ASSERT_TRUE(RoadWaitFor([&] { return FSUAE::EmulatorCoreRunning(); }));
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
}

// A path longer than FS-UAE keeps would end it: no start is made, and the person reads which file's path
// is too long and by how much, alone and online alike.
TEST_F(RunningRoad, APathFsuaeCannotTakeStartsNothingAndSaysWhichAndByHowMuch)
{
    // As FS-UAE finds it in the Floppies folder: 257 bytes.
    const QString floppies = folder.Fsuae("Floppies");
    // The 1 is the slash after the Floppies folder and the 9 is "/Disk.adf". With a folder path of
    // 60 characters, 187 letters follow, and 60 + 1 + 187 + 9 makes 257, which is 2 over the limit
    // of 255.
    const QString relative = QString(257 - floppies.size() - 1 - 9, 'a') + "/Disk.adf";
    folder.WriteFsuae("Floppies/" + relative, "a");
    const QString told
        = "The path of floppy drive DF0 is 2 bytes too long for FS-UAE, which takes at most 255: " + floppies
        + "/" + relative + ".";
    ChooseOwn("Zorbo Quest", ("amiga_model = A500\nfloppy_drive_0 = " + relative).toUtf8());
    road.StartPressed();
    EXPECT_FALSE(road.LastRunOK());
    EXPECT_FALSE(road.EmuBusy());
    EXPECT_EQ(host.told, QStringList{told});
    EXPECT_EQ(host.LastStatus(), told);

    host.told.clear();
    // The second round is an online start and gives the full path instead of the relative one. The
    // message has to be the same, as the length is measured on the path that FS-UAE would open.
    host.mode = Page::Join;
    QStringList lines;
    road.RunGame("Zorbo Quest", "amiga_model = A500\nfloppy_drive_0 = " + floppies + "/" + relative, lines);
    EXPECT_FALSE(road.LastRunOK());
    EXPECT_FALSE(road.EmuBusy());
    EXPECT_EQ(host.told, QStringList{told});
}

// A game's settings file too large to be one is left out of the start, and the status line says so;
// the game's other settings files still go in.
TEST_F(RunningRoad, ASettingsFileTooLargeToReadIsNamedWhenTheGameStarts)
{
    folder.SetCoreLifetime(-1);
    ChooseOwn("Zorbo Quest");
    // 1024 * 1024 filler bytes plus the 12 of the first line put the file 12 bytes over 1 MB. The
    // setting stands at the very start, so a file read in part would show up in the written one.
    folder.Write("Game-Settings/Zorbo Quest.ini", "zoom = full\n" + QByteArray(1024 * 1024, '#'));
    folder.Write("Game-Settings/Zorbo Quest.local", "floppy_drive_speed = 0\n");
    road.StartPressed();
    ASSERT_TRUE(road.LastRunOK()) << qPrintable(host.LastStatus());
    // The start goes on without the file, so the note about it is added to the usual status line
    // instead of taking its place.
    EXPECT_EQ(host.LastStatus(),
        "Starting Zorbo Quest in FS-UAE... Zorbo Quest.ini was not read: it is larger than 1 MB.");
    const QString written = QString::fromUtf8(folder.Read("UserData/Launch/Zorbo_Quest.fs-uae"));
    EXPECT_TRUE(written.contains("floppy_drive_speed = 0\r\n")) << qPrintable(written);
    EXPECT_FALSE(written.contains("zoom = full"));
    ASSERT_TRUE(RoadWaitFor([&] { return FSUAE::EmulatorCoreRunning(); }));
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
}

TEST_F(RunningRoad, AKeyOfTheChosenKeyboardVersionTakesAShortcutsPlace)
{
    folder.SetCoreLifetime(-1);
    // Under the controller "Pad" this sets up a keyboard version called "Keys", where the
    // backquote key is the fire button. host.controller names both, with a middle dot between
    // them.
    Prefs::Write("pad_keys", R"({"Pad":{"Keys":{"backquote":"fire_button"}}})");
    host.controller = "Pad \u00B7 Keys";
    ChooseOwn("Keys");
    road.StartPressed();
    ASSERT_TRUE(road.LastRunOK()) << qPrintable(host.LastStatus());
    const QString written = QString::fromUtf8(folder.Read("UserData/Launch/Keys.fs-uae"));
    // The space after the name keeps longer key names out of the count. Two lines for one key
    // would contradict each other, so the shortcut's line is left out and the status line says so.
    EXPECT_EQ(written.count("keyboard_key_backquote "), 1) << qPrintable(written);
    EXPECT_TRUE(written.contains("keyboard_key_backquote = action_joy_1_fire_button\r\n"));
    EXPECT_EQ(host.LastStatus(),
        "Starting Keys in FS-UAE... The controller's keyboard keys take the place of the shortcuts Amiga Tab "
        "key "
        "(backquote).");
    ASSERT_TRUE(RoadWaitFor([&] { return FSUAE::EmulatorCoreRunning(); }));
    FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
}

TEST_F(RunningRoad, ScriptsHearTheKindOfStart)
{
    // With a launcher that cannot run, every launch fails at once, after the game-start script was queued.
    QFile::setPermissions(folder.LauncherPath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    folder.Write("Scripts/game-start.sh", LoggingScript("game-start", Log()));
    struct Case {
        Page page;
        const char* slot;
        const char* word;
        const char* file;
    };
    // A host start and a join start write a file with np_ in front, an offline start one without.
    // In slot "s" a join becomes a spectator, and a start from the Options page is reported as a
    // join.
    const Case cases[] = {
        {Page::Play, "1", "offline", "Game.fs-uae"},
        {Page::Host, "1", "host", "np_Game.fs-uae"},
        {Page::Join, "2", "join", "np_Game.fs-uae"},
        {Page::Join, "s", "spectator", "np_Game.fs-uae"},
        {Page::Options, "1", "join", "np_Game.fs-uae"},
    };
    // Each start adds one game-start line, so this is both the number to wait for and, less one,
    // the index of the newest line.
    int expected = 0;
    for (const Case& c : cases) {
        host.mode = c.page;
        host.slot = c.slot;
        QStringList lines;
        road.RunGame("Game", "amiga_model = A500\n", lines);
        EXPECT_FALSE(road.LastRunOK());
        ++expected;
        // The script runs as a process of its own and may write its line after RunGame has
        // returned.
        ASSERT_TRUE(RoadWaitFor([&] { return LogLines().size() >= expected; })) << c.word;
        const QStringList fields = LogLines().value(expected - 1).split('|');
        // The event and the script's four arguments; the kind of start is field 3 and the launch
        // file field 1.
        ASSERT_EQ(fields.size(), 5);
        EXPECT_EQ(fields[3], c.word);
        EXPECT_EQ(QFileInfo(fields[1]).fileName(), c.file) << c.word;
    }
    // The five launches failed, and each failure was told once.
    EXPECT_EQ(host.told.size(), 5);
}

TEST_F(RunningRoad, TheLocalPlayersSetupGivesEveryPortAndClosesOnceFsuaeRuns)
{
    ChooseOwn(QStringLiteral("Two"));
    ASSERT_TRUE(host.game);
    // The pads are crossed on purpose, Pad 2 in port 0 and Pad 1 in port 1, so lines taken from
    // anywhere else would be noticed.
    host.setupLines
        = QStringList{QStringLiteral("joystick_port_0 = Pad 2"), QStringLiteral("joystick_port_1 = Pad 1"),
            QStringLiteral("joystick_port_2 = none"), QStringLiteral("joystick_port_3 = none")};
    road.StartPressed();
    ASSERT_TRUE(road.LastRunOK()) << qPrintable(host.told.join('\n'));
    const QString written = QString::fromUtf8(folder.Read("UserData/Launch/Two.fs-uae"));
    EXPECT_TRUE(written.contains("joystick_port_0 = Pad 2\r\n"));
    EXPECT_TRUE(written.contains("joystick_port_1 = Pad 1\r\n"));
    EXPECT_TRUE(written.contains("joystick_port_3 = none\r\n"));
    EXPECT_FALSE(written.contains("joystick_port_1 = Pad\r\n")) << "the one chosen controller gives way";
    // A start that works closes the players' setup exactly once; the refused start in the next
    // test leaves it open.
    EXPECT_EQ(host.setupsClosed, 1);
}

TEST_F(RunningRoad, ASetupWithEverySlotEmptyStartsNothing)
{
    ChooseOwn(QStringLiteral("Two"));
    host.setupLines = QStringList{};
    // Tells road that the setup is in use but has no player in it, which has to stop the start
    // before the launch file is written.
    host.setupNobody = true;
    road.StartPressed();
    EXPECT_EQ(host.told, QStringList{QStringLiteral("Choose a controller for at least one player first.")});
    EXPECT_FALSE(road.EmuBusy());
    EXPECT_FALSE(QFileInfo::exists(folder.LaunchFolder() + "/Two.fs-uae"));
    EXPECT_EQ(host.setupsClosed, 0);
}

} // namespace running_road_test
