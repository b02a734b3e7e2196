/*
 * Runs the rumble watcher on its own thread against fake memory, then a whole game rumble against
 * a launched process and a virtual pad. A script names an anchor to find and a value to watch. A
 * change of that value becomes a command, which a callback collects or which reaches the pad as a
 * vibration. Whatever a watcher's callbacks use must outlive the watcher, and data they share with
 * the test thread needs a lock or an atomic.
 */
#include "input/RumbleWatcher.h"
#include "input/FakeMemory.h"
#include "input/GameRumble.h"
#include "input/Pads.h"
#include "input/VirtualPads.h"

#include <QFile>
#include <QProcess>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <optional>
#include <stdexcept>

using namespace Rumble;

namespace {

constexpr quint64 kBase = 0x10000000;

class WatcherTest : public testing::Test {
protected:
    // The times are static, so they must be set before a watcher is made. A test that needs one
    // long wait overrides that field first, and TearDown keeps the change from reaching the next
    // test.
    void SetUp() override { Watcher::times = {5, 5, 20, 20, 1}; }
    void TearDown() override { Watcher::times = {}; }
};

// A fake memory shared with the watcher thread: the test changes its bytes under the lock.
class SharedMemory : public Memory {
public:
    std::mutex lock;
    FakeMemory memory;
    qint64 Read(quint64 address, char* into, qint64 size) override
    {
        std::lock_guard hold(lock);
        return memory.Read(address, into, size);
    }
    QList<Platform::MemoryRegion> Regions() override
    {
        std::lock_guard hold(lock);
        return memory.Regions();
    }
    bool Alive() override { return true; }
    // The position counts from the start of the first block, so with a block at kBase 0x200 means
    // address 0x10000200. The block must have been added before.
    void Set(qsizetype at, char value)
    {
        std::lock_guard hold(lock);
        memory.blocks[0].bytes[at] = value;
    }
};

// Hands the shared memory to the watcher without giving it away.
class Borrowed : public Memory {
public:
    // The watcher owns and deletes only this wrapper. The memory behind it is held by reference
    // and must outlive the watcher.
    explicit Borrowed(Memory& memory)
        : memory(memory)
    {
    }
    qint64 Read(quint64 address, char* into, qint64 size) override
    {
        return memory.Read(address, into, size);
    }
    QList<Platform::MemoryRegion> Regions() override { return memory.Regions(); }
    bool Alive() override { return memory.Alive(); }

private:
    Memory& memory;
};

struct Sunk {
    std::mutex lock;
    QList<Command> commands;
    qsizetype Count()
    {
        std::lock_guard hold(lock);
        return commands.size();
    }
};

TEST_F(WatcherTest, AChangedValueFiresItsCommandOnceTheAnchorIsFound)
{
    SharedMemory shared;
    QByteArray& bytes = shared.memory.Add(kBase, 512 * 1024);
    bytes.replace(0x100, 4, "MARK");
    // The script's offsets are hexadecimal: 100 is where MARK (4d 41 52 4b) was put, 200 the byte
    // changed below.
    const Script script
        = Parse({QStringLiteral("find 100 4d41524b"), QStringLiteral("watch 200 b dec vib 40 60 250")});
    Sunk sunk;
    {
        // The watcher ends with this inner scope, so the list can be read afterwards without the
        // lock.
        Watcher watcher(
            script, [&] { return std::make_unique<Borrowed>(shared); },
            [&](const Command& command) {
                std::lock_guard hold(sunk.lock);
                sunk.commands.append(command);
            });
        // The value falls and rises until the watcher has seen it fall.
        int polls = 0;
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                // Each value stays for five calls: calls 0 to 4 write 9, 5 to 9 write 2, then 9
                // again. Only the step from 9 to 2 fits "dec", and it repeats in case the anchor
                // was not found before the first fall.
                shared.Set(0x200, char((polls++ / 5) % 2 ? 2 : 9));
                return sunk.Count() > 0;
            },
            10'000));
    }
    // The watcher's end stops the motors.
    ASSERT_GE(sunk.commands.size(), 2);
    EXPECT_EQ(sunk.commands[0].kind, Command::Kind::Vibrate);
    EXPECT_EQ(sunk.commands[0].left, 40);
    EXPECT_EQ(sunk.commands[0].right, 60);
    EXPECT_EQ(sunk.commands[0].ms, 250);
    EXPECT_EQ(sunk.commands.last().kind, Command::Kind::Stop);
}

TEST_F(WatcherTest, AFailureInTheWatcherStillStopsTheMotors)
{
    Watcher::times.searchMs = 60'000;
    std::atomic<int> stops = 0;
    const Script script
        = Parse({QStringLiteral("find 100 4d41524b"), QStringLiteral("watch 200 b dec stop")});
    std::optional<Watcher> watcher;
    // The return type is spelled out because a lambda that only throws would otherwise return
    // void.
    watcher.emplace(
        script, []() -> std::unique_ptr<Memory> { throw std::runtime_error("no core"); },
        [&](const Command& command) { stops += command.kind == Command::Kind::Stop; });
    ASSERT_TRUE(QTest::qWaitFor([&] { return stops == 1; }, 5000));
    // Ending a watcher that has already failed must not send a second Stop, so the count is
    // checked again afterwards.
    watcher.reset();
    EXPECT_EQ(stops, 1);
}

TEST_F(WatcherTest, StoppingEndsALongWaitAtOnce)
{
    Watcher::times.searchMs = 60'000;
    const Script script
        = Parse({QStringLiteral("find 100 4d41524b"), QStringLiteral("watch 200 b dec stop")});
    QElapsedTimer clock;
    clock.start();
    {
        Watcher watcher(
            script, [] { return std::unique_ptr<Memory>(); }, [](const Command&) {});
        // Gives the thread time to get no memory and begin its one-minute wait. The clock is read
        // after the watcher is gone, so a wait that ran to its end would break the 5 s bound.
        QTest::qWait(20);
    }
    EXPECT_LT(clock.elapsed(), 5000);
}

// A search pauses after its first block; stopping the watcher ends that pause and the search with it.
TEST_F(WatcherTest, ASearchPausesAfterEachBlockAndStopsThere)
{
    Watcher::times.scanPauseMs = 60'000;
    SharedMemory shared;
    // Four blocks without the anchor leave three still to read when the first pause begins, so a
    // search that went on would raise the count above 1.
    shared.memory.Add(kBase, qsizetype(4 * kBlock));
    const Script script
        = Parse({QStringLiteral("find 100 4d41524b"), QStringLiteral("watch 200 b dec stop")});
    const auto reads = [&] {
        std::lock_guard hold(shared.lock);
        return shared.memory.reads;
    };
    {
        Watcher watcher(
            script, [&] { return std::make_unique<Borrowed>(shared); }, [](const Command&) {});
        ASSERT_TRUE(QTest::qWaitFor([&] { return reads() > 0; }, 10'000));
    }
    EXPECT_EQ(reads(), 1);
}

class GameRumbleTest : public WatcherTest {
protected:
    void SetUp() override
    {
        WatcherTest::SetUp();
        ASSERT_TRUE(Pads::Start());
        pads.emplace();
    }
    void TearDown() override
    {
        // The process still runs here even after a test that passed, since nothing else ends it.
        if (core.state() != QProcess::NotRunning) {
            core.kill();
            core.waitForFinished();
        }
        // Detaching the virtual pads calls SDL, so it has to come before the shutdown.
        pads.reset();
        Pads::Shutdown();
        WatcherTest::TearDown();
    }
    void SetValue(char value)
    {
        // QSaveFile puts the new content in place only at commit, so a reader of this path finds
        // the old byte or the new one, never an empty file.
        QSaveFile file(valueFile);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(1, value));
        ASSERT_TRUE(file.commit());
    }
    std::optional<VirtualPads> pads;
    QTemporaryDir folder;
    // Uses folder in its initializer, so it must stay declared after it.
    QString valueFile = folder.filePath(QStringLiteral("value"));
    QProcess core;
};

TEST_F(GameRumbleTest, TheLaunchedCoresMemoryDrivesThePadUntilTheGameStops)
{
    VirtualPad& pad = pads->Attach(QStringLiteral("Rumble Pad"));
    SetValue('A');
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("FAKE_FSUAE_CORE_MEMORY"), valueFile);
    environment.insert(QStringLiteral("FAKE_FSUAE_LOG"), folder.filePath(QStringLiteral("log")));
    core.setProcessEnvironment(environment);
    core.start(QStringLiteral(PELLOQUIN_FAKE_CORE), {});
    ASSERT_TRUE(core.waitForStarted());
    const Platform::ProcessHandle handle = Platform::ProcessHandleOf(core.processId());

    GameRumble rumble;
    const QStringList rules
        = CollectLines(QStringLiteral("# rumble = find 1000 50454c4c4f5155494e2046414b4520414d494741\n# "
                                      "rumble = watch 2000 b change vib 50 50 300\n"));
    // The handle is captured by value, and a process that has ended gives null instead of a
    // memory.
    rumble.Start(rules, Pads::Find(QStringLiteral("Rumble Pad")), [handle]() -> std::unique_ptr<Memory> {
        if (!Platform::ProcessRunning(handle))
            return nullptr;
        return ProcessMemory(handle);
    });
    ASSERT_TRUE(rumble.Running());
    // Once the anchor is found the value's next change vibrates the pad, which stops on its own.
    int polls = 0;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Writes B for five calls, then C for five, so changes keep coming until one falls
            // after the anchor was found.
            SetValue(char('B' + (polls++ / 5) % 2));
            return pad.Buzzing();
        },
        10000));
    // Half strength: 50 percent of 65535 is 32767.5, cut to 32767.
    EXPECT_EQ(pad.sent.last().low, 32767);
    EXPECT_TRUE(QTest::qWaitFor([&] { return pad.Still(); }, 5000));

    // Z differs from both B and C, so this single write is a change whichever of them came last.
    SetValue('Z');
    ASSERT_TRUE(QTest::qWaitFor([&] { return pad.Buzzing(); }, 5000));
    rumble.Stop();
    // Checked without waiting: the motors must be off by the time Stop returns.
    EXPECT_TRUE(pad.Still());
    EXPECT_FALSE(rumble.Running());
}

} // namespace
