// A list's column widths from its widths text: pixels, percentages of the list's width and equal
// shares of the rest, kept within bounds whatever numbers a saved text holds.

#include "mainwindow/pages/widgets/ColumnWidths.h"

#include <gtest/gtest.h>

namespace {

TEST(ColumnWidths, PixelsPercentagesAndShares)
{
    const struct {
        const char* text;
        int columns;
        int whole;
        QList<int> widths;
    } cases[] = {
        {"120,*,40%", 3, 500, {120, 180, 200}},
        {"*,*", 2, 301, {150, 150}},
        {"100,*", 1, 500, {100}},
        {"100", 3, 500, {100}},
        {"0,-5,x,*", 4, 90, {0, 0, 0, 90}},
        {"600,*", 2, 500, {600, 0}},
        // Numbers past what a width holds, which overflowed before.
        {"99999999%,*", 2, 500, {ColumnWidths::kMost, 0}},
        {"2147483647,2147483647,*", 3, 500, {ColumnWidths::kMost, ColumnWidths::kMost, 0}},
        {"-99999999%,*", 2, 500, {0, 500}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColumnWidths::Read(QString::fromLatin1(c.text), c.columns, c.whole), c.widths) << c.text;
}

} // namespace
