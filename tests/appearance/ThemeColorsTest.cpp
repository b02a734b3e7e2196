/*
 * Checks how colours are read from and written as hex text, when a theme counts as dark, and how
 * an entry field's tint is derived from its panel colour. The darkness test loads custom themes,
 * since IsDark and Dark answer for the theme loaded last.
 */
#include "appearance/Theme.h"

#include <gtest/gtest.h>

namespace {

TEST(ThemeColorsTest, ColorOfHexReadsTheAcceptedForms)
{
    struct Case {
        const char* text;
        const char* expected; // nullptr: refused
    };
    // Blanks at the ends, # signs and a leading &, &c or &H are dropped; three or six hex digits
    // must remain. Three are doubled, so 05a becomes 0055AA.
    const Case cases[] = {
        {"0055AA", "0055AA"},
        {"  #abc\t", "AABBCC"},
        {"&c0055aa", "0055AA"},
        {"&H0055AA", "0055AA"},
        {"&C05A", "0055AA"},
        {"05a", "0055AA"},
        {"#0#0#55AA", "0055AA"},
        {"ffffff", "FFFFFF"},
        {"12345678", nullptr},
        {"12345", nullptr},
        {"GG0000", nullptr},
        {"", nullptr},
        {"   ", nullptr},
        {"00 55AA", nullptr},
        {"0x55AA", nullptr},
    };
    for (const Case& c : cases) {
        // Starts as 010203 so that a refused text can be seen to leave the colour untouched.
        QColor colour(1, 2, 3);
        const bool ok = Theme::ColorOfHex(QString::fromUtf8(c.text), colour);
        EXPECT_EQ(ok, c.expected != nullptr) << c.text;
        EXPECT_EQ(Theme::HexOf(colour), QString::fromUtf8(c.expected ? c.expected : "010203")) << c.text;
        EXPECT_EQ(colour.alpha(), 255) << c.text;
    }
}

TEST(ThemeColorsTest, HexOfWritesSixUpperCaseDigits)
{
    EXPECT_EQ(Theme::HexOf(QColor(0x00, 0x55, 0xAA)), QStringLiteral("0055AA"));
    EXPECT_EQ(Theme::HexOf(QColor(Qt::black)), QStringLiteral("000000"));
    EXPECT_EQ(Theme::HexOf(QColor(0x0F, 0xF0, 0x01)), QStringLiteral("0FF001"));
}

TEST(ThemeColorsTest, DarknessSwitchesBelowABrightnessOf140)
{
    struct Case {
        const char* bg;
        bool dark;
    };
    // Red weighs 0.299 and green 0.587: 0.299 * 255 = 76.2 and 0.587 * 255 = 149.7. A grey's
    // brightness is its own value, and exactly 140 is still light.
    const Case cases[] = {
        {"8C8C8C", false}, // grey 140
        {"8B8B8B", true}, // grey 139
        {"959595", false}, // 149
        {"FF0000", true}, // 76.2
        {"00FF00", false}, // 149.7
        {"F0F0F0", false},
    };
    for (const Case& c : cases) {
        Theme::LoadCustom(QStringLiteral("wb2"), QStringLiteral("Bg=") + QString::fromUtf8(c.bg));
        EXPECT_EQ(Theme::IsDark(), c.dark) << c.bg;
        EXPECT_EQ(Theme::Dark(), c.dark) << c.bg;
    }
}

TEST(ThemeColorsTest, EntryTintMovesEachChannel86PercentToWhite)
{
    struct Case {
        QColor panel;
        const char* tint;
    };
    // A channel becomes c + (255 - c) * 0.86 with the fraction dropped: 4A is 74, and 74 + 181 *
    // 0.86 = 229.66 gives 229, or E5.
    const Case cases[] = {
        {QColor(0xC0, 0xC0, 0xC0), "F6F6F6"}, {QColor(0, 0, 0), "DBDBDB"},
        {QColor(0xAA, 0xAA, 0xAA), "F3F3F3"}, {QColor(0x00, 0x4A, 0x94), "DBE5F0"},
        {QColor(0xFF, 0xFF, 0xFF), "FFFFFF"}, {QColor(55, 0, 0), "E3DBDB"}, // 55 + 200 * 0.86 = 227 exactly
    };
    for (const Case& c : cases)
        EXPECT_EQ(Theme::HexOf(Theme::EntryTint(c.panel)), QString::fromUtf8(c.tint)) << c.tint;
}

} // namespace
