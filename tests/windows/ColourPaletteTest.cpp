/*
 * Checks the palette's layout as plain numbers, with no window shown: groups are laid out one
 * below the other, and the swatch list, hit test and height must all agree with that layout. A
 * group is a 16 pixel title, rows of up to 16 swatches 21 pixels apart, and 6 pixels of space
 * below. The remaining tests cover the tooltip text and the ring's contrast.
 */
#include "windows/ColourPalette.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

TEST(ColourPalette, FiveGroupsLaidOutOnTheGrid)
{
    const ColourPalette palette = ColourPalette::Standard();
    QList<int> titles;
    for (const ColourPalette::Group& group : palette.Groups())
        titles.append(group.titleY);
    // One row takes 16 + 21 + 6 = 43 pixels, the step between titles. The last group has four
    // rows: 172 + 16 + 4 * 21 + 6 = 278, the height.
    EXPECT_EQ(titles, QList<int>({0, 43, 86, 129, 172}));
    EXPECT_EQ(palette.Height(), 278);
    ASSERT_EQ(palette.Swatches().size(), 4 + 4 + 8 + 16 + 64);
    EXPECT_EQ(palette.Swatches()[0].corner, QPoint(0, 16));
    EXPECT_EQ(palette.Swatches()[0].colour, QColor(0x00, 0x55, 0xAA));
    // The greys run in steps of 111111 and the Amiga colours with blue fastest.
    EXPECT_EQ(palette.Swatches()[16 + 1].colour, QColor(0x11, 0x11, 0x11));
    // The last group starts at index 4 + 4 + 8 + 16 = 32. Each channel has four levels, so one
    // step of green is four places on.
    EXPECT_EQ(palette.Swatches()[32 + 1].colour, QColor(0x00, 0x00, 0x55));
    EXPECT_EQ(palette.Swatches()[32 + 4].colour, QColor(0x00, 0x55, 0x00));
    EXPECT_EQ(palette.Swatches().last().colour, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_EQ(palette.Swatches().last().corner, QPoint(15 * 21, 188 + 3 * 21));
}

TEST(ColourPalette, TextsThatAreNoColourTakeNoPlace)
{
    ColourPalette palette;
    palette.AddGroup(QStringLiteral("Mixed"), QStringLiteral("000000,GG0000,,FFF"));
    // The bad and the empty text leave no gap: the short form FFF, fourth in the list, becomes the
    // second swatch, at x 21.
    ASSERT_EQ(palette.Swatches().size(), 2);
    EXPECT_EQ(palette.Swatches()[1].corner, QPoint(21, 16));
    EXPECT_EQ(palette.Swatches()[1].colour, QColor(Qt::white));
    EXPECT_EQ(palette.Height(), 16 + 21 + 6);
}

TEST(ColourPalette, SwatchAtHitsSquaresNotGaps)
{
    const ColourPalette palette = ColourPalette::Standard();
    // A square covers 20 of its 21 pixels, so x 19 hits and x 20 misses. At y 43 lies the second
    // title; its first swatch, index 4, starts at 43 + 16 = 59.
    const struct {
        int x, y, index;
    } cases[] = {{0, 16, 0}, {19, 35, 0}, {20, 20, -1}, {21, 20, 1}, {5, 5, -1}, {5, 43, -1}, {5, 59, 4},
        {400, 20, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(palette.SwatchAt(c.x, c.y), c.index) << c.x << "," << c.y;
}

TEST(ColourPalette, TooltipsAndRings)
{
    // The short Amiga form is added just when both hex digits of each channel are equal; 95 is not
    // such a pair.
    EXPECT_EQ(ColourPalette::Tooltip(QColor(0x00, 0x55, 0xAA)), QStringLiteral("#0055AA  (Amiga 05A)"));
    EXPECT_EQ(ColourPalette::Tooltip(QColor(0x00, 0x00, 0x22)), QStringLiteral("#000022  (Amiga 002)"));
    EXPECT_EQ(ColourPalette::Tooltip(QColor(0x95, 0x95, 0x95)), QStringLiteral("#959595"));
    EXPECT_EQ(ColourPalette::RingColour(Qt::black), QColor(Qt::white));
    EXPECT_EQ(ColourPalette::RingColour(Qt::white), QColor(Qt::black));
    EXPECT_EQ(ColourPalette::RingColour(QColor(0x95, 0x95, 0x95)), QColor(Qt::black));
    EXPECT_EQ(ColourPalette::RingColour(QColor(0x0, 0x55, 0xAA)), QColor(Qt::white));
    // Black stands in four groups, so picking it rings four swatches.
    const ColourPalette palette = ColourPalette::Standard();
    int black = 0;
    for (const ColourPalette::Swatch& swatch : palette.Swatches())
        black += swatch.colour.rgb() == QColor(Qt::black).rgb() ? 1 : 0;
    EXPECT_EQ(black, 4);
}

} // namespace
