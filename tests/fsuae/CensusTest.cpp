/*
 * Matches running programs to places on disk, counts them and, on request, asks them to end. Most
 * tests work on a process list held in memory, which the fixture installs for as long as it lives:
 * a test fills the list, calls the census, then reads back the returned counts and the ids that
 * were asked to end. The last two tests use the system's own list and start real processes, so
 * they poll against a deadline until what they started shows up.
 */
#include "fsuae/Census.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "support/AnotherUsers.h"
#include "support/FsuaeFolder.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace census_test {

// A process list made by the test; the ids it was asked to end are recorded, and those in
// `unkillable` refuse.
class FakeTable : public FSUAE::ProcessTable {
public:
    bool List(QList<Platform::ProcessEntry>& processes) override
    {
        // The entries are handed over even when `readable` is false; the return value alone tells
        // the caller whether to believe them.
        processes = entries;
        return readable;
    }
    bool End(const Platform::ProcessHandle& process) override
    {
        // Recorded before the refusal is decided, so `ended` lists the attempts and not the
        // successes: an id in `unkillable` appears here too.
        ended.append(process.id);
        return !unkillable.contains(process.id);
    }

    void Add(qint64 id, const QString& image, const QStringList& arguments)
    {
        // Every entry gets the same second handle value, 1, so the ids alone tell the entries
        // apart.
        entries.append({{id, 1}, image, arguments});
    }

    QList<Platform::ProcessEntry> entries;
    QList<qint64> ended;
    QList<qint64> unkillable;
    bool readable = true;
};

class Census : public testing::Test {
protected:
    // Members are built before this body and destroyed after the destructor's, so the pointer is
    // valid for as long as it is installed.
    Census() { FSUAE::UseProcessTableForTest(&table); }
    // The tests of CensusOfThisComputer run in the same program and need the system's list, so the
    // fake one must not stay installed.
    ~Census() override { FSUAE::UseProcessTableForTest(nullptr); }

    QString System() const { return folder.Fsuae("System"); }

    FsuaeFolder folder;
    FakeTable table;
};

TEST_F(Census, CountsWhatLiesInThePlace)
{
    const QString system = System();
    const QString core = system + "/FS-UAE/Linux/x86-64/fs-uae";
    const QString launcher = system + "/FS-UAE-Launcher/Linux/x86-64/fs-uae-launcher";
    // One process against one place. An empty `image` leaves only the arguments to go by. `server`
    // asks for netplay servers instead of the rest, not besides it: with it set, the core counts
    // 0.
    struct Case {
        const char* what;
        QString image;
        QStringList arguments;
        QString place;
        bool server;
        int count;
    };
    // A place matches whole path parts, not text: "System-Old/fs-uae" begins with the letters of
    // "System" but lies outside it, and the file "/usr/games/fs-uae" does not take in
    // "/usr/games/fs-uae-launcher". "--SERVER" shows that the switch is known in capitals as well.
    const Case cases[] = {
        {"the core by its program file", core, {core, "game.fs-uae"}, system + "/FS-UAE", false, 1},
        {"the place given with a closing slash", core, {core}, system + "/FS-UAE/", false, 1},
        {"the launcher is not in the core's folder", launcher, {launcher}, system + "/FS-UAE", false, 0},
        {"the launcher is in System", launcher, {launcher}, system, false, 1},
        {"a folder whose name begins like the place's", system + "-Old/fs-uae", {}, system, false, 0},
        {"the device helper never counts", system + "/FS-UAE/Linux/x86-64/fs-uae-device-helper", {}, system,
            false, 0},
        {"a script run by an interpreter, by its second argument", "/usr/bin/python3",
            {"python3", launcher, "game.fs-uae"}, system, false, 1},
        {"an interpreter started by the script's own name", "/usr/bin/python3", {launcher}, system, false, 1},
        {"an interpreter running a script elsewhere", "/usr/bin/python3", {"python3", "/opt/other.py"},
            system, false, 0},
        {"the netplay server is not FS-UAE", launcher, {launcher, "--server", "--port=25101"}, system, false,
            0},
        {"the netplay server, asked for", launcher, {launcher, "--SERVER"}, system, true, 1},
        {"FS-UAE is not a server", core, {core}, system, true, 0},
        {"a relative program name tells nothing", QString(), {"System/FS-UAE/fs-uae"}, system, false, 0},
        {"an exact program file", "/usr/games/fs-uae", {"fs-uae"}, "/usr/games/fs-uae", false, 1},
        {"another file of that folder", "/usr/games/fs-uae-launcher", {}, "/usr/games/fs-uae", false, 0},
    };
    for (const Case& c : cases) {
        // One process per case keeps the count at 0 or 1. `ended` is not cleared, so the check
        // after the loop covers all the cases.
        table.entries.clear();
        table.Add(4242, c.image, c.arguments);
        const FSUAE::CensusCount count = FSUAE::SystemProcesses({c.place}, c.server, false);
        EXPECT_TRUE(count.readable) << c.what;
        EXPECT_EQ(count.count, c.count) << c.what;
    }
    EXPECT_TRUE(table.ended.isEmpty()) << "counting ends nothing";
}

TEST_F(Census, EndsEveryMatchAndCountsTheRefusals)
{
    const QString core = System() + "/FS-UAE/Linux/x86-64/fs-uae";
    table.Add(10, core, {core});
    table.Add(11, core, {core});
    table.Add(12, System() + "/FS-UAE-Launcher/Linux/x86-64/fs-uae-launcher", {"x", "--server"});
    table.Add(13, "/usr/bin/bash", {"bash"});
    table.unkillable = {11};

    // Of the four, 12 is a server and 13 lies outside System, which leaves 10 and 11. A refusal is
    // not taken off the count: 11 refuses, and the result is still 2 counted with 1 not ended.
    const FSUAE::CensusCount count = FSUAE::SystemProcesses({System()}, false, true);
    EXPECT_EQ(count.count, 2);
    EXPECT_EQ(count.notEnded, 1);
    // Comparing the whole list also shows that each match is asked once, in the order of the list,
    // and that a refusal does not stop the rest.
    EXPECT_EQ(table.ended, (QList<qint64>{10, 11}));
}

TEST_F(Census, AnUnreadableListIsNeverNothingRunning)
{
    table.readable = false;
    const FSUAE::CensusCount count = FSUAE::SystemProcesses({System()}, false, true);
    EXPECT_FALSE(count.readable);
    // The count is 0 here just as when nothing runs, so a caller has to look at `readable` before
    // it trusts the number.
    EXPECT_EQ(count.count, 0);
    EXPECT_TRUE(table.ended.isEmpty());
}

TEST_F(Census, EmulatorAndCoreTestsLookAtTheirFolders)
{
    const QString launcher = System() + "/FS-UAE-Launcher/Linux/x86-64/fs-uae-launcher";
    table.Add(20, launcher, {launcher, "game.fs-uae"});
    // The launcher lies under System but not under System/FS-UAE, so the wider question is
    // answered with yes and the narrower one with no.
    EXPECT_TRUE(FSUAE::EmulatorRunning());
    EXPECT_FALSE(FSUAE::EmulatorCoreRunning());

    const QString core = System() + "/FS-UAE/Linux/x86-64/fs-uae";
    table.Add(21, core, {core});
    EXPECT_TRUE(FSUAE::EmulatorCoreRunning());

    // Both processes are still in the table; only the folder goes. The setting is pointed at a
    // missing path as well, so that it does not lead to a folder either.
    Prefs::Write("fsuae_folder", folder.File("nowhere"));
    QDir(folder.Fsuae()).removeRecursively();
    EXPECT_FALSE(FSUAE::EmulatorRunning()) << "without an FS-UAE folder nothing of it runs";
}

// Any fs-uae of the system may be another program's: the census leaves it alone, and only a launch's own
// processes are told apart by it.
TEST_F(Census, TheSystemsFsuaeIsNeverCounted)
{
    QFile::remove(folder.LauncherPath());
    const QString bin = folder.File("bin");
    QDir().mkpath(bin);
    QFile program(bin + "/fs-uae");
    ASSERT_TRUE(program.open(QIODevice::WriteOnly));
    program.close();
    program.setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    folder.UseSystemFolders({bin});
    table.Add(30, bin + "/fs-uae", {"fs-uae", "game.fs-uae"});

    EXPECT_EQ(FSUAE::SystemEmulator(), bin + "/fs-uae");
    EXPECT_FALSE(FSUAE::EmulatorRunning());
    EXPECT_FALSE(FSUAE::EmulatorCoreRunning());
    EXPECT_EQ(FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true).count, 0);
    EXPECT_TRUE(table.ended.isEmpty());
    // The second place is the program file and not its folder, so other programs in `bin` would
    // not be taken for the launch's own.
    EXPECT_EQ(FSUAE::LaunchedCorePlaces(), (QStringList{System() + "/FS-UAE", bin + "/fs-uae"}));
}

// The system's own list: a compiled fake core started from the FS-UAE folder is found and ended.
TEST(CensusOfThisComputer, FindsAndEndsARealProcess)
{
    FsuaeFolder folder;
    folder.InstallFakePrograms(QStringLiteral(PELLOQUIN_FAKE_FSUAE));
    folder.SetCoreLifetime(-1);
    qint64 id = 0;
    // Started detached, the process is not tied to a QProcess object of the test; the census below
    // is what has to end it.
    ASSERT_TRUE(QProcess::startDetached(folder.CorePath(), {"game.fs-uae"}, QString(), &id));
    // Both waits share these ten seconds: what the start uses up is missing from the wait for the
    // end.
    QDeadlineTimer deadline(10000);
    while (!FSUAE::EmulatorCoreRunning() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(FSUAE::EmulatorCoreRunning());

    const FSUAE::CensusCount count = FSUAE::SystemProcesses(FSUAE::EmulatorPlaces(), false, true);
    EXPECT_EQ(count.count, 1);
    EXPECT_EQ(count.notEnded, 0);
    // Asking a process to end does not mean it has gone at once, so the list is polled until it no
    // longer shows it.
    while (FSUAE::EmulatorRunning() && !deadline.hasExpired())
        QThread::msleep(20);
    EXPECT_FALSE(FSUAE::EmulatorRunning());
}

// Another user's FS-UAE is none of this program's: it is neither counted nor ended. The stand-in is a
// process that names the core's program file as its own, counted as another user's.
TEST(CensusOfThisComputer, AnotherUsersFsuaeDoesNotCount)
{
    FsuaeFolder folder;
    QProcess other;
    other.setProgram("/bin/bash");
    // With -c, bash takes the next argument as $0, so `sleep` runs with the core's path as its
    // first argument. exec keeps the process id, which is why other.processId() still names the
    // right process afterwards.
    other.setArguments({"-c", "exec -a \"$0\" sleep 60", folder.CorePath()});
    other.setWorkingDirectory("/");
    other.start();
    ASSERT_TRUE(other.waitForStarted());
    QFile cmdline(QStringLiteral("/proc/%1/cmdline").arg(other.processId()));
    const QByteArray core = QFile::encodeName(folder.CorePath());
    QDeadlineTimer deadline(10000);
    // waitForStarted() may return while bash has not yet reached its exec, when the command line
    // still begins with /bin/bash. The file is reopened for every look so that it is read afresh
    // from the start.
    const auto showsCore = [&] {
        cmdline.close();
        return cmdline.open(QIODevice::ReadOnly) && cmdline.readAll().startsWith(core);
    };
    while (!showsCore() && !deadline.hasExpired())
        QThread::msleep(20);
    ASSERT_TRUE(showsCore()) << "the process never took the core's name";
    // The counter-check: without it, a count of 0 below could also mean that the process is not
    // recognised at all.
    ASSERT_TRUE(FSUAE::EmulatorCoreRunning()) << "as this user's, it counts";

    {
        // The mark lasts as long as this object. The braces end it before the last count, where
        // the same process is found and ended.
        const AnotherUsers others({}, {other.processId()});
        EXPECT_FALSE(FSUAE::EmulatorCoreRunning());
        EXPECT_EQ(FSUAE::SystemProcesses(FSUAE::CorePlaces(), false, true).count, 0);
        EXPECT_EQ(other.state(), QProcess::Running) << "another user's process is never ended";
    }
    EXPECT_EQ(FSUAE::SystemProcesses(FSUAE::CorePlaces(), false, true).count, 1);
    // Ten seconds are well short of the sleep's own sixty, so finishing in time means that it was
    // ended.
    EXPECT_TRUE(other.waitForFinished(10'000)) << "this user's is ended";
}

} // namespace census_test
