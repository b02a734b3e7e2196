/*
 * Checks the conversion between filter states with list settings and their JSON text. Text goes
 * through ParseObject and ReadDefinition into Parts, and Make with Compact turns those back into
 * text. Writing gives one canonical form, with inactive states and default settings left out, so
 * equal lists have equal texts. Reading is lenient about values by default and strict with
 * Values::Exact, but a wrong container fails with BadShape in either mode.
 */
#include "catalogue/ListDefinition.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <utility>

namespace {

using namespace ListDefinition;

CatFilterStatePtr StateOf(CatFilterState state)
{
    return CatFilterStatePtr::create(std::move(state));
}

// Runs text through the whole chain of parsing, reading, making and printing. The marker text
// stands in for a failed parse, so the caller's comparison shows it instead of an empty optional
// being dereferenced.
QString ReadAndWriteBack(const QString& text)
{
    const std::optional<Json> definition = ParseObject(text);
    if (!definition)
        return QStringLiteral("<not an object>");
    const Parts parts = ReadDefinition(*definition);
    return Compact(Make(&parts.States, parts.Settings));
}

// Two tables hold the same filters when they hold the same active states.
void ExpectSameFilters(const FilterStates& a, const FilterStates& b)
{
    // Ids are sorted because the order in which the table hands out its entries must not count in
    // the comparison.
    const auto active = [](const FilterStates& states) {
        QList<qint64> ids;
        for (auto it = states.cbegin(); it != states.cend(); ++it) {
            if (it.value()->IsActive())
                ids.append(it.key());
        }
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    // A failed assertion leaves just this helper, not the test that called it. Once it has passed,
    // both tables hold the ids looked up below, so the pointers can be dereferenced.
    ASSERT_EQ(active(a), active(b));
    for (const qint64 id : active(a)) {
        const CatFilterState& x = *a.value(id);
        const CatFilterState& y = *b.value(id);
        EXPECT_EQ(x.Opts, y.Opts) << id;
        EXPECT_EQ(x.NotOpts, y.NotOpts) << id;
        EXPECT_EQ(x.Vals, y.Vals) << id;
        EXPECT_EQ(x.HasMin, y.HasMin) << id;
        EXPECT_EQ(x.HasMax, y.HasMax) << id;
        // A bound's value means something only while its flag is set, so values behind a cleared
        // flag may differ.
        if (x.HasMin) {
            EXPECT_EQ(x.MinValue, y.MinValue) << id;
        }
        if (x.HasMax) {
            EXPECT_EQ(x.MaxValue, y.MaxValue) << id;
        }
        EXPECT_EQ(x.IsOn, y.IsOn) << id;
    }
}

TEST(ListDefinition, WrittenDefinitionsRoundTripByteForByte)
{
    // The texts are already in canonical form: ids ascending, o, n and v present, and settings in
    // the order hot, fav, never, limit, reverse. The id 9007199254740993 is 2^53 + 1, which a
    // double cannot hold, so it would come back changed if numbers passed through floating point.
    const char* const texts[] = {
        R"({"states":{}})",
        R"({"states":{"4":{"o":[],"n":[],"v":[],"min":2}}})",
        R"({"states":{"4":{"o":[],"n":[],"v":[],"max":1}},"limit":20})",
        R"({"states":{"1":{"o":[],"n":[],"v":[1987,1991],"max":1993},"3":{"o":[31,33],"n":[34],"v":[]},)"
        R"("8":{"o":[],"n":[],"v":[],"on":true}},"hot":2,"fav":true,"never":true,"limit":20,"reverse":true})",
        R"({"states":{"-5":{"o":[-2],"n":[],"v":[],"min":-10,"max":0}},"hot":3})",
        R"({"states":{"9007199254740993":{"o":[9007199254740993],"n":[],"v":[]}},"never":true})",
        R"({"states":{"6":{"o":[],"n":[61,62,63],"v":[],"min":0}},"fav":true,"reverse":true})",
    };
    for (const char* text : texts)
        EXPECT_EQ(ReadAndWriteBack(QString::fromUtf8(text)), QString::fromUtf8(text));
}

TEST(ListDefinition, WritingAndReadingKeepTheFiltersAndSettings)
{
    FilterStates states;
    // Ids and options are put in out of order. They are written by number, so 12 comes after 7,
    // where sorting the names as text would put it before.
    states.insert(12, StateOf({.Opts = {5, 3}, .NotOpts = {9}}));
    states.insert(1, StateOf({.Vals = {1991, 1987}, .HasMin = true, .MinValue = 1990}));
    states.insert(7, StateOf({.HasMax = true, .MaxValue = 4, .IsOn = true}));
    states.insert(30, StateOf({})); // inactive: left out
    const ListSettings settings{.HotMode = 1, .FavOnly = true, .NeverOnly = false, .ListLimit = 50};

    const QString text = Compact(Make(&states, settings));
    EXPECT_EQ(text,
        R"({"states":{"1":{"o":[],"n":[],"v":[1987,1991],"min":1990},"7":{"o":[],"n":[],"v":[],"max":4,"on":true},)"
        R"("12":{"o":[3,5],"n":[9],"v":[]}},"hot":1,"fav":true,"limit":50})");
    const Parts back = ReadDefinition(*ParseObject(text));
    // The table read back has three entries and the original four, as 30 was not written. They
    // count as the same because just the active states are compared.
    ExpectSameFilters(back.States, states);
    EXPECT_EQ(back.Settings, settings);
}

TEST(ListDefinition, IdSetsAreWrittenInAscendingOrder)
{
    EXPECT_EQ(DictKeysJSON({}).dump(), "[]");
    EXPECT_EQ(DictKeysJSON({31, -2, 7}).dump(), "[-2,7,31]");
}

TEST(ListDefinition, StatesWriteOnlyActiveStatesWithAllThreeArrays)
{
    FilterStates inactiveOnly;
    inactiveOnly.insert(3, StateOf({}));
    // HasMin and HasMax decide whether there is a bound. Without them the state is inactive,
    // whatever numbers it holds.
    inactiveOnly.insert(4, StateOf({.MinValue = 7, .MaxValue = 9})); // bounds without their flags
    EXPECT_EQ(StatesToJSON(&inactiveOnly).dump(), "{}");
    EXPECT_EQ(StatesToJSON(nullptr).dump(), "{}");

    FilterStates lowerBound;
    lowerBound.insert(1, StateOf({.HasMin = true, .MinValue = 1990}));
    EXPECT_EQ(StatesToJSON(&lowerBound).dump(), R"({"1":{"o":[],"n":[],"v":[],"min":1990}})");
}

TEST(ListDefinition, SettingsAtTheirDefaultsAreLeftOut)
{
    struct Case {
        ListSettings settings;
        // A limit of 0 or below means no limit, and a negative hot mode counts as off, so neither
        // is written. The "states" member stays even when it is empty.
        const char* text;
    } const cases[] = {
        {{}, R"({"states":{}})"},
        {{.HotMode = 2, .ListLimit = 20}, R"({"states":{},"hot":2,"limit":20})"},
        {{.ListLimit = 0}, R"({"states":{}})"},
        {{.ListLimit = -3}, R"({"states":{}})"},
        {{.HotMode = -1, .NeverOnly = true}, R"({"states":{},"never":true})"},
        {{.ListReverse = true}, R"({"states":{},"reverse":true})"},
    };
    for (const Case& c : cases) {
        FilterStates none;
        // An inactive state in the table must give the same text as an empty table.
        none.insert(2, StateOf({}));
        EXPECT_EQ(Compact(Make(&none, c.settings)), QString::fromUtf8(c.text));
    }
}

TEST(ListDefinition, OneAttributeDefinitions)
{
    // These short definitions lack the empty o, n and v arrays that Make writes. The kind is
    // matched without regard to case, "on" ignores the number passed, and an unknown kind gives a
    // state without rules.
    struct Case {
        const char* kind;
        const char* text;
    } const cases[] = {
        {"min", R"({"states":{"4":{"min":2}}})"},
        {"max", R"({"states":{"4":{"max":2}}})"},
        {"MAX", R"({"states":{"4":{"max":2}}})"},
        {"On", R"({"states":{"4":{"on":true}}})"},
        {"between", R"({"states":{"4":{}}})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Compact(ListDef(4, QString::fromUtf8(c.kind), 2)), QString::fromUtf8(c.text)) << c.kind;
}

TEST(ListDefinition, ReadingStatesTable)
{
    struct Case {
        const char* name;
        const char* states;
        qint64 id;
        QSet<qint64> opts;
        bool hasMin;
        qint64 minValue;
        bool isOn;
        // Members that come to the same id replace one another and are not merged: "12" and "12.7"
        // both give 12, and just option 2 of the later one remains. Inactive states are still
        // entered in the table, unlike in writing. Fractions are cut off, not rounded, so 2.9
        // becomes 2.
        bool active;
    } const cases[] = {
        {"repeated option is one entry", R"({"12":{"o":[3,3,5]}})", 12, {3, 5}, false, 0, false, true},
        {"later member of the same id wins", R"({"12":{"o":[1]},"12.7":{"o":[2]}})", 12, {2}, false, 0, false,
            true},
        {"a lower bound of 0 is a bound", R"({"3":{"min":0}})", 3, {}, true, 0, false, true},
        {"on false is inactive", R"({"3":{"on":false}})", 3, {}, false, 0, false, false},
        {"unknown keys only is inactive", R"({"3":{"x":1}})", 3, {}, false, 0, false, false},
        {"a name without a number is 0", R"({"abc":{"on":true}})", 0, {}, false, 0, true, true},
        {"fractions of values are dropped", R"({"5":{"o":[2.9],"min":3.7}})", 5, {2}, true, 3, false, true},
    };
    for (const Case& c : cases) {
        const Json object = Json::parse(c.states);
        const FilterStates states = StatesFromJSON(&object);
        ASSERT_EQ(states.size(), 1) << c.name;
        const CatFilterStatePtr state = states.value(c.id);
        // Looking up an id that is not in the table gives a null pointer, so this must hold before
        // the fields are read.
        ASSERT_TRUE(state) << c.name;
        EXPECT_EQ(state->Opts, c.opts) << c.name;
        EXPECT_EQ(state->HasMin, c.hasMin) << c.name;
        EXPECT_EQ(state->MinValue, c.minValue) << c.name;
        EXPECT_EQ(state->IsOn, c.isOn) << c.name;
        EXPECT_EQ(state->IsActive(), c.active) << c.name;
    }
    EXPECT_TRUE(StatesFromJSON(nullptr).isEmpty());
}

TEST(ListDefinition, ExactReadingRefusesValuesOfOtherKinds)
{
    // Each is read with conversions, and refused when only numbers (and Booleans for "on") are taken.
    const char* const converted[] = {
        R"({"1":{"o":["3"]}})",
        R"({"1":{"n":[true]}})",
        R"({"1":{"v":[{}]}})",
        R"({"1":{"min":"1990"}})",
        R"({"1":{"max":null}})",
        R"({"1":{"on":"true"}})",
        R"({"1":{"on":null}})",
    };
    for (const char* text : converted) {
        const Json object = Json::parse(text);
        // The lenient read must still produce the state, which shows that the mode and not the
        // text causes the refusal below.
        EXPECT_EQ(StatesFromJSON(&object).size(), 1) << text;
        EXPECT_THROW(StatesFromJSON(&object, Values::Exact), BadShape) << text;
    }

    // Exact is about the kind of a value, not its precision: 2.5 and 1995.9 are accepted and cut
    // to 2 and 1995, and the number 1 is accepted for "on".
    const Json exact
        = Json::parse(R"({"4":{"o":[2.5],"n":[7],"min":1990,"max":1995.9,"on":1},"9":{"on":false}})");
    const FilterStates states = StatesFromJSON(&exact, Values::Exact);
    ASSERT_EQ(states.size(), 2);
    const CatFilterStatePtr state = states.value(4);
    ASSERT_TRUE(state);
    EXPECT_EQ(state->Opts, QSet<qint64>{2});
    EXPECT_EQ(state->NotOpts, QSet<qint64>{7});
    EXPECT_EQ(state->MinValue, 1990);
    EXPECT_EQ(state->MaxValue, 1995);
    EXPECT_TRUE(state->IsOn);
    EXPECT_FALSE(states.value(9)->IsOn);
}

TEST(ListDefinition, AnEmptyDefinitionMeansAllGames)
{
    Json definition = Json::object();
    const Parts parts = ReadDefinition(definition);
    EXPECT_TRUE(parts.States.isEmpty());
    EXPECT_EQ(parts.Settings, ListSettings{});

    // False and 0 are interchangeable here and equal the defaults, and the unknown member "x" is
    // passed over.
    definition = Json::parse(R"({"hot":false,"fav":0,"never":false,"limit":0,"reverse":0,"x":5})");
    EXPECT_EQ(ReadDefinition(definition).Settings, ListSettings{});
}

TEST(ListDefinition, BadShapesFailTheWholeRead)
{
    // Single values may be converted, but arrays and objects may not be replaced by something
    // else. In the third text the valid state 1 comes before the bad state 2, and the read still
    // throws instead of returning a part.
    const char* const definitions[] = {
        R"({"states":[]})",
        R"({"states":5})",
        R"({"states":{"1":{"o":[1]},"2":3}})",
        R"({"states":{"1":{"o":5}}})",
        R"({"states":{"1":{"n":{}}}})",
        R"({"states":{"1":{"v":"1990"}}})",
    };
    for (const char* text : definitions)
        EXPECT_THROW(ReadDefinition(Json::parse(text)), BadShape) << text;
}

TEST(ListDefinition, MemberNamesGiveAttributeIds)
{
    // The number is taken from the start of the name, after an optional space and sign, and ends
    // at the first character that does not fit. Without leading digits the id is 0, so unrelated
    // names such as "x12" and ".5" share it. Too large a number is held at the largest qint64.
    struct Case {
        std::string name;
        qint64 id;
    } const cases[] = {
        {"12", 12},
        {"12.7", 12},
        {" 7", 7},
        {"-4", -4},
        {"+4", 4},
        {"x12", 0},
        {"", 0},
        {".5", 0},
        {"99999999999999999999", std::numeric_limits<qint64>::max()},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IdOfKey(c.name), c.id) << c.name;
}

TEST(ListDefinition, TextsThatAreNoObjectParseToNothing)
{
    // Broken JSON such as "{" and valid JSON of another kind such as "[]" give the same empty
    // result, and neither lets an exception out.
    for (const char* text : {"", "[]", "5", "{", "\"x\"", "null"})
        EXPECT_FALSE(ParseObject(QString::fromUtf8(text)).has_value()) << text;
    EXPECT_TRUE(ParseObject(QStringLiteral(" {} ")).has_value());
}

} // namespace
