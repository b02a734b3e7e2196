/*
 * Checks how rows of the filter panel read and change the filter states of a catalogue, and how
 * their cells look. A row names its kind and the attribute, option or value it stands for; the
 * catalogue keeps one state per attribute id. Ticks are written into that state, and check marks
 * and heading counts are read back from it, so the tests can set either side directly. The look
 * tests need a loaded theme, the others work on a bare catalogue.
 */
#include "mainwindow/filters/FilterChoices.h"
#include "appearance/Theme.h"
#include "catalogue/Catalog.h"
#include "mainwindow/filters/FilterPanelLook.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace FilterPanel;

// Builds a row with an empty caption. An "opt" row is identified by its option, a "min" or "val"
// row by its value, and a "bool" row by the attribute alone.
FilterRow RowOf(const char* kind, qint64 attribute, qint64 option = 0, qint64 value = 0)
{
    return FilterRow{QLatin1StringView(kind), QString(), attribute, option, value};
}

// Puts the same shared object into the list and the id map, so that a lookup by either way finds
// it. No filter state is created here.
void AddAttribute(Catalog& catalog, qint64 id, qint64 group, const QString& description = {})
{
    auto attribute = CatAttributePtr::create();
    attribute->ID = id;
    attribute->GroupID = group;
    attribute->Description = description;
    catalog.AttrList.append(attribute);
    catalog.AttrByID.insert(id, attribute);
}

TEST(FilterChoices, CheckMarksFollowTheStates)
{
    Catalog catalog;
    // State() gives a reference to the stored state and adds one for an id that has none, so these
    // assignments are what Ticked() reads below.
    CatFilterState& state = catalog.State(1);
    state.Opts = {5};
    state.NotOpts = {6};
    state.Vals = {1991};
    state.HasMin = true;
    state.MinValue = 3;
    state.IsOn = true;
    catalog.State(2).MinValue = 4; // a bound's value without its flag

    // A lower bound is marked only when its flag is set and its value equals the row's: attribute
    // 1 marks 3 but not 4, and attribute 2 marks nothing although its value is 4. Headings have no
    // mark.
    struct Case {
        FilterRow row;
        bool ticked;
    } const cases[] = {
        {RowOf("opt", 1, 5), true},
        {RowOf("opt", 1, 6), false}, // excluded options have no mark
        {RowOf("opt", 9, 5), false}, // no state at all
        {RowOf("bool", 1), true},
        {RowOf("bool", 2), false},
        {RowOf("min", 1, 0, 3), true},
        {RowOf("min", 1, 0, 4), false},
        {RowOf("min", 2, 0, 4), false},
        {RowOf("val", 1, 0, 1991), true},
        {RowOf("val", 1, 0, 1992), false},
        {RowOf("group", 0, 0, 1), false},
        {RowOf("label", 1, 0, 1), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Ticked(catalog, c.row), c.ticked)
            << c.row.Kind.toStdString() << c.row.AttrID << c.row.Value;
}

TEST(FilterChoices, TicksChangeTheAttributeState)
{
    Catalog catalog;
    const FilterRow three = RowOf("min", 4, 0, 3);
    const FilterRow four = RowOf("min", 4, 0, 4);
    ASSERT_TRUE(ApplyTick(catalog, three, true));
    ASSERT_TRUE(ApplyTick(catalog, four, true));
    EXPECT_TRUE(Ticked(catalog, four));
    EXPECT_FALSE(Ticked(catalog, three)); // one lower bound per attribute
    ASSERT_TRUE(ApplyTick(catalog, four, false));
    EXPECT_FALSE(catalog.State(4).HasMin);
    // Unticking clears the flag and leaves the old number behind, so code that reads MinValue has
    // to look at HasMin first.
    EXPECT_EQ(catalog.State(4).MinValue, 4);

    ASSERT_TRUE(ApplyTick(catalog, RowOf("opt", 2, 21), true));
    ASSERT_TRUE(ApplyTick(catalog, RowOf("opt", 2, 23), true));
    ASSERT_TRUE(ApplyTick(catalog, RowOf("opt", 2, 21), false));
    // Unticking an option that was not chosen is accepted and changes nothing; false is kept for
    // rows that cannot be ticked.
    ASSERT_TRUE(ApplyTick(catalog, RowOf("opt", 2, 99), false));
    EXPECT_EQ(catalog.State(2).Opts, QSet<qint64>{23});

    ASSERT_TRUE(ApplyTick(catalog, RowOf("val", 1, 0, 1987), true));
    ASSERT_TRUE(ApplyTick(catalog, RowOf("val", 1, 0, 1991), true));
    ASSERT_TRUE(ApplyTick(catalog, RowOf("val", 1, 0, 1987), false));
    EXPECT_EQ(catalog.State(1).Vals, QSet<qint64>{1991});

    ASSERT_TRUE(ApplyTick(catalog, RowOf("bool", 8), true));
    EXPECT_TRUE(catalog.State(8).IsOn);
    ASSERT_TRUE(ApplyTick(catalog, RowOf("bool", 8), false));
    EXPECT_FALSE(catalog.State(8).IsActive());

    EXPECT_FALSE(ApplyTick(catalog, RowOf("label", 30, 0, 1), true));
    EXPECT_FALSE(ApplyTick(catalog, RowOf("group", 0, 0, 1), true));
    // A refused tick must not leave an empty state behind. The map is asked directly because
    // State() would add the entry that is being looked for.
    EXPECT_FALSE(catalog.States->contains(30));
    EXPECT_FALSE(catalog.States->contains(0));
}

TEST(FilterChoices, HeadingsCountActiveChoices)
{
    Catalog catalog;
    AddAttribute(catalog, 1, 10);
    AddAttribute(catalog, 2, 10);
    AddAttribute(catalog, 3, 20);
    AddAttribute(catalog, 4, 10); // no state
    CatFilterState& excluded = catalog.State(1);
    excluded.NotOpts = {5, 6};
    CatFilterState& range = catalog.State(2);
    range.HasMin = range.HasMax = true;
    CatFilterState& many = catalog.State(3);
    many.Opts = {1, 2};
    many.Vals = {1991};
    many.IsOn = true;
    many.HasMax = true;
    catalog.State(7).IsOn = true; // an attribute the catalogue lacks

    // Excluded options count like chosen ones, so attribute 1 has 2. A range counts once even with
    // both ends set, so attribute 2 has 1. Attribute 3 adds up 2 options, 1 value, 1 switch and 1
    // range to 5. Counting goes by the state, so attribute 7 has 1 without a catalogue entry.
    struct Case {
        qint64 attribute;
        int count;
    } const cases[] = {{1, 2}, {2, 1}, {3, 5}, {4, 0}, {7, 1}, {99, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(ActiveInAttr(catalog, c.attribute), c.count) << c.attribute;
    // Group 10 adds up 2 + 1 + 0 from attributes 1, 2 and 4. Attribute 7 belongs to no group and
    // must not turn up under -1.
    EXPECT_EQ(ActiveInGroup(catalog, 10), 3);
    EXPECT_EQ(ActiveInGroup(catalog, 20), 5);
    EXPECT_EQ(ActiveInGroup(catalog, -1), 0);
}

// Loads a theme before the test body runs, since the case tables read their colours from it. A
// failed assertion in SetUp keeps the body from running, so two equal colours cannot make a check
// pass by accident.
class FilterLook : public ::testing::Test {
protected:
    void SetUp() override
    {
        Theme::Load(QStringLiteral("wb13"));
        // The cases tell roles apart only when they differ.
        ASSERT_NE(Theme::Ink(), Theme::Muted());
        ASSERT_NE(Theme::Ink(), Theme::Heading());
        ASSERT_NE(Theme::Band(), Theme::Panel());
    }
};

TEST_F(FilterLook, CellTextColourAndWeight)
{
    const FilterRow group = RowOf("group", 0, 0, 1);
    const FilterRow label = RowOf("label", 3, 0, 1);
    const FilterRow option = RowOf("opt", 3, 31);
    const FilterRow year = RowOf("val", 1, 0, 1991);
    // Headings are bold, and a group's count has a colour of its own. An option is dimmed when its
    // count is exactly "0"; "10" and "20" are there because they merely end in 0. An empty count
    // does not dim a row either, and the count column of a choice is muted anyway.
    struct Case {
        const FilterRow* row;
        int column;
        const char* count;
        QColor colour;
        bool bold;
    } const cases[] = {
        {&group, 0, "2 on", Theme::Ink(), true},
        {&group, 1, "2 on", Theme::Heading(), true},
        {&label, 0, "", Theme::Ink(), true},
        {&label, 1, "1 on", Theme::Ink(), true},
        {&option, 0, "0", Theme::Muted(), false},
        {&option, 1, "0", Theme::Muted(), false},
        {&option, 0, "10", Theme::Ink(), false},
        {&option, 0, "20", Theme::Ink(), false},
        {&option, 1, "10", Theme::Muted(), false},
        {&year, 0, "", Theme::Ink(), false},
        {&year, 1, "", Theme::Muted(), false},
    };
    for (const Case& c : cases) {
        const std::optional<CellInk> ink = TextOf(c.row, c.column, QString::fromUtf8(c.count));
        ASSERT_TRUE(ink.has_value());
        EXPECT_EQ(ink->Colour, c.colour) << c.row->Kind.toStdString() << c.column << c.count;
        EXPECT_EQ(ink->Bold, c.bold) << c.row->Kind.toStdString() << c.column << c.count;
    }
    // Without a row there is no colour to give, so callers have to test the result before using
    // it.
    EXPECT_FALSE(TextOf(nullptr, 0, QStringLiteral("0")).has_value());
}

TEST_F(FilterLook, CellBackgrounds)
{
    const FilterRow group = RowOf("group", 0, 0, 1);
    const FilterRow option = RowOf("opt", 3, 31);
    // The case without a row stands for a cell that has none: it is filled like an option, pad bar
    // included.
    struct Case {
        const FilterRow* row;
        bool padFocus;
        QColor colour;
        bool bar;
    } const cases[] = {
        {&group, false, Theme::Band(), false},
        {&group, true, Theme::Band(), false}, // a group heading shows no pad bar
        {&option, false, Theme::Panel(), false},
        {&option, true, Theme::Band(), true},
        {nullptr, false, Theme::Panel(), false},
        {nullptr, true, Theme::Band(), true},
    };
    for (const Case& c : cases) {
        const CellFill fill = BackgroundOf(c.row, c.padFocus);
        EXPECT_EQ(fill.Colour, c.colour) << (c.row ? c.row->Kind.toStdString() : "none") << c.padFocus;
        EXPECT_EQ(fill.PadBar, c.bar) << (c.row ? c.row->Kind.toStdString() : "none") << c.padFocus;
    }
}

TEST(FilterHover, TheAttributeDescriptionTrimmed)
{
    // An option and its attribute heading share the attribute id, so they show the same text. A
    // description of spaces alone counts as none, and a group heading, an id outside the
    // catalogue, a null catalogue and a null row give an empty text.
    Catalog catalog;
    AddAttribute(catalog, 3, 1, QStringLiteral("  Kinds of game \n"));
    AddAttribute(catalog, 4, 1, QStringLiteral("   "));
    const FilterRow option = RowOf("opt", 3, 31);
    const FilterRow heading = RowOf("label", 3, 0, 1);
    const FilterRow group = RowOf("group", 0, 0, 1);
    const FilterRow blank = RowOf("bool", 4);
    const FilterRow unknown = RowOf("bool", 9);
    EXPECT_EQ(HoverText(&catalog, &option), QStringLiteral("Kinds of game"));
    EXPECT_EQ(HoverText(&catalog, &heading), QStringLiteral("Kinds of game"));
    EXPECT_EQ(HoverText(&catalog, &group), QString());
    EXPECT_EQ(HoverText(&catalog, &blank), QString());
    EXPECT_EQ(HoverText(&catalog, &unknown), QString());
    EXPECT_EQ(HoverText(nullptr, &option), QString());
    EXPECT_EQ(HoverText(&catalog, nullptr), QString());
}

} // namespace
