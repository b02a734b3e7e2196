// The result list's column titles and the order of its games.

#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/GameFacts.h"
#include "mainwindow/results/SortOrder.h"

#include "ResultsTestCatalog.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <random>

namespace {

// Checks the list's column captions, the value each column yields and the order of the games,
// against fixed tables and on generated games. A ResultOrder sorts by ranks when it is given facts
// and by comparing the games when it is not; both ways must lead to the same order. Facts are made
// from a catalogue as it stands at that moment, so games and their values have to be complete
// before FactsOf is called.
GameFacts FactsOf(const Catalog& cat)
{
    // Static, so that it outlives the returned facts and the function they were given, and the
    // lambda can use it without a capture.
    static std::optional<QHash<QString, QString>> names;
    return GameFacts(cat, [](const QString& name) { return DisplayNames::ShowName(names, name); });
}

TEST(ResultsSort, HeadersCarryTheMarkOfTheSortColumn)
{
    // The mark belongs to one column: up for ascending, down for descending. Columns 6 and -1 lie
    // outside 0 to 5 and leave all captions unmarked. The `plays` text is the caption of the last
    // column, so it may change, as "24h" does.
    struct Case {
        int column;
        bool descending;
        QString plays;
        QStringList headers;
    } cases[] = {
        {0, false, "Plays", {"Game \u25B2", "Players", "Hot-seat", "Year", "Updated", "Plays"}},
        {0, true, "Plays", {"Game \u25BC", "Players", "Hot-seat", "Year", "Updated", "Plays"}},
        {3, true, "Plays", {"Game", "Players", "Hot-seat", "Year \u25BC", "Updated", "Plays"}},
        {3, false, "Plays", {"Game", "Players", "Hot-seat", "Year \u25B2", "Updated", "Plays"}},
        {5, true, "24h", {"Game", "Players", "Hot-seat", "Year", "Updated", "24h \u25BC"}},
        {5, false, "7 days", {"Game", "Players", "Hot-seat", "Year", "Updated", "7 days \u25B2"}},
        {6, true, "Plays", {"Game", "Players", "Hot-seat", "Year", "Updated", "Plays"}},
        {-1, true, "Plays", {"Game", "Players", "Hot-seat", "Year", "Updated", "Plays"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ResultColumns::GameHeaders(c.column, c.descending, c.plays), c.headers) << c.column;
    EXPECT_FALSE(ResultColumns::FirstDescending(0));
    for (int column = 1; column <= 5; ++column)
        EXPECT_TRUE(ResultColumns::FirstDescending(column)) << column;
}

class ResultsSortOrder : public ::testing::Test {
protected:
    ResultsSortOrder()
    {
        // Sort names: "#Tool" begins with no letter, so it comes first in the name order.
        tool = games.Game(1, 1, "#Tool", "#Tool");
        alpha = games.Game(2, 2, "Alpha", "Alpha");
        beta = games.Game(3, 3, "beta", "beta");
        gamma = games.Game(4, 4, "Gamma", "Gamma");
        delta = games.Game(5, 5, "Delta", "Delta");
        // Alpha and Gamma share 1990 to make a tie, and Tool and Delta get no year.
        games.Value(alpha, "year", 1990).Value(beta, "year", 1992).Value(gamma, "year", 1990);
        // Beta's stored 0 stands beside Tool and Gamma, which have no value at all, to show that
        // both cases sort alike.
        games.Value(alpha, "players_max", 2).Value(delta, "players_max", 4).Value(beta, "players_max", 0);
    }

    QStringList Sorted(
        int column, bool descending, bool withRanks, std::function<qint64(const CatGame&)> plays = {})
    {
        // This starting order equals none of the orders expected below, so a sort that does
        // nothing cannot pass.
        QList<CatGamePtr> list{gamma, delta, tool, beta, alpha};
        // Built anew on each call, so changes a test made to the games are taken in. The facts
        // must outlive the ResultOrder, which gets a pointer to them.
        const GameFacts facts = FactsOf(*games.cat);
        ResultOrder(*games.cat, column, descending, std::move(plays), withRanks ? &facts : nullptr)
            .Sort(list);
        return Names(list);
    }

    ResultsTestCatalog games;
    CatGamePtr tool, alpha, beta, gamma, delta;
};

TEST_F(ResultsSortOrder, EmptyValuesComeLastAndTiesGoByName)
{
    // Ascending by year gives Alpha and Gamma (1990, by name), then beta (1992), then #Tool and
    // Delta without a year. Descending turns the years round but neither the tie nor the empty
    // end. "beta" standing between "Alpha" and "Delta" shows that names are compared without
    // regard to case.
    struct Case {
        int column;
        bool descending;
        QStringList order;
    } cases[] = {
        {0, false, {"#Tool", "Alpha", "beta", "Delta", "Gamma"}},
        // Descending names reverse the whole order, so "#Tool" goes last.
        {0, true, {"Gamma", "Delta", "beta", "Alpha", "#Tool"}},
        // Games without a year last in both directions, in ascending name order; equal years by name.
        {3, false, {"Alpha", "Gamma", "beta", "#Tool", "Delta"}},
        {3, true, {"beta", "Alpha", "Gamma", "#Tool", "Delta"}},
        // A value of 0 counts as none.
        {1, true, {"Delta", "Alpha", "#Tool", "beta", "Gamma"}},
        {1, false, {"Alpha", "Delta", "#Tool", "beta", "Gamma"}},
        // No modification times: name order in both directions.
        {4, true, {"#Tool", "Alpha", "beta", "Delta", "Gamma"}},
        {4, false, {"#Tool", "Alpha", "beta", "Delta", "Gamma"}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Sorted(c.column, c.descending, false), c.order) << c.column << " " << c.descending;
        EXPECT_EQ(Sorted(c.column, c.descending, true), c.order)
            << "ranked " << c.column << " " << c.descending;
    }
}

TEST_F(ResultsSortOrder, UpdatedComparesDatesWithoutLetterCase)
{
    // The dates are texts written year first, so text order is also time order. Gamma and Delta
    // share a date, and Delta goes first by name in both directions.
    alpha->Modified = "2023-05-01";
    gamma->Modified = "2024-01-02";
    delta->Modified = "2024-01-02";
    EXPECT_EQ(Sorted(4, true, true), (QStringList{"Delta", "Gamma", "Alpha", "#Tool", "beta"}));
    EXPECT_EQ(Sorted(4, false, true), (QStringList{"Alpha", "Delta", "Gamma", "#Tool", "beta"}));
}

TEST_F(ResultsSortOrder, PlaysColumnSortsByTheGivenCounts)
{
    // Counts come from this function and not from the catalogue. Games other than beta (7) and
    // #Tool (3) have 0, which counts as empty and goes last in either direction.
    auto plays = [this](const CatGame& game) -> qint64 {
        return &game == beta.data() ? 7 : &game == tool.data() ? 3 : 0;
    };
    EXPECT_EQ(Sorted(5, true, true, plays), (QStringList{"beta", "#Tool", "Alpha", "Delta", "Gamma"}));
    EXPECT_EQ(Sorted(5, false, false, plays), (QStringList{"#Tool", "beta", "Alpha", "Delta", "Gamma"}));
}

TEST_F(ResultsSortOrder, ValueOfFollowsTheColumn)
{
    alpha->Modified = "2023-05-01 10:00";
    EXPECT_EQ(ResultOrder(*games.cat, 3, false, {}).ValueOf(*alpha), SortValue(qint64(1990)));
    EXPECT_EQ(ResultOrder(*games.cat, 1, false, {}).ValueOf(*alpha), SortValue(qint64(2)));
    // Alpha has no hot-seat value, and an absent number reads as 0.
    EXPECT_EQ(ResultOrder(*games.cat, 2, false, {}).ValueOf(*alpha), SortValue(qint64(0)));
    EXPECT_EQ(ResultOrder(*games.cat, 4, false, {}).ValueOf(*alpha), SortValue(QString("2023-05-01 10:00")));
    // The name column yields an empty value, as its order comes from the names themselves.
    EXPECT_EQ(ResultOrder(*games.cat, 0, false, {}).ValueOf(*alpha), SortValue(QString()));
    EXPECT_EQ(ResultOrder(*games.cat, 3, true, {}).Compare(*alpha, *alpha), 0);
}

// The sort by ranks must give exactly the order of the comparison, on many random games.
TEST(ResultsSort, RankedSortAgreesWithTheComparison)
{
    ResultsTestCatalog games;
    // The fixed seed gives the same games on each run of a build, so a failure can be repeated.
    std::mt19937 random(7);
    // Pairs that differ only in case, and names that start with a digit or a bracket, are the hard
    // spots for name ranks. With five number endings they make 40 names for 400 games, so equal
    // names are frequent.
    const char* names[] = {"ka", "Ka", "zor", "1st", "(x)", "Lum", "lum", "Bri"};
    for (int i = 0; i < 400; ++i) {
        const QString name = QString::fromLatin1(names[random() % 8]) + QString::number(random() % 5);
        // The 400 games share 150 titles. About two in three get a sort name of just two
        // characters, which makes more ties; the others sort by their full name.
        CatGamePtr game = games.Game(i + 1, i % 150 + 1, name, random() % 3 ? name.left(2) : QString());
        if (random() % 3)
            games.Value(game, "year", 1985 + random() % 10);
        // Values run from 0 to 3, so both a stored 0 and no value occur.
        if (random() % 2)
            games.Value(game, "hotseat", random() % 4);
    }
    const GameFacts facts = FactsOf(*games.cat);
    for (int column : {0, 2, 3}) {
        for (bool descending : {false, true}) {
            const ResultOrder order(*games.cat, column, descending, {}, &facts);
            // Sorting this copy leaves the catalogue's own list as it was, so each round starts
            // from the same order.
            QList<CatGamePtr> list = games.cat->Games;
            order.Sort(list);
            // Looking at neighbours is enough: when none is greater than the next, the whole list
            // is in order. Equal games may stand either way round, hence "less or equal".
            for (qsizetype i = 1; i < list.size(); ++i)
                ASSERT_LE(order.Compare(*list[i - 1], *list[i]), 0)
                    << column << " " << descending << " at " << i;
            // The list sorted with ranks is now judged by an order without facts, which is where a
            // wrong rank would show.
            const ResultOrder plain(*games.cat, column, descending, {});
            for (qsizetype i = 1; i < list.size(); ++i)
                ASSERT_LE(plain.Compare(*list[i - 1], *list[i]), 0)
                    << column << " " << descending << " at " << i;
        }
    }
}

} // namespace
