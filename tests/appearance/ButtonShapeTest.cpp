/*
 * Checks which buttons are round and how a widget mask cuts their outline. The round_buttons
 * setting decides first, and the theme's preference fills in when it is absent or empty.
 * ButtonShape then masks a round button and clears the mask of a square one. It skips a button
 * whose shape and size are unchanged, yet a shaped button follows later size changes by itself.
 */
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include "core/Prefs.h"
#include "support/ProgramFolder.h"

#include <QPushButton>

#include <gtest/gtest.h>

namespace {

class ButtonShapeTest : public testing::Test {
protected:
    ProgramFolder folder;
};

TEST_F(ButtonShapeTest, SquaredFollowsTheSettingOrElseTheTheme)
{
    struct Case {
        const char* setting; // nullptr: absent
        const char* theme;
        bool squared;
    };
    // Of the values that are set, just the exact text 1 means round: yes counts as square, and so
    // does a 1 after a blank, because the value is not trimmed.
    const Case cases[] = {
        {nullptr, "wb2", true},
        {nullptr, "midnight", false},
        {"", "ks2", true},
        {"", "midnight", false},
        {"0", "midnight", true},
        {"0", "wb2", true},
        {"1", "wb2", false},
        {"yes", "midnight", true},
        {" 1", "midnight", true},
    };
    for (const Case& c : cases) {
        // The previous case's setting has to go, or an absent one could not be tested.
        Prefs::Clear();
        if (c.setting)
            Prefs::Write(QStringLiteral("round_buttons"), QString::fromUtf8(c.setting));
        Theme::Load(QString::fromUtf8(c.theme));
        EXPECT_EQ(Theme::Squared(), c.squared) << (c.setting ? c.setting : "<absent>") << " " << c.theme;
    }
}

TEST_F(ButtonShapeTest, SwitchingAlwaysTurnsTheShapeOver)
{
    Theme::Load(QStringLiteral("midnight")); // prefers round buttons
    EXPECT_TRUE(Theme::SwitchRoundButtons());
    EXPECT_TRUE(Theme::Squared());
    EXPECT_EQ(Prefs::Read(QStringLiteral("round_buttons"), {}), QStringLiteral("0"));
    EXPECT_TRUE(Theme::SwitchRoundButtons());
    EXPECT_FALSE(Theme::Squared());
    EXPECT_EQ(Prefs::Read(QStringLiteral("round_buttons"), {}), QStringLiteral("1"));
    Theme::Load(QStringLiteral("wb2"));
    // wb2 prefers square buttons, but the 1 written by the last switch outranks the theme.
    EXPECT_FALSE(Theme::Squared());
}

TEST_F(ButtonShapeTest, CornerGrowsWithScalingAndStaysWithinTheHeight)
{
    struct Case {
        int pixels;
        int units;
        int corner;
    };
    // The corner is 16 times pixels over units, capped at the pixel height. 39 over 26 gives 16 *
    // 1.5 = 24; 3 over 2 also gives 24 but is held to 3. Zero units cannot be divided by, and 10
    // pixels then give 10.
    const Case cases[] = {{26, 26, 16}, {12, 12, 12}, {39, 26, 24}, {16, 16, 16}, {52, 26, 32}, {10, 0, 10},
        {30, 20, 24}, {3, 2, 3}};
    for (const Case& c : cases)
        EXPECT_EQ(Theme::RoundCorner(c.pixels, c.units), c.corner) << c.pixels << "/" << c.units;
}

TEST_F(ButtonShapeTest, RoundButtonsLoseTheirCornersAndSquareOnesKeepThem)
{
    QPushButton button;
    button.resize(96, 26);
    Prefs::Write(QStringLiteral("round_buttons"), QStringLiteral("1"));
    Theme::ButtonShape(&button);
    const QRegion round = button.mask();
    ASSERT_FALSE(round.isEmpty());
    EXPECT_FALSE(round.contains(QPoint(0, 0)));
    EXPECT_FALSE(round.contains(QPoint(1, 1)));
    EXPECT_FALSE(round.contains(QPoint(95, 25)));
    // The corner of 16 is a diameter: the arc ends 8 pixels in, and the top edge is whole from
    // there.
    EXPECT_TRUE(round.contains(QPoint(8, 0)));
    EXPECT_TRUE(round.contains(QPoint(0, 13)));
    EXPECT_TRUE(round.contains(QPoint(48, 13)));
    EXPECT_TRUE(round.contains(QPoint(95, 13)));
    EXPECT_FALSE(round.contains(QPoint(96, 13)));

    Prefs::Write(QStringLiteral("round_buttons"), QStringLiteral("0"));
    Theme::ButtonShape(&button);
    EXPECT_TRUE(button.mask().isEmpty());
}

TEST_F(ButtonShapeTest, ShapeIsRedoneOnlyWhenShapeOrSizeChanged)
{
    Prefs::Write(QStringLiteral("round_buttons"), QStringLiteral("1"));
    QWidget window; // shown, so that a new size reaches the button at once
    QPushButton button(&window);
    button.resize(80, 12);
    window.show();
    Theme::ButtonShape(&button);
    EXPECT_FALSE(button.mask().isEmpty());
    // At 12 pixels high the corner is capped at 12, so the arc ends at x 6.
    EXPECT_TRUE(button.mask().contains(QPoint(6, 0)));

    // An unchanged button is not shaped again.
    button.clearMask();
    // The mask was cleared by hand to make a second shaping visible; it stays off if the call
    // finds shape and size unchanged.
    Theme::ButtonShape(&button);
    EXPECT_TRUE(button.mask().isEmpty());

    // A new size gives a new outline at once, also when a layout resizes the button later.
    button.resize(120, 30);
    EXPECT_FALSE(button.mask().isEmpty());
    // Column 119 lies outside the old outline, which was 80 pixels wide.
    EXPECT_TRUE(button.mask().contains(QPoint(119, 15)));
    EXPECT_FALSE(button.mask().contains(QPoint(119, 29)));
}

TEST_F(ButtonShapeTest, ANewButtonIsShapedEvenWhereAnOldOneLived)
{
    Prefs::Write(QStringLiteral("round_buttons"), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i) {
        QPushButton button; // the same place on the stack each time
        // Size and shape match the button before it, so a record kept by address alone would take
        // this one for already shaped and leave it without a mask.
        button.resize(96, 26);
        Theme::ButtonShape(&button);
        EXPECT_FALSE(button.mask().isEmpty()) << i;
    }
}

TEST_F(ButtonShapeTest, NothingHappensWithoutAButtonOrASize)
{
    Theme::ButtonShape(nullptr);
    Prefs::Write(QStringLiteral("round_buttons"), QStringLiteral("1"));
    QPushButton button;
    button.resize(0, 26);
    Theme::ButtonShape(&button);
    EXPECT_TRUE(button.mask().isEmpty());
}

} // namespace
