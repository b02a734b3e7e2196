/*
 * Checks name classification, game ordering, lookups and time marks of a Catalog without loading
 * one from disk. The first two are static calls driven by tables of cases. The others build an
 * empty Catalog and, where needed, put entries straight into its public members before asking for
 * them.
 */
#include "catalogue/Catalog.h"

#include <gtest/gtest.h>

namespace {

TEST(CatalogueLookups, StartsAlphaNum)
{
    struct Case {
        const char* text;
        bool expected;
    };
    // The last two cases start with the characters that directly follow Z and z in ASCII, so a
    // range check that runs one too far fails here.
    const Case cases[] = {{"9 Lives", true}, {"lemmings", true}, {"Lemmings", true}, {"z", true}, {"Z", true},
        {"'Allo 'Allo", false}, {"-x", false}, {" Space", false}, {"", false}, {"_under", false},
        {"!", false}, {"[bracket", false}, {"{brace", false}};
    for (const Case& c : cases)
        EXPECT_EQ(Catalog::StartsAlphaNum(QString::fromUtf8(c.text)), c.expected) << c.text;
}

CatGame Named(const QString& sortName, const QString& name)
{
    CatGame game;
    game.SortName = sortName;
    game.Name = name;
    return game;
}

TEST(CatalogueLookups, CompareGames)
{
    struct Case {
        const char* aSort;
        const char* aName;
        const char* bSort;
        const char* bName;
        int expected;
    };
    // The sort name decides first, ignoring case, and the name only breaks a tie: "alpha" and
    // "ALPHA" are equal, so x before y gives -1.
    const Case cases[] = {
        {"!Bang", "zzz", "Alpha", "aaa", -1},
        {"Alpha", "aaa", "!Bang", "zzz", 1},
        {"9 Lives", "x", "Alpha", "x", -1},
        {"alpha", "x", "ALPHA", "y", -1},
        {"ALPHA", "Same", "alpha", "same", 0},
        {"Beta", "x", "alpha", "x", 1},
        {"!a", "x", "!b", "x", -1},
        {"Abc", "x", "Abcd", "x", -1},
    };
    for (const Case& c : cases) {
        const CatGame a = Named(c.aSort, c.aName);
        const CatGame b = Named(c.bSort, c.bName);
        EXPECT_EQ(Catalog::CompareGames(a, b), c.expected) << c.aSort << " / " << c.bSort;
    }
}

TEST(CatalogueLookups, UnloadedCatalogueAnswersDefaults)
{
    Catalog catalog;
    EXPECT_EQ(catalog.Setting("filter_steps", "2,3"), "2,3");
    EXPECT_EQ(catalog.Attr("year"), nullptr);
    EXPECT_TRUE(catalog.Games.isEmpty());
    EXPECT_FALSE(catalog.CountByTitle);
}

TEST(CatalogueLookups, AttrFindsByKeyWithoutCase)
{
    Catalog catalog;
    auto year = CatAttributePtr::create();
    year->ID = 4;
    year->Key = "year";
    // The key is stored in lower case, and "Year" has to find it too.
    catalog.AttrByKey.insert("year", year);
    EXPECT_EQ(catalog.Attr("year"), year.data());
    EXPECT_EQ(catalog.Attr("Year"), year.data());
    EXPECT_EQ(catalog.Attr("players_max"), nullptr);
}

TEST(CatalogueLookups, MarkRecordsEveryCall)
{
    Catalog catalog;
    catalog.Mark("step");
    catalog.Mark("step");
    EXPECT_EQ(catalog.Timings, QStringList({"step", "step"}));
    ASSERT_EQ(catalog.TimingAt.size(), 2);
    EXPECT_GT(catalog.TimingAt[0], 0);
    // Two marks may get the same time, so equality is allowed.
    EXPECT_LE(catalog.TimingAt[0], catalog.TimingAt[1]);
}

} // namespace
