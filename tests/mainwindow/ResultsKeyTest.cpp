// The result key and the rows key.

#include "mainwindow/results/CountText.h"
#include "mainwindow/results/ResultKey.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// With all three sets empty the state counts as inactive, unless the caller then switches on a
// flag such as IsOn or HasMax.
CatFilterStatePtr State(QSet<qint64> opts, QSet<qint64> notOpts = {}, QSet<qint64> vals = {})
{
    auto state = CatFilterStatePtr::create();
    state->Opts = std::move(opts);
    state->NotOpts = std::move(notOpts);
    state->Vals = std::move(vals);
    return state;
}

CatGamePtr GameWithId(qint64 configId)
{
    auto game = CatGamePtr::create();
    game->ConfigID = configId;
    return game;
}

// The key has five sections split by '#': filters, search text, settings, similar game, own
// configurations. A filter reads as its id, IsOn, HasMin with its value, HasMax with its value,
// then the chosen, excluded and value lists, so 7 with options 12 and 3 ends in "|3,12||". In the
// settings, "3TrueTrue0" is sort column 3, descending, grouped and show_adult "0".
TEST(ResultsKey, WorkedExample)
{
    QHash<qint64, CatFilterStatePtr> states{{7, State({12, 3})}};
    ResultKeyInputs inputs;
    inputs.states = &states;
    inputs.searchText = "ball";
    inputs.statsLoaded = true;
    inputs.sortCol = 3;
    inputs.sortDesc = true;
    inputs.showAdult = "0";
    inputs.localGames = 2;
    EXPECT_EQ(ResultKeyOf(inputs), "7:FalseFalse0False0|3,12||#ball#0FalseFalseTrue0False3TrueTrue0##False2");
}

TEST(ResultsKey, SectionsFollowTheirInputs)
{
    QHash<qint64, CatFilterStatePtr> states;
    ResultKeyInputs inputs;
    inputs.states = &states;
    // With nothing chosen the filter, search and similar-game sections are empty, but the settings
    // are still written out with their defaults.
    EXPECT_EQ(ResultKeyOf(inputs), "##0FalseFalseFalse0False0FalseTrue##False0");

    // An inactive state adds nothing; ids and keys go in number order.
    states.insert(40, CatFilterStatePtr::create());
    states.value(40)->MinValue = 5; // a bound's value alone is not active
    EXPECT_EQ(ResultKeyOf(inputs), "##0FalseFalseFalse0False0FalseTrue##False0");
    // State 12 goes in before state 3, and its excluded options as 9 before 2; the key must still
    // give 3 before 12 and 2 before 9.
    states.insert(12, State({}, {9, 2}, {1991}));
    // This state is empty when inserted and becomes active through the flags set on it next.
    states.insert(3, State({}));
    states.value(3)->IsOn = true;
    states.value(3)->HasMax = true;
    states.value(3)->MaxValue = -4;
    EXPECT_EQ(ResultKeyOf(inputs).section('#', 0, 0), "3:TrueFalse0True-4|||;12:FalseFalse0False0||2,9|1991");

    inputs.list.SimilarTo = GameWithId(4711);
    inputs.list.LocalOnly = true;
    inputs.localGames = 3;
    // The search text goes in as typed, with its '#' and its trailing blank. That shifts the
    // sections, so the test below compares the whole end of the key instead of cutting it up.
    inputs.searchText = "a#b ";
    inputs.list.HotMode = 2;
    inputs.list.FavOnly = true;
    inputs.list.NeverOnly = true;
    inputs.list.ListLimit = 50;
    inputs.list.ListReverse = true;
    inputs.grouped = false;
    inputs.showMature = "1";
    EXPECT_TRUE(ResultKeyOf(inputs).endsWith("#a#b #2TrueTrueFalse50True0FalseFalse1#4711#True3"));
}

// Each case starts from the same base, changes one input and must alter one section alone. An
// input missing from the key would let two different lists pass for the same one.
TEST(ResultsKey, EachInputChangesItsOwnSection)
{
    QHash<qint64, CatFilterStatePtr> none;
    QHash<qint64, CatFilterStatePtr> active{{5, State({1})}};
    ResultKeyInputs base;
    base.states = &none;
    base.searchText = "ball";
    const QString plain = ResultKeyOf(base);
    // The values double as section numbers, so their order must match the order of the sections in
    // the key.
    enum Section { Filters, Search, Settings, SimilarGame, Own };
    struct Case {
        const char* input;
        Section section;
        std::function<void(ResultKeyInputs&)> change;
    } cases[] = {
        {"an active filter state", Filters, [&active](ResultKeyInputs& in) { in.states = &active; }},
        {"the search text", Search, [](ResultKeyInputs& in) { in.searchText = "bull"; }},
        {"a trailing blank", Search, [](ResultKeyInputs& in) { in.searchText = "ball "; }},
        {"a leading blank", Search, [](ResultKeyInputs& in) { in.searchText = " ball"; }},
        {"the letter case", Search, [](ResultKeyInputs& in) { in.searchText = "Ball"; }},
        {"hot mode", Settings, [](ResultKeyInputs& in) { in.list.HotMode = 1; }},
        {"favourites only", Settings, [](ResultKeyInputs& in) { in.list.FavOnly = true; }},
        {"never played only", Settings, [](ResultKeyInputs& in) { in.list.NeverOnly = true; }},
        {"play counts received", Settings, [](ResultKeyInputs& in) { in.statsLoaded = true; }},
        {"limit", Settings, [](ResultKeyInputs& in) { in.list.ListLimit = 10; }},
        {"reversed", Settings, [](ResultKeyInputs& in) { in.list.ListReverse = true; }},
        {"sort column", Settings, [](ResultKeyInputs& in) { in.sortCol = 3; }},
        {"descending", Settings, [](ResultKeyInputs& in) { in.sortDesc = true; }},
        {"not grouped", Settings, [](ResultKeyInputs& in) { in.grouped = false; }},
        {"show_adult", Settings, [](ResultKeyInputs& in) { in.showAdult = "1"; }},
        {"show_mature", Settings, [](ResultKeyInputs& in) { in.showMature = "0"; }},
        {"similar game", SimilarGame, [](ResultKeyInputs& in) { in.list.SimilarTo = GameWithId(42); }},
        {"own configurations only", Own, [](ResultKeyInputs& in) { in.list.LocalOnly = true; }},
        {"an own configuration more", Own, [](ResultKeyInputs& in) { in.localGames = 1; }},
    };
    // The unchanged key is in the set from the start, so an input without effect fails the
    // uniqueness check as well.
    QSet<QString> keys{plain};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        ResultKeyInputs inputs = base;
        c.change(inputs);
        const QString key = ResultKeyOf(inputs);
        // Four separators mean five sections. This is asserted first because cutting the key by
        // number makes sense only then.
        ASSERT_EQ(key.count('#'), 4);
        for (int section = Filters; section <= Own; ++section) {
            // Both sides are booleans: the section has to differ exactly when it is the one the
            // case names, so a change that spills into another section fails too.
            EXPECT_EQ(key.section('#', section, section) != plain.section('#', section, section),
                section == c.section)
                << "section " << section;
        }
        // No two inputs give the same key (favourites only and never played only included).
        EXPECT_FALSE(keys.contains(key)) << key.toStdString();
        keys.insert(key);
    }
}

TEST(ResultsKey, TickOrderDoesNotMatter)
{
    QHash<qint64, CatFilterStatePtr> first{{7, State({12})}};
    // One set receives 12 and then 3, the other 3 and then 12. Both must be written as "3,12", or
    // ticking the same boxes in another order would give a new key.
    first.value(7)->Opts.insert(3);
    QHash<qint64, CatFilterStatePtr> second{{7, State({3})}};
    second.value(7)->Opts.insert(12);
    ResultKeyInputs a;
    a.states = &first;
    ResultKeyInputs b;
    b.states = &second;
    EXPECT_EQ(ResultKeyOf(a), ResultKeyOf(b));
}

// An absent setting adds nothing to the key while a stored "0" adds that digit, so the two stay
// distinct.
TEST(ResultsKey, AbsentAndStoredSettingsDiffer)
{
    ResultKeyInputs absent;
    ResultKeyInputs stored;
    stored.showAdult = "0";
    EXPECT_NE(ResultKeyOf(absent), ResultKeyOf(stored));
}

TEST(ResultsKey, RowsKey)
{
    // The nine fields are split by '|' and start with hot mode, sort column, descending and
    // grouped; the limit is the seventh. Defaults give column 0, ascending and grouped.
    EXPECT_EQ(RowsKeyOf({}), "0|0|False|True|False|False|0|False|False");
    RowsKeyInputs inputs{.list = {.HotMode = 1,
                             .FavOnly = true,
                             .NeverOnly = true,
                             .ListLimit = 10,
                             .ListReverse = true,
                             .LocalOnly = true,
                             .SimilarTo = GameWithId(42)},
        .sortCol = 5,
        .sortDesc = true,
        .grouped = false};
    // The similar game's id 42 does not appear in this key, unlike in the result key, which
    // carries the id itself.
    EXPECT_EQ(RowsKeyOf(inputs), "1|5|True|False|True|True|10|True|True");
}

} // namespace

namespace {

TEST(ResultsCountText, ThousandsAreGrouped)
{
    // The values sit on both sides of each new separator: 999 has none and 1000 the first, 999999
    // has one and 1234567 two. A minus sign stays outside the groups, so -1234 becomes "-1,234".
    struct Case {
        qint64 value;
        const char* text;
    } cases[] = {{0, "0"}, {7, "7"}, {999, "999"}, {1000, "1,000"}, {1234, "1,234"}, {999999, "999,999"},
        {1234567, "1,234,567"}, {-1234, "-1,234"}};
    for (const Case& c : cases)
        EXPECT_EQ(GroupedNumber(c.value), c.text) << c.value;
    // Zero takes the plural; one takes the singular. The number in front is grouped in the same
    // way as above.
    EXPECT_EQ(GamesText(0), "0 games");
    EXPECT_EQ(GamesText(1), "1 game");
    EXPECT_EQ(GamesText(1234), "1,234 games");
    EXPECT_EQ(ConfigurationsText(1), "1 configuration");
    EXPECT_EQ(ConfigurationsText(2), "2 configurations");
}

} // namespace
