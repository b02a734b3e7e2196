/*
 * Checks the fixed lists and text rules behind a mapping screen, together with the test that turns
 * a click into a target. The functions share no state and are fed from tables of rows. A style
 * number links several of them: it is guessed from a controller's name, then decides both the
 * labels and where each target lies in the picture.
 */
#include "input/padmap/PadTargets.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

using namespace PadMap;

TEST(PadMapTargets, KeyChoicesRunFromNoneThroughLettersToDigits)
{
    const QStringList choices = KeyChoices();
    // 13 rows up to the letters, 26 letters and 10 digits make 49. The check must stop the test on
    // failure, since rows up to 48 are read below.
    ASSERT_EQ(choices.size(), 49);
    const struct {
        int row;
        const char* label;
        const char* key;
    } rows[] = {{0, "None", ""}, {11, "Left Windows key", "lsuper"}, {13, "A", "a"}, {38, "Z", "z"},
        {39, "0", "0"}, {48, "9", "9"}};
    for (const auto& row : rows) {
        EXPECT_EQ(KeyChoiceLabel(choices[row.row]), row.label) << row.row;
        EXPECT_EQ(KeyChoiceKey(choices[row.row]), row.key) << row.row;
    }
}

TEST(PadMapTargets, StyleIsGuessedFromTheName)
{
    // Two names count only as a whole, in any case: "PRO CONTROLLER" and "wireless controller"
    // match, but with a word before or a number after they give -1. CD32 is looked for before
    // Xbox, so a name holding both is a CD32 pad.
    const struct {
        const char* name;
        int style;
    } cases[] = {
        {"Nintendo Switch Pro Controller", Switch},
        {"PRO CONTROLLER", Switch},
        {"Wireless Pro Controller", -1},
        {"wireless controller", PlayStation},
        {"Xbox Wireless Controller", Xbox},
        {"Wireless Controller #2", -1},
        {"CD32 pad (Xbox layout)", Cd32},
        {"USB Joystick", -1},
        {"Sony DualSense", PlayStation},
        {"Joy-Con (L)", Switch},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GuessStyle(QString::fromUtf8(c.name), -1), c.style) << c.name;
}

TEST(PadMapTargets, LabelsFollowTheStyle)
{
    // On a CD32 pad the stick labels say that it has none, while its D-pad keeps the plain label.
    const struct {
        int style;
        const char* target;
        const char* label;
    } cases[] = {
        {Xbox, "south_button", "A (bottom face button)"},
        {PlayStation, "south_button", "Cross \u2715 (bottom face button)"},
        {Cd32, "east_button", "Blue (2nd button)"},
        {Switch, "select_button", "Minus (\u2212)"},
        {Cd32, "lstick_up", "Left stick up (none on a CD32 pad)"},
        {Cd32, "dpad_up", "D-pad up"},
        {Switch, "lstick_up", "Left stick up"},
        {PlayStation, "rstick_button", "Right stick click (R3)"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LabelFor(c.style, TargetIndex(QLatin1String(c.target))), QString::fromUtf8(c.label))
            << c.style << " " << c.target;
    // An empty last text means Switch has no wording of its own and uses the first one.
    EXPECT_EQ(Pick(Switch, "x", "p", "c", ""), "x");
    EXPECT_EQ(Pick(Switch, "x", "p", "c", "n"), "n");
}

TEST(PadMapTargets, InputTexts)
{
    // Only complete names are rewritten. One that lacks its sign or direction, or has another
    // prefix, comes back unchanged.
    const char* const cases[][2] = {
        {"", ""},
        {"button_3", "Button 3"},
        {"axis_2_neg", "Axis 2 -"},
        {"axis_0_pos", "Axis 0 +"},
        {"hat_1_left", "Hat 1 left"},
        {"axis_2", "axis_2"},
        {"hat_1", "hat_1"},
        {"key_a", "key_a"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(InputText(QLatin1String(c[0])), c[1]) << c[0];
}

TEST(PadMapTargets, HitTestUsesTheStylesLayout)
{
    // A click must be less than 15 away from a target's centre, and at equal distance the first
    // target wins. The picture is centred: at width 600, half of 600 - 419 rounded down is 90, so
    // a point at 325 in the picture is clicked at 415.
    const struct {
        int style;
        int width;
        QPoint click;
        const char* target; // "" for none
    } cases[] = {
        {Xbox, 600, {415, 118}, "south_button"},
        {Xbox, 600, {415 + 15, 118}, ""}, // exactly 15 away
        {Xbox, 600, {415 + 14, 118}, "south_button"},
        {PlayStation, 600, {240, 136}, "lstick_up"}, // 12 from lstick_up and lstick_button
        {PlayStation, 600, {185, 95}, ""}, // the d-pad's centre: 21 from each direction
        {PlayStation, 600, {185, 80}, "dpad_up"},
        {Xbox, 600, {240, 130}, "dpad_up"}, // the d-pad moved to the left stick's place
        {Xbox, 600, {185, 95}, "lstick_button"},
        {Xbox, 600, {90 + 95 + 25, 34}, ""}, // a shoulder bar's end
        {Xbox, 418, {-1 + 325, 118}, "south_button"},
    };
    for (const auto& c : cases) {
        const int hit = HitTarget(c.style, c.width, c.click);
        EXPECT_EQ(hit < 0 ? QString() : Targets()[hit].name, QLatin1String(c.target))
            << c.style << " " << c.click.x() << "," << c.click.y();
    }
    EXPECT_EQ(PictureOffset(419), 0);
    // Half of -1 must round down to -1; plain integer division would give 0 and shift clicks by
    // one pixel.
    EXPECT_EQ(PictureOffset(418), -1);
}
