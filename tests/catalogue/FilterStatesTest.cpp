/*
 * Checks how a catalogue's filter states and query words change, on default-made catalogues
 * without a database. State hands out the state of an attribute and makes it on first use,
 * ApplyPreset puts a new set of states in place of the old one and fills it from the preset's
 * rules, and SetQuery turns typed text into words. The set of states is held by a shared pointer,
 * so a holder of the old set is not affected by a preset.
 */
#include "catalogue/Catalog.h"

#include <gtest/gtest.h>

#include <ostream>

namespace {

// Builds a rule as the load would. Option 0 stands for no option, while an absent number is kept
// apart from the number 0 by HasInt.
CatRule Rule(qint64 attribute, const char* op, qint64 option = 0, std::optional<qint64> value = {})
{
    CatRule rule;
    rule.AttrID = attribute;
    rule.Op = QLatin1StringView(op);
    rule.OptID = option;
    rule.HasInt = value.has_value();
    rule.IntValue = value.value_or(0);
    return rule;
}

TEST(CatalogueFilterStates, StateIsMadeOnceAndEditedInPlace)
{
    Catalog catalog;
    CatFilterState& first = catalog.State(3);
    EXPECT_FALSE(first.IsActive());
    first.Opts.insert(12);
    // Addresses are compared, not contents: callers may keep the reference and edit through it, so
    // a second call must not make a new state.
    EXPECT_EQ(&catalog.State(3), &first);
    EXPECT_TRUE(catalog.States->value(3)->Opts.contains(12));
    catalog.State(4);
    EXPECT_EQ(catalog.States->size(), 2);
    EXPECT_EQ(&catalog.State(3), &first) << "adding a state keeps the others in place";
}

struct PresetCase {
    const char* what;
    QList<CatRule> rules;
    // The expected state of attribute 1.
    QSet<qint64> opts;
    QSet<qint64> notOpts;
    bool hasMin;
    qint64 min;
    bool hasMax;
    qint64 max;
    bool on;
};

// GoogleTest finds this by argument lookup and prints the case's name where it would otherwise
// dump the bytes of the struct.
void PrintTo(const PresetCase& c, std::ostream* out)
{
    *out << c.what;
}

class CatalogueApplyPreset : public testing::TestWithParam<PresetCase> { };

TEST_P(CatalogueApplyPreset, SetsTheRuleStates)
{
    const PresetCase& c = GetParam();
    Catalog catalog;
    // Attribute 9 is in none of the rules, so its state can only be gone afterwards if the whole
    // set was replaced.
    catalog.State(9).IsOn = true;
    catalog.SetQuery("kept");
    CatPreset preset;
    preset.Rules = c.rules;
    catalog.ApplyPreset(&preset);

    EXPECT_FALSE(catalog.States->contains(9)) << c.what << ": earlier states are dropped";
    EXPECT_EQ(catalog.QueryWords, QStringList({"kept"})) << c.what;
    // Holds for the unknown operator too: a rule makes the state of its attribute even if it sets
    // nothing in it. The check is fatal because the next line dereferences the state.
    ASSERT_TRUE(catalog.States->contains(1)) << c.what;
    const CatFilterState& state = *catalog.States->value(1);
    EXPECT_EQ(state.Opts, c.opts) << c.what;
    EXPECT_EQ(state.NotOpts, c.notOpts) << c.what;
    EXPECT_TRUE(state.Vals.isEmpty()) << c.what;
    EXPECT_EQ(state.HasMin, c.hasMin) << c.what;
    EXPECT_EQ(state.MinValue, c.min) << c.what;
    EXPECT_EQ(state.HasMax, c.hasMax) << c.what;
    EXPECT_EQ(state.MaxValue, c.max) << c.what;
    EXPECT_EQ(state.IsOn, c.on) << c.what;
}

// Operators compare without case. "is" with the number 3 sets both bounds to 3, "is_not" ignores
// its number 4, and "min" without a number still sets a lower bound, of 0. Options of several
// rules add up, while a later bound replaces the earlier one.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueApplyPreset,
    testing::Values(PresetCase{"is option", {Rule(1, "is", 5)}, {5}, {}, false, 0, false, 0, false},
        PresetCase{"IS in capitals", {Rule(1, "IS", 5)}, {5}, {}, false, 0, false, 0, false},
        PresetCase{"is number", {Rule(1, "is", 0, 3)}, {}, {}, true, 3, true, 3, false},
        PresetCase{"is option and number", {Rule(1, "is", 5, 1991)}, {5}, {}, true, 1991, true, 1991, false},
        PresetCase{"two is rules add up", {Rule(1, "is", 5), Rule(1, "is", 6)}, {5, 6}, {}, false, 0, false,
            0, false},
        PresetCase{"is_not option", {Rule(1, "is_not", 7, 4)}, {}, {7}, false, 0, false, 0, false},
        PresetCase{"is_not without option", {Rule(1, "is_not", 0)}, {}, {}, false, 0, false, 0, false},
        PresetCase{"has", {Rule(1, "has")}, {}, {}, false, 0, false, 0, true},
        PresetCase{"min", {Rule(1, "min", 0, 2)}, {}, {}, true, 2, false, 0, false},
        PresetCase{"min without number", {Rule(1, "min")}, {}, {}, true, 0, false, 0, false},
        PresetCase{
            "later min wins", {Rule(1, "min", 0, 2), Rule(1, "min", 0, 4)}, {}, {}, true, 4, false, 0, false},
        PresetCase{"max", {Rule(1, "Max", 0, 1990)}, {}, {}, false, 0, true, 1990, false},
        PresetCase{"unknown operator", {Rule(1, "between", 5, 3)}, {}, {}, false, 0, false, 0, false}));

TEST(CatalogueFilterStates, NoPresetClearsEveryState)
{
    Catalog catalog;
    catalog.State(2).Opts.insert(1);
    // Copies the pointer, not the states, so the last check fails if ApplyPreset empties the set
    // in place.
    const CatFilterStatesPtr held = catalog.States; // as a page keeps its states
    catalog.SetQuery("lotus");
    catalog.ApplyPreset(nullptr);
    EXPECT_TRUE(catalog.States->isEmpty());
    EXPECT_EQ(catalog.QueryWords, QStringList({"lotus"}));
    EXPECT_TRUE(catalog.State(2).Opts.isEmpty()) << "a state asked for anew starts empty";
    EXPECT_EQ(held->value(2)->Opts, QSet<qint64>({1})) << "states held from before are left as they were";
}

TEST(CatalogueFilterStates, SetQuery)
{
    struct Case {
        const char* text;
        QStringList words;
    };
    // Words are split at spaces alone, so a tab stays inside "a\tb". Repeated words are kept, and
    // lower-casing reaches beyond ASCII, as with É.
    const Case cases[] = {
        {"  Lotus   Turbo  ", {"lotus", "turbo"}},
        {"", {}},
        {"     ", {}},
        {"ball pin ball", {"ball", "pin", "ball"}},
        {"a\tb c", {"a\tb", "c"}},
        {"ÉLITE", {"élite"}},
    };
    for (const Case& c : cases) {
        Catalog catalog;
        // Words from before show that the query is replaced, also when the new text holds no word
        // at all.
        catalog.QueryWords = {"stale"};
        catalog.SetQuery(QString::fromUtf8(c.text));
        EXPECT_EQ(catalog.QueryWords, c.words) << c.text;
    }
}

} // namespace
