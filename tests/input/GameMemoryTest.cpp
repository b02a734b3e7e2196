/*
 * Checks the search for a game's memory anchor, mostly on FakeMemory blocks and at the end on the
 * test's own process. A Script gives marks and watches at offsets from the anchor; Scan looks for
 * a mark, takes its offset off the address of the hit and returns the result, or 0 when there is
 * none. A callback runs after each block read and can end the scan.
 */
#include "input/GameMemory.h"
#include "input/FakeMemory.h"

#include <gtest/gtest.h>

#include <cstring>

using namespace Rumble;

namespace {

constexpr quint64 MiB = 1024 * 1024;

// Overwrites bytes in place and does not grow the array, so the caller must keep at plus the
// length of what within it.
void Put(QByteArray& bytes, qsizetype at, const QByteArray& what)
{
    std::memcpy(bytes.data() + at, what.constData(), size_t(what.size()));
}

// Both offsets count from the anchor: the mark fixes where the anchor is, and the watch must be
// readable for the hit to be used.
Script OneMark(const QByteArray& bytes, qint64 offset, qint64 watchOffset = 0)
{
    Script script;
    script.finds.append({offset, bytes});
    script.watches.append({watchOffset, 2, Condition::Change, 0, QStringLiteral("stop")});
    return script;
}

const auto goOn = [] { return true; };

TEST(GameMemory, SearchesOnlyReadWriteRegionsOf256KiBOrMore)
{
    // The first region has just the least size and is kept. The others each miss one condition:
    // 4096 bytes too small, not writable, not readable.
    const QList<Platform::MemoryRegion> regions{
        {0x10000, kMinRegion, true, true},
        {0x100000, kMinRegion - 4096, true, true},
        {0x200000, MiB, true, false},
        {0x400000, MiB, false, true},
    };
    const QList<Platform::MemoryRegion> kept = ScanRegions(regions);
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept[0].base, 0x10000u);
}

TEST(GameMemory, ReadsBigEndianValues)
{
    FakeMemory memory;
    Put(memory.Add(0x1000, 16), 0, QByteArray("\x80\x00\x12\x34\xff\xff\xff\xff", 8));
    qint64 value = -1;
    ASSERT_TRUE(ReadValue(memory, 0x1000, 2, value));
    // Values are unsigned: 80 00 is 32768, not a negative number, and four FF bytes need the
    // 64-bit result.
    EXPECT_EQ(value, 32768);
    ASSERT_TRUE(ReadValue(memory, 0x1002, 2, value));
    EXPECT_EQ(value, 0x1234);
    ASSERT_TRUE(ReadValue(memory, 0x1004, 4, value));
    EXPECT_EQ(value, 4294967295LL);
    value = 7;
    // Only one byte is left in the block at 0x100f, so the read falls short, and the caller's
    // value stays as it was.
    EXPECT_FALSE(ReadValue(memory, 0x100f, 2, value));
    EXPECT_EQ(value, 7);
}

TEST(GameMemory, FindsPatternsUpTo256BytesAcrossABlockBoundary)
{
    const QByteArray longest(kMaxPattern, 'Q');
    FakeMemory memory;
    QByteArray& bytes = memory.Add(0x10000000, qsizetype(3 * MiB));
    // One byte of the mark ends the first MiB and the other 255 begin the next, so neither block
    // holds it whole. The expected anchor is 0x100fffff - 0x40 = 0x100fffbf.
    const qsizetype at = qsizetype(MiB) - 1;
    Put(bytes, at, longest);
    EXPECT_EQ(Scan(memory, OneMark(longest, 0x40), goOn), 0x10000000u + quint64(at) - 0x40);
}

TEST(GameMemory, AnAlignedAnchorWinsOverAnEarlierOne)
{
    const QByteArray mark("AMIGA-MARK");
    FakeMemory memory;
    QByteArray& first = memory.Add(0x10000000, qsizetype(MiB));
    // The mark lies 0x100 past its anchor, which makes this one 0x10001234, not aligned. The
    // second block gives 0x20030000 and the third 0x30000000, both aligned, and the earlier of
    // these wins.
    Put(first, 0x1234 + 0x100, mark);
    QByteArray& second = memory.Add(0x20000000, qsizetype(MiB));
    Put(second, 0x30000 + 0x100, mark);
    QByteArray& third = memory.Add(0x30000000, qsizetype(MiB));
    Put(third, 0x100, mark);
    EXPECT_EQ(Scan(memory, OneMark(mark, 0x100), goOn), 0x20030000u);
    // Without an aligned hit the first usable one is the anchor.
    Put(second, 0x30000 + 0x100, QByteArray(mark.size(), '\0'));
    Put(third, 0x100, QByteArray(mark.size(), '\0'));
    EXPECT_EQ(Scan(memory, OneMark(mark, 0x100), goOn), 0x10001234u);
}

TEST(GameMemory, PassesOverHitsWhoseWatchedValuesCannotBeReadOrLieBeforeAddressZero)
{
    const QByteArray mark("AMIGA-MARK");
    FakeMemory memory;
    Put(memory.Add(0x10000000, qsizetype(MiB)), 0x10, mark); // its watch lies past the region
    Put(memory.Add(0x20000000, qsizetype(MiB)), 0x10, mark);
    memory.Add(0x20100000, 4096); // too small to search, but its bytes can be read
    // The first anchor's watch would be at 0x10100010, where no block lies. The second's is at
    // 0x20100010, inside the small block.
    EXPECT_EQ(Scan(memory, OneMark(mark, 0, qint64(MiB)), goOn), 0x20000010u);
    // With this offset the first hit gives an anchor below zero, and the second gives 0x10, where
    // the watch cannot be read.
    EXPECT_EQ(Scan(memory, OneMark(mark, 0x20000000), goOn), 0u);
}

// The scan gives way after every block it read, the last included, and a refusal ends it before the
// next block is read.
TEST(GameMemory, TheScanGivesWayAfterEachBlockAndEndsWhenRefused)
{
    const QByteArray mark("AMIGA-MARK");
    FakeMemory memory;
    // Four blocks, the last of 4096 bytes, and one more for the second region: five reads with a
    // pause after each.
    memory.Add(0x10000000, qsizetype(3 * MiB) + 4096);
    memory.Add(0x20000000, qsizetype(MiB));
    QList<int> readsAtPause;
    EXPECT_EQ(Scan(memory, OneMark(mark, 0),
                  [&] {
                      readsAtPause.append(memory.reads);
                      return true;
                  }),
        0u);
    EXPECT_EQ(readsAtPause, QList<int>({1, 2, 3, 4, 5}));

    // The mark is in the fifth block, so a scan refused after the second must end without it.
    Put(memory.blocks[1].bytes, 0x10, mark);
    memory.reads = 0;
    int pauses = 0;
    EXPECT_EQ(Scan(memory, OneMark(mark, 0), [&] { return ++pauses < 2; }), 0u);
    EXPECT_EQ(pauses, 2);
    EXPECT_EQ(memory.reads, 2);
}

TEST(GameMemory, TheAnchorHoldsWhileAnyMarkLiesInPlace)
{
    FakeMemory memory;
    QByteArray& bytes = memory.Add(0x10000, 0x1000);
    Put(bytes, 0x10, QByteArray("ONE"));
    Put(bytes, 0x20, QByteArray("TWO"));
    Script script;
    script.finds = {{0x10, QByteArray("ONE")}, {0x20, QByteArray("TWO")}};
    EXPECT_TRUE(AnchorHolds(memory, script, 0x10000));
    Put(bytes, 0x10, QByteArray("one"));
    EXPECT_TRUE(AnchorHolds(memory, script, 0x10000));
    Put(bytes, 0x20, QByteArray("two"));
    EXPECT_FALSE(AnchorHolds(memory, script, 0x10000));
}

TEST(GameMemory, ReadsAnotherProcessesMemoryThroughTheSystem)
{
    // Twice the least size, so the region that holds it passes the filter. The system may list it
    // as part of a larger region, so the address is looked for inside the regions, not at their
    // start.
    QByteArray block(qsizetype(kMinRegion * 2), '\0');
    Put(block, 0x100, QByteArray("PELLOQUIN-OWN"));
    const Platform::ProcessHandle self = Platform::ProcessHandleOf(Platform::ProcessId());
    const auto address = quint64(reinterpret_cast<quintptr>(block.constData()));
    bool listed = false;
    for (const Platform::MemoryRegion& region : ScanRegions(Platform::MemoryRegions(self)))
        listed = listed || (address >= region.base && address < region.base + region.size);
    EXPECT_TRUE(listed);
    char read[13] = {};
    ASSERT_EQ(Platform::ReadProcessMemory(self, address + 0x100, read, 13), 13);
    EXPECT_EQ(QByteArray(read, 13), QByteArray("PELLOQUIN-OWN"));
    // An empty handle reads nothing and gives 0.
    EXPECT_EQ(Platform::ReadProcessMemory({}, address, read, 13), 0);
}

} // namespace
