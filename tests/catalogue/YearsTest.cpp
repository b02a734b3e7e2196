/*
 * Checks how integer attributes are prepared for filtering: whether one is treated as a year,
 * which years get rows of their own, which distinct numbers occur and which minimum steps are
 * offered. WithValues builds a catalogue with a single attribute and one game per value, so a case
 * is described fully by its key, numbers and optional setting. Most rules are covered by tables of
 * cases, the rest by separate tests of the cache and of distinct numbers.
 */
#include "support/CatalogueFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <optional>

namespace {

// A catalogue whose only attribute (id 1) has the key, and one game for each value.
QSharedPointer<Catalog> WithValues(const QTemporaryDir& dir, const char* key, const QList<qint64>& values,
    std::optional<QString> steps = {}, const char* type = "int")
{
    CatalogueFixture fixture;
    fixture.Attribute(1, QLatin1StringView(key), QLatin1StringView(type));
    // Ids start at 1, for the games as for the attribute. An empty list gives a catalogue with the
    // attribute but no games.
    for (qsizetype i = 0; i < values.size(); ++i)
        fixture.Game(i + 1, QStringLiteral("Game %1").arg(i + 1)).ConfigValue(i + 1, 1, {}, values[i]);
    // The optional tells a missing setting from an empty one, and the step cases test both.
    if (steps)
        fixture.Setting("filter_steps", *steps);
    return fixture.Load(dir.path());
}

// Expected results for one set of values: rows lists the years shown singly, and laterFrom is
// where the joint row for later years starts, or 0 when there is none.
struct YearCase {
    const char* what;
    const char* key;
    QList<qint64> values;
    bool yearLike;
    QList<qint64> rows;
    qint64 laterFrom;
};

// Lets GoogleTest name the case in its output and not print the struct as raw bytes.
void PrintTo(const YearCase& c, std::ostream* out)
{
    *out << c.what;
}

class CatalogueYears : public testing::TestWithParam<YearCase> { };

TEST_P(CatalogueYears, YearTestAndRows)
{
    const YearCase& c = GetParam();
    QTemporaryDir dir;
    const auto catalog = WithValues(dir, c.key, c.values);
    ASSERT_TRUE(catalog);
    const CatAttribute& attribute = *catalog->AttrByID.value(1);
    EXPECT_EQ(catalog->IsYearLike(1), c.yearLike) << c.what;
    // Starts at a value no case expects, so a result of 0 must have been written by YearRows.
    qint64 laterFrom = -1;
    EXPECT_EQ(catalog->YearRows(attribute, laterFrom), c.rows) << c.what;
    EXPECT_EQ(laterFrom, c.laterFrom) << c.what;
}

// The key "year" in any case is enough; otherwise the smallest value must be above 1000, so 1001
// passes and 1000 does not. Rows hold the distinct years from 1001 to 1999 in ascending order,
// also for an attribute that is not year-like. From {2010, 1990, 500, 1987, 2001, 1990} the 500 is
// passed over, 1990 appears once, and 2001 and 2010 go into the joint row from 2000.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueYears,
    testing::Values(YearCase{"key year without values", "Year", {}, true, {}, 0},
        YearCase{"key in capitals", "YEAR", {1990}, true, {1990}, 0},
        YearCase{"smallest value 1001", "released", {1001, 1500}, true, {1001, 1500}, 0},
        YearCase{"smallest value 1000", "released", {1000, 1990, 1991}, false, {1990, 1991}, 0},
        YearCase{"only 0 and 1", "released", {0, 1, 1}, false, {}, 0},
        YearCase{"years from the key, small values passed over", "year", {2010, 1990, 500, 1987, 2001, 1990},
            true, {1987, 1990}, 2000},
        YearCase{"the same values without the key", "released", {2010, 1990, 500, 1987, 2001}, false,
            {1987, 1990}, 2000},
        YearCase{"all years from 2000 on", "year", {2000, 2004}, true, {}, 2000}));

TEST(CatalogueYearsCache, AnswersAreKeptPerAttribute)
{
    QTemporaryDir dir;
    const auto catalog = WithValues(dir, "released", {1990});
    ASSERT_TRUE(catalog);
    EXPECT_TRUE(catalog->YearLike.isEmpty());
    EXPECT_TRUE(catalog->IsYearLike(1));
    EXPECT_FALSE(catalog->IsYearLike(77)) << "an unknown attribute";
    // The unknown id is remembered as well, with the answer false.
    EXPECT_EQ(catalog->YearLike, (QHash<qint64, bool>{{1, true}, {77, false}}));
    // Alters the stored answer by hand; a fresh calculation would give true again for 1990.
    catalog->YearLike[1] = false;
    EXPECT_FALSE(catalog->IsYearLike(1)) << "the cached answer is used";
}

// From {4, 2, 1, 0, 4, -2, 3} the values below 2 are dropped and the second 4 is merged, leaving
// {2, 3, 4}. The second catalogue holds the same kind of numbers under an "option" attribute and
// must give neither numbers nor steps.
TEST(CatalogueDistinctInts, AscendingTwoAndAboveOfIntAttributesOnly)
{
    QTemporaryDir dir;
    const auto catalog = WithValues(dir, "players_max", {4, 2, 1, 0, 4, -2, 3});
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->DistinctInts(*catalog->AttrByID.value(1)), QList<qint64>({2, 3, 4}));
    QTemporaryDir other;
    const auto options = WithValues(other, "players_max", {4, 2}, {}, "option");
    ASSERT_TRUE(options);
    EXPECT_TRUE(options->DistinctInts(*options->AttrByID.value(1)).isEmpty());
    EXPECT_TRUE(options->Steps(*options->AttrByID.value(1)).isEmpty());
}

struct StepsCase {
    const char* what;
    QList<qint64> values;
    std::optional<QString> setting;
    QList<qint64> steps;
};

void PrintTo(const StepsCase& c, std::ostream* out)
{
    *out << c.what;
}

class CatalogueSteps : public testing::TestWithParam<StepsCase> { };

// The largest value limits the steps, but a step need not occur among the values: {8, 3} still
// offers 4, 5 and 6.
TEST_P(CatalogueSteps, FromTheSettingUpToTheLargestValue)
{
    const StepsCase& c = GetParam();
    QTemporaryDir dir;
    const auto catalog = WithValues(dir, "players_max", c.values, c.setting);
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->Steps(*catalog->AttrByID.value(1)), c.steps) << c.what;
}

// With a largest value of 8, "3,2,9,2.7,3.5" gives {3, 2}: 9 is too high, while 2.7 and 3.5 are
// cut to 2 and 3, which are already there. In "x, ,1,4abc,, 5 " the 1 is too low, "4abc" counts as
// 4 and the blanks around 5 are ignored. An empty setting brings back the default steps, but text
// without a usable number gives none.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueSteps,
    testing::Values(StepsCase{"default, largest 4", {1, 4, 2}, {}, {2, 3, 4}},
        StepsCase{"default, largest 8", {8, 3}, {}, {2, 3, 4, 5, 6, 8}},
        StepsCase{"largest 1", {1, 0}, {}, {}},
        StepsCase{
            "setting order kept, repeats once, fractions cut", {8}, QStringLiteral("3,2,9,2.7,3.5"), {3, 2}},
        StepsCase{"a step named a hundred thousand times", {8},
            QStringLiteral("4,").repeated(100'000) + QStringLiteral("2"), {4, 2}},
        StepsCase{"pieces that give no step", {8}, QStringLiteral("x, ,1,4abc,, 5 "), {4, 5}},
        StepsCase{"present but empty is the default", {3}, QStringLiteral(""), {2, 3}},
        StepsCase{"no usable number", {8}, QStringLiteral("none"), {}}));

} // namespace
