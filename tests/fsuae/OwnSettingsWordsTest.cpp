/*
 * Holds the settings tables and their lookups to fixed sizes, order and results: where a target
 * lies, how an action's name reads in plain words, which menu group it falls into and which name a
 * Qt key gives. The tables and lookups share their numbering: FieldAt answers with an index into
 * Targets(), GroupOf with one into GroupTitles(), and a key's name is the tail of an entry in
 * Actions(). A row added or moved in a table therefore changes expected numbers in several tests
 * at once.
 */
#include "fsuae/GameSettingsGeometry.h"
#include "fsuae/GameSettingsTables.h"
#include "fsuae/GameSettingsWords.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace GameSettings;

TEST(OwnSettingsTables, HoldEveryRowInItsOrder)
{
    // A wrong size ends the test here, before the loop can index past the end.
    ASSERT_EQ(Targets().size(), 24u);
    for (int i = 0; i < 24; ++i) {
        EXPECT_EQ(Targets()[i].left, i < 12);
        EXPECT_EQ(Targets()[i].row, i % 12);
        // The picture is symmetric about x = 440: every point has its partner in the other column.
        const auto partner = std::find_if(Targets().begin(), Targets().end(), [&](const Target& t) {
            return t.px == 880 - Targets()[i].px && t.py == Targets()[i].py && t.left != Targets()[i].left;
        });
        EXPECT_NE(partner, Targets().end()) << i;
    }
    // Indexes count from 0, so row 81 is the last of the 82. Row 17 shows that an empty value is
    // allowed in the table.
    ASSERT_EQ(KnownSettings().size(), 82u);
    EXPECT_EQ(KnownSettings()[40].key, "fullscreen");
    EXPECT_EQ(KnownSettings()[40].page, "common");
    EXPECT_EQ(KnownSettings()[81].key, "automatic_input_grab");
    EXPECT_EQ(KnownSettings()[81].page, "online");
    EXPECT_EQ(KnownSettings()[17].value, "");
    ASSERT_EQ(Actions().size(), 249);
    EXPECT_EQ(Actions().first(), "action_none");
    EXPECT_EQ(Actions().last(), "action_custom_interruption");
    EXPECT_EQ(Actions().at(10), "action_key_f10");
    QStringList unique = Actions();
    // removeDuplicates works on the copy and returns how many entries it took out, so 0 means that
    // no action is listed twice.
    EXPECT_EQ(unique.removeDuplicates(), 0);
}

TEST(OwnSettingsWords, FriendlyPutsActionsInPlainWords)
{
    // Upper and lower case read alike and underscores become blanks. A single letter is shown as a
    // capital, while longer key names stay small: "Key A" but "Key f10". A name that fits no
    // pattern just loses its "action_" ("soft reset"), and "joy_0_up" shows that the prefix may be
    // absent.
    const char* const cases[][2] = {
        {"", "(not set)"},
        {"ACTION_NONE", "Does nothing"},
        {"action_key_a", "Key A"},
        {"ACTION_KEY_B", "Key B"},
        {"action_key_np_7", "Key np 7"},
        {"action_key_f10", "Key f10"},
        {"action_joy_1_fire_button", "Port 1: fire button"},
        {"action_par_joy_0_2nd_button", "Parallel 0: 2nd button"},
        {"action_mouse_cdtv_up", "Mouse: cdtv up"},
        {"action_soft_reset", "soft reset"},
        {"joy_0_up", "Port 0: up"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Friendly(QString::fromUtf8(c[0])), QString::fromUtf8(c[1])) << c[0];
}

TEST(OwnSettingsWords, EveryActionFallsIntoItsMenuGroup)
{
    // One counter per menu group. GroupOf's result is used as an index unchecked, so it has to
    // stay below GroupTitles().size(). mid(1) leaves out action_none, and the nine counts add up
    // to 248, one less than the 249 actions.
    QList<int> counts(GroupTitles().size(), 0);
    for (const QString& action : Actions().mid(1))
        ++counts[GroupOf(action)];
    EXPECT_EQ(counts, QList<int>({36, 70, 17, 24, 24, 15, 24, 19, 19}));
    EXPECT_EQ(GroupOf("action_key_f1"), 1);
    // The prefix alone does not decide: this one starts like a key and action_joy_debug like a
    // port, yet both land in group 8.
    EXPECT_EQ(GroupOf("action_key_cdtv_stop"), 8);
    EXPECT_EQ(GroupOf("action_master_volume_up"), 7);
    EXPECT_EQ(GroupOf("action_hard_reset"), 7);
    EXPECT_EQ(GroupOf("action_joy_debug"), 8);
}

TEST(OwnSettingsWords, KeyNamesComeFromQtKeys)
{
    struct Case {
        int key;
        Qt::KeyboardModifiers held;
        const char* name;
    };
    // A key with a name of its own gives it whatever modifier is held, so Shift with A is still
    // "a" and a keypad 5 is plain "5". A key without one falls back to the held Shift: Key_Exclam
    // gives "shift_left" with it and nothing without it. F11 has no name here, so its result is
    // empty.
    const Case cases[] = {
        {Qt::Key_A, Qt::NoModifier, "a"},
        {Qt::Key_A, Qt::ShiftModifier, "a"},
        {Qt::Key_5, Qt::NoModifier, "5"},
        {Qt::Key_5, Qt::KeypadModifier, "5"},
        {Qt::Key_Enter, Qt::KeypadModifier, "enter"},
        {Qt::Key_Return, Qt::NoModifier, "return"},
        {Qt::Key_Left, Qt::NoModifier, "cursor_left"},
        {Qt::Key_Down, Qt::NoModifier, "cursor_down"},
        {Qt::Key_Delete, Qt::NoModifier, "del"},
        {Qt::Key_Escape, Qt::NoModifier, "esc"},
        {Qt::Key_Space, Qt::NoModifier, "space"},
        {Qt::Key_F1, Qt::NoModifier, "f1"},
        {Qt::Key_F10, Qt::NoModifier, "f10"},
        {Qt::Key_F11, Qt::NoModifier, ""},
        {Qt::Key_Apostrophe, Qt::NoModifier, "singlequote"},
        {Qt::Key_Minus, Qt::NoModifier, "sub"},
        {Qt::Key_Slash, Qt::NoModifier, "div"},
        {Qt::Key_QuoteLeft, Qt::NoModifier, "backquote"},
        {Qt::Key_BracketRight, Qt::NoModifier, "rightbracket"},
        {Qt::Key_Exclam, Qt::ShiftModifier, "shift_left"},
        {Qt::Key_Shift, Qt::ShiftModifier, "shift_left"},
        {Qt::Key_Control, Qt::ControlModifier, "ctrl"},
        {Qt::Key_Alt, Qt::AltModifier, "alt_left"},
        {Qt::Key_Exclam, Qt::NoModifier, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(KeyName(c.key, c.held), QLatin1String(c.name)) << c.name << " " << c.key;
    // Every name a key gives is an action's.
    for (const Case& c : cases) {
        // An empty name means that the key has no action, so there is nothing to look up.
        if (*c.name) {
            EXPECT_TRUE(Actions().contains(QStringLiteral("action_key_") + QLatin1String(c.name))) << c.name;
        }
    }
}

TEST(OwnSettingsGeometry, FieldAtItsEdges)
{
    // Rows are 49 pixels apart and each answers for 40 of them, from row * 49 + 8 to row * 49 +
    // 47. For row 1 that is 57 to 96; the 9 pixels up to the next row belong to no field.
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(FieldAt(8, row * 49 + 8), row) << "16 above the box: its label";
        EXPECT_EQ(FieldAt(8, row * 49 + 7), -1);
        EXPECT_EQ(FieldAt(207, row * 49 + 30), row);
        EXPECT_EQ(FieldAt(208, row * 49 + 30), -1);
        EXPECT_EQ(FieldAt(8, row * 49 + 48), -1);
        // The right column covers x 672 to 871 and numbers its rows from 12, matching the order of
        // Targets().
        EXPECT_EQ(FieldAt(672, row * 49 + 24), row + 12);
        EXPECT_EQ(FieldAt(871, row * 49 + 47), row + 12);
    }
    // The point on the picture: 9 pixels off still hits, 10 do not.
    const Target& up = Targets()[2];
    EXPECT_EQ(FieldAt(up.px + 9, up.py + 9), 2);
    EXPECT_EQ(FieldAt(up.px - 9, up.py - 9), 2);
    EXPECT_EQ(FieldAt(up.px + 10, up.py), -1);
    EXPECT_EQ(FieldAt(up.px, up.py - 10), -1);
    EXPECT_EQ(FieldAt(440, 10), -1);
    // A stick's click lies in the middle of its four directions.
    EXPECT_EQ(FieldAt(386, 324), 11);
    // The direction is 24 pixels from the click. With a reach of 9 pixels each the two areas can't
    // overlap, so the order of the search does not matter here.
    EXPECT_EQ(FieldAt(386 - 24, 324), 8);
}

} // namespace
