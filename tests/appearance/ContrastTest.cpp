/*
 * Checks the contrast ratio of two colours and the choice of a readable ink. The ratio is the same
 * in either order and runs from 1 for equal colours to 21 for black on white. ReadableOn keeps an
 * ink with enough contrast and otherwise gives black or white.
 */
#include "appearance/Contrast.h"

#include "appearance/Theme.h"

#include <gtest/gtest.h>

namespace {

TEST(ContrastTest, RatioOfKnownPairs)
{
    struct Case {
        QRgb a;
        QRgb b;
        double ratio;
    };
    const Case cases[] = {
        {0x000000, 0xFFFFFF, 21.0},
        {0xFFFFFF, 0x000000, 21.0},
        {0x4B3D82, 0x4B3D82, 1.0},
        {0x777777, 0xFFFFFF, 4.48}, // just too light for text on white
        {0x767676, 0xFFFFFF, 4.54}, // just dark enough
        {0xFF0000, 0xFFFFFF, 4.0},
        {0x0000FF, 0x000000, 2.44},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Theme::Contrast(QColor(c.a), QColor(c.b)), c.ratio, 0.01)
            << Theme::HexOf(QColor(c.a)).toStdString() << " on " << Theme::HexOf(QColor(c.b)).toStdString();
}

TEST(ContrastTest, AnInkThatHidesGivesWayToBlackOrWhite)
{
    struct Case {
        QRgb ink;
        QRgb ground;
        QRgb shown;
    };
    // The limit lies between the ratios 4.48 and 4.54 of the table above: 777777 on white is
    // replaced, 767676 is kept. The replacement is white on the dark grounds and black on the
    // light ones.
    const Case cases[] = {
        {0x6688BB, 0x4B3D82, 0xFFFFFF}, // blue on purple
        {0xCC1030, 0x3B2A5E, 0xFFFFFF},
        {0x000000, 0x000000, 0xFFFFFF},
        {0xFFFFFF, 0xFFFFFF, 0x000000},
        {0x777777, 0xFFFFFF, 0x000000},
        {0xFFFF00, 0xEEEEEE, 0x000000},
        {0x767676, 0xFFFFFF, 0x767676}, // reads: kept
        {0xFFB040, 0x4B3D82, 0xFFB040},
        {0xFF8800, 0x000022, 0xFF8800},
    };
    for (const Case& c : cases)
        EXPECT_EQ(
            Theme::HexOf(Theme::ReadableOn(QColor(c.ink), QColor(c.ground))), Theme::HexOf(QColor(c.shown)))
            << Theme::HexOf(QColor(c.ink)).toStdString() << " on "
            << Theme::HexOf(QColor(c.ground)).toStdString();
}

} // namespace
