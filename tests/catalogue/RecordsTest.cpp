/*
 * Checks the records a loaded catalogue is made of, built by hand without a database. Values are
 * kept per attribute id in a map that a version can inherit from its title, and their numbers sit
 * in a small list type. The tests concentrate on identity and ownership: when a lookup returns the
 * stored object, when versions share a title's values and when a write gives them a copy. The
 * filter state is checked for when it counts as active.
 */
#include "catalogue/Catalog.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// ValuesFor looks up and returns null for an absent id, while Entry creates the missing entry. The
// addresses are compared, not the contents, to show that both hand out the stored object itself.
TEST(CatalogueRecords, ValuesForReadsAndEntryMakes)
{
    CatGame game;
    EXPECT_EQ(game.ValuesFor(7), nullptr);
    EXPECT_TRUE(game.Values.IsEmpty()) << "reading must not add an entry";

    CatValues& made = game.Entry(7);
    EXPECT_TRUE(made.Opts.isEmpty() && made.Ints.isEmpty() && made.Texts.isEmpty());
    made.Ints.append(3);
    EXPECT_EQ(game.ValuesFor(7), &made);
    EXPECT_EQ(&game.Entry(7), &made) << "a second Entry returns the stored values";
    EXPECT_EQ(game.Values.Count(), 1);

    game.Entry(9).Opts.append(4);
    // The entries are looked up again after the second one is added, so nothing here depends on
    // the earlier reference outliving a growing map.
    ASSERT_NE(game.ValuesFor(7), nullptr);
    EXPECT_EQ(game.ValuesFor(7)->Ints.toList(), QList<qint64>{3});
    EXPECT_EQ(game.ValuesFor(9)->Opts.toList(), QList<qint64>{4});
    EXPECT_EQ(game.Values.IdAt(0), 7);
    EXPECT_EQ(game.Values.IdAt(1), 9);
}

TEST(CatalogueRecords, GameDefaults)
{
    const CatGame game;
    // -1 stands for no count given; 0 would be a count of the game's own and would keep the
    // setting from being used.
    EXPECT_EQ(game.PictureCount, -1);
    EXPECT_EQ(game.ConfigID, 0);
    EXPECT_TRUE(game.Name.isEmpty() && game.LocalPath.isEmpty() && game.SearchText.isEmpty());
}

// The whole list is compared after each append, so an element lost while the storage grows is
// reported at the value where it happened.
TEST(CatalogueRecords, IntListKeepsOneInPlaceAndGrows)
{
    CatIntList list;
    EXPECT_TRUE(list.isEmpty());
    QList<qint64> expected;
    for (qint64 value = 1; value <= 9; ++value) {
        list.append(value * 11);
        expected.append(value * 11);
        ASSERT_EQ(list.toList(), expected) << value;
    }
    EXPECT_TRUE(list.contains(55));
    EXPECT_FALSE(list.contains(56));

    CatIntList copy = list;
    copy.append(1);
    EXPECT_EQ(list.size(), 9) << "a copy has elements of its own";
    CatIntList moved = std::move(copy);
    EXPECT_EQ(moved.size(), 10);
    EXPECT_EQ(moved.at(9), 1);

    CatIntList one{7};
    // Source and target are the same list here, so the old element must still be readable while
    // the list grows: {7} becomes {7, 7}.
    one.append(one);
    EXPECT_EQ(one.toList(), QList<qint64>({7, 7}));
    // Assigning a shorter list replaces the contents; the two sevens must not linger behind the 3.
    one = CatIntList{3};
    EXPECT_EQ(one.toList(), QList<qint64>({3}));
    one.clear();
    EXPECT_TRUE(one.isEmpty());
}

// Inherit lets a version use its title's entries without copying them. Adding an entry under a new
// id keeps that sharing, but writing to an id the title already has must leave the title and the
// other versions unchanged.
TEST(CatalogueRecords, VersionsShareTheirTitlesValues)
{
    CatValueMap title;
    title.Entry(1).Opts.append(10);
    title.Entry(2).Ints.append(1991);

    CatGame first;
    first.Values.Inherit(title);
    first.Entry(3).Opts.append(30);
    CatGame second;
    second.Values.Inherit(title);
    second.Entry(2).Ints.append(1993); // adds to a title attribute: a copy of its own

    ASSERT_EQ(first.Values.Count(), 3);
    EXPECT_EQ(first.Values.InheritedCount(), 2);
    EXPECT_EQ(first.Values.IdAt(0), 1);
    EXPECT_EQ(first.Values.IdAt(2), 3);
    EXPECT_EQ(first.ValuesFor(1), title.Find(1)) << "shared, not copied";
    EXPECT_EQ(first.ValuesFor(2)->Ints.toList(), QList<qint64>({1991}));

    // One write to attribute 2 ends the sharing for the whole map: attribute 1 no longer counts as
    // inherited either, though both ids are still present.
    EXPECT_EQ(second.Values.InheritedCount(), 0);
    ASSERT_EQ(second.Values.Count(), 2);
    EXPECT_EQ(second.ValuesFor(2)->Ints.toList(), QList<qint64>({1991, 1993}));
    EXPECT_EQ(title.Find(2)->Ints.toList(), QList<qint64>({1991})) << "the title keeps its own";

    CatGame early; // values of its own before the title's arrive
    early.Entry(2).Ints.append(2000);
    early.Entry(4).Opts.append(40);
    // Ids 1 and 2 from the title meet 2 and 4 from the game, giving three entries. Attribute 2 is
    // merged, with 1991 put in front of 2000.
    early.Values.Inherit(title);
    ASSERT_EQ(early.Values.Count(), 3);
    EXPECT_EQ(early.Values.IdAt(0), 1);
    EXPECT_EQ(early.ValuesFor(2)->Ints.toList(), QList<qint64>({1991, 2000})) << "the title's come first";
}

struct MaxIntCase {
    QList<qint64> ints;
    qint64 expected;
};

// GoogleTest finds this by argument type and prints the expected number; without it a failing case
// would be shown as raw bytes.
void PrintTo(const MaxIntCase& c, std::ostream* out)
{
    *out << c.expected;
}

class CatalogueMaxInt : public testing::TestWithParam<MaxIntCase> { };

// The maximum starts from 0, so negative numbers cannot win: {-5, -2} gives 0, the same as an
// empty list.
TEST_P(CatalogueMaxInt, CountsFromZero)
{
    CatValues values;
    for (const qint64 value : GetParam().ints)
        values.Ints.append(value);
    EXPECT_EQ(values.MaxInt(), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, CatalogueMaxInt,
    testing::Values(MaxIntCase{{}, 0}, MaxIntCase{{-5, -2}, 0}, MaxIntCase{{3, 7, 5}, 7}, MaxIntCase{{0}, 0},
        MaxIntCase{{-1, 4}, 4}));

// A bound counts through its flag, not its number: MinValue 1990 without HasMin leaves the filter
// inactive. Any one of the flags or non-empty sets is enough to make it active.
TEST(CatalogueRecords, FilterStateIsActive)
{
    struct Case {
        const char* what;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*change)(CatFilterState&);
        bool active;
    };
    const Case cases[] = {
        {"fresh", [](CatFilterState&) {}, false},
        {"minimum value alone", [](CatFilterState& s) { s.MinValue = 1990; }, false},
        {"maximum value alone", [](CatFilterState& s) { s.MaxValue = 3; }, false},
        {"has minimum", [](CatFilterState& s) { s.HasMin = true; }, true},
        {"has maximum", [](CatFilterState& s) { s.HasMax = true; }, true},
        {"on", [](CatFilterState& s) { s.IsOn = true; }, true},
        {"ticked option", [](CatFilterState& s) { s.Opts.insert(4); }, true},
        {"excluded option", [](CatFilterState& s) { s.NotOpts.insert(4); }, true},
        {"ticked value", [](CatFilterState& s) { s.Vals.insert(1991); }, true},
        {"ticked and unticked",
            [](CatFilterState& s) {
                // Unticking empties the set again, so the state is judged by what it holds now and
                // not by having been touched.
                s.Opts.insert(4);
                s.Opts.remove(4);
            },
            false},
    };
    for (const Case& c : cases) {
        CatFilterState state;
        c.change(state);
        EXPECT_EQ(state.IsActive(), c.active) << c.what;
    }
}

} // namespace
