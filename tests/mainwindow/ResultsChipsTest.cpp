// Where the version chips go in their strip.

#include "mainwindow/results/ChipLayout.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Every character 10 px wide.
int Width(const QString& text)
{
    return int(text.size()) * 10;
}

TEST(ResultsChips, ChipsThatFitThenTheOverflowChip)
{
    const QStringList labels{"AGA", "WHD", "CD32", "Floppy Disk"};
    // Chips of 48, 48, 58 and 128 px; "+N more" chips of 88 px.
    ChipLayout::Strip all = ChipLayout::LayOut(labels, 1000, Width);
    EXPECT_EQ(all.left, (QList<int>{0, 52, 104, 166}));
    EXPECT_EQ(all.right, (QList<int>{48, 100, 162, 294}));
    EXPECT_EQ(all.more, -1);

    // Exactly wide enough for every chip: the last chip needs no room for an overflow chip.
    EXPECT_EQ(ChipLayout::LayOut(labels, 294, Width).left.size(), 4);
    const ChipLayout::Strip last = ChipLayout::LayOut(labels, 293, Width);
    EXPECT_EQ(last.left, (QList<int>{0, 52, 104}));
    EXPECT_EQ(last.more, 166);
    EXPECT_EQ(last.moreLabel, "+1 more");
    const ChipLayout::Strip cut = ChipLayout::LayOut(labels, 253, Width);
    EXPECT_EQ(cut.left, (QList<int>{0, 52}));
    EXPECT_EQ(cut.more, 104);
    EXPECT_EQ(cut.moreLabel, "+2 more");
    EXPECT_EQ(cut.moreWidth, 88);

    // Narrower than the first overflow chip: nothing at all.
    const ChipLayout::Strip none = ChipLayout::LayOut(labels, 87, Width);
    EXPECT_TRUE(none.left.isEmpty());
    EXPECT_EQ(none.more, -1);
    EXPECT_EQ(ChipLayout::LayOut(labels, 88, Width).moreLabel, "+4 more");

    // One version alone needs no overflow room.
    EXPECT_EQ(ChipLayout::LayOut({"Floppy Disk"}, 128, Width).left, QList<int>{0});
}

TEST(ResultsChips, HitTest)
{
    const ChipLayout::Strip cut = ChipLayout::LayOut({"AGA", "WHD", "CD32", "Floppy Disk"}, 253, Width);
    struct Case {
        int x;
        int hit;
    } cases[]
        = {{0, 0}, {47, 0}, {48, -1}, {51, -1}, {52, 1}, {99, 1}, {100, -1}, {104, -2}, {250, -2}, {-1, -1}};
    for (const Case& c : cases)
        EXPECT_EQ(ChipLayout::HitTest(cut, c.x), c.hit) << c.x;
    const ChipLayout::Strip all = ChipLayout::LayOut({"AGA"}, 300, Width);
    EXPECT_EQ(ChipLayout::HitTest(all, 200), -1);
}

} // namespace
