// The games a result list shows: sources, narrowing, grouping, order, search hits and the limit.

#include "mainwindow/results/DisplayNames.h"
#include "mainwindow/results/GameFacts.h"
#include "mainwindow/results/ResultSet.h"

#include "ResultsTestCatalog.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

// Builds a small catalogue in memory, narrows and orders it through one set of inputs and compares
// the names that come out. Listed() runs ComputeResults and keeps the whole ResultSet, so checks
// on versions, short names or the way similar games were found speak of the latest Listed() call.
// Inputs carry over from one call to the next, so the order of the statements inside a test
// matters. GoogleTest makes a new fixture for each test, so neither games nor inputs pass from one
// test to another.
class ResultsSet : public ::testing::Test {
protected:
    ResultsSet()
    {
        // The inputs get a plain pointer to the catalogue that `games` owns; `games` is declared
        // first, so it is destroyed after them.
        inputs.cat = games.cat.data();
        inputs.showName = [this](const QString& name) { return DisplayNames::ShowName(names, name); };
    }

    QStringList Listed()
    {
        result = ComputeResults(inputs);
        return Names(result.games);
    }

    ResultsTestCatalog games;
    std::optional<QHash<QString, QString>> names;
    ResultInputs inputs;
    ResultSet result;
};

TEST_F(ResultsSet, GroupsSortsAndCountsDisplayNames)
{
    // The empty folder and "(WHD)" give this version the higher score, so it stands for title 1 in
    // the grouped list although "(CD32)" belongs to the same title.
    const CatGamePtr skyWhd = games.Game(11, 1, "Skyrace (WHD)", "Skyrace", "");
    const CatGamePtr skyCd = games.Game(12, 1, "Skyrace (CD32)", "Skyrace");
    const CatGamePtr ball = games.Game(21, 2, "Ballblast", "Ballblast");
    // A title of its own whose display name is also "Skyrace". Its sort name "Skyrace Two" puts it
    // behind title 1.
    const CatGamePtr otherSky = games.Game(31, 3, "Skyrace (NTSC)", "Skyrace Two");
    // The same expectations run first without facts and then with facts built from the finished
    // catalogue, so both ways must give one result.
    for (const bool ranked : {false, true}) {
        inputs.facts
            = ranked ? QSharedPointer<const GameFacts>::create(*games.cat, inputs.showName) : nullptr;
        // Four games make three rows, because the two versions of title 1 share one.
        EXPECT_EQ(Listed(), (QStringList{"Ballblast", "Skyrace (WHD)", "Skyrace (NTSC)"}));
        EXPECT_EQ(result.versions.Of(1), (QList<CatGamePtr>{skyWhd, skyCd}));
        EXPECT_EQ(result.versions.CountOf(2), 1);
        // Short names are counted over the listed rows: "Skyrace (WHD)" and "Skyrace (NTSC)" both
        // show as "Skyrace", which makes 2.
        EXPECT_EQ(result.shortNames.Of(*otherSky, "Skyrace"), 2);
        EXPECT_EQ(result.shortNames.Of(*ball, "Ballblast"), 1);
        // A version not listed counts the listed games of its display name.
        EXPECT_EQ(result.shortNames.Of(*skyCd, "Skyrace"), 2);
    }
    // The loop leaves facts behind, so they are dropped before the ungrouped check.
    inputs.facts.reset();
    inputs.grouped = false;
    // Ungrouped, both versions of title 1 are rows. Their sort names are equal, so the full name
    // decides and "(CD32)" goes before "(WHD)", although it was added later.
    EXPECT_EQ(Listed(), (QStringList{"Ballblast", "Skyrace (CD32)", "Skyrace (WHD)", "Skyrace (NTSC)"}));
    EXPECT_TRUE(result.versions.IsEmpty());
    // Now "(CD32)" is a row itself, so three listed games show as "Skyrace".
    EXPECT_EQ(result.shortNames.Of(*skyCd, "Skyrace"), 3);
}

// The groups answer for every title alike whether they were found by the facts' title numbers or by
// title id: a listed title, a title the search left out, and a title no game has.
TEST_F(ResultsSet, GroupsAnswerAlikeWithAndWithoutFacts)
{
    const CatGamePtr skyWhd = games.Game(11, 1, "Skyrace (WHD)", "Skyrace", "");
    const CatGamePtr skyCd = games.Game(12, 1, "Skyrace (CD32)", "Skyrace");
    const CatGamePtr ball = games.Game(21, 2, "Ballblast", "Ballblast");
    // The one game without the letter "a" in its search text, so the query below leaves title 3
    // out while the catalogue still holds it.
    games.Game(31, 3, "Frogger", "Frogger");
    games.cat->SetQuery("a");
    const struct Case {
        qint64 title;
        QList<CatGamePtr> versions;
    } cases[] = {{1, {skyWhd, skyCd}}, {2, {ball}}, {3, {}}, {999, {}}};
    for (const bool ranked : {false, true}) {
        inputs.facts
            = ranked ? QSharedPointer<const GameFacts>::create(*games.cat, inputs.showName) : nullptr;
        EXPECT_EQ(Listed(), (QStringList{"Ballblast", "Skyrace (WHD)"})) << ranked;
        // The three answers must agree for each title: for 3 and 999 that means false, 0 and an
        // empty list.
        for (const Case& c : cases) {
            EXPECT_EQ(result.versions.Has(c.title), !c.versions.isEmpty()) << ranked << " " << c.title;
            EXPECT_EQ(result.versions.CountOf(c.title), c.versions.size()) << ranked << " " << c.title;
            EXPECT_EQ(result.versions.Of(c.title), c.versions) << ranked << " " << c.title;
        }
    }
}

// Facts are found by a game's place in the catalogue's list while it holds, by the game itself after
// games were moved, put in front or taken out: the list comes out as without facts.
TEST_F(ResultsSet, FactsFollowTheGamesWhenTheListMoves)
{
    const CatGamePtr skyWhd = games.Game(11, 1, "Skyrace (WHD)", "Skyrace", "");
    games.Game(12, 1, "Skyrace (CD32)", "Skyrace");
    games.Game(21, 2, "Ballblast", "Ballblast");
    const CatGamePtr zeta = games.Game(41, 4, "Zeta", "Zeta");
    // Built once, before the list is changed, and used for both comparisons below, so the places
    // known to these facts no longer fit the list.
    const auto facts = QSharedPointer<const GameFacts>::create(*games.cat, inputs.showName);
    // Takes the result without facts as the measure, then repeats the run with the old facts and
    // expects the same rows and the same order of versions.
    const auto sameWithFacts = [&](const QStringList& expected) {
        inputs.facts.reset();
        EXPECT_EQ(Listed(), expected);
        const QList<CatGamePtr> versions = result.versions.Of(1);
        inputs.facts = facts;
        EXPECT_EQ(Listed(), expected);
        EXPECT_EQ(result.versions.Of(1), versions);
        EXPECT_EQ(versions.value(0), skyWhd);
    };
    // Moving Zeta from the end to the front shifts the other three games by one, so no game is
    // left at the place it had when the facts were built.
    games.cat->Games.removeOne(zeta);
    games.cat->Games.prepend(zeta);
    sameWithFacts({"Ballblast", "Skyrace (WHD)", "Zeta"});
    // This game did not exist when the facts were built. Moved to index 1, it also pushes the
    // games behind it along once more.
    const CatGamePtr own = games.Game(51, 5, "Aardvark", "Aardvark");
    games.cat->Games.move(games.cat->Games.size() - 1, 1);
    sameWithFacts({"Aardvark", "Ballblast", "Skyrace (WHD)", "Zeta"});
}

TEST_F(ResultsSet, NarrowsByAdultFavouritesAndPlays)
{
    const CatGamePtr a = games.Game(1, 1, "Alpha");
    const CatGamePtr b = games.Game(2, 2, "Beta");
    const CatGamePtr c = games.Game(3, 3, "Gamma");
    // Beta is marked adult with 1. Gamma's 0 counts like Alpha's lack of a value, so both stay
    // listed.
    games.Value(b, "adult", 1).Value(c, "adult", 0);
    EXPECT_EQ(Listed(), (QStringList{"Alpha", "Gamma"}));
    inputs.showAdult = true;
    EXPECT_EQ(Listed(), (QStringList{"Alpha", "Beta", "Gamma"}));
    inputs.showAdult = false;
    // Without the attribute nothing can be judged adult, so Beta comes back although showAdult is
    // off. The removal lasts to the end of the test, which is why Beta can appear in the checks
    // below.
    games.cat->AttrByKey.remove("adult");
    EXPECT_EQ(Listed(), (QStringList{"Alpha", "Beta", "Gamma"}));

    // No isFav function is set yet, so no game counts as a favourite and the list is empty.
    inputs.list.FavOnly = true;
    EXPECT_EQ(Listed(), QStringList());
    inputs.isFav = [&](const CatGame& game) { return &game != a.data(); };
    EXPECT_EQ(Listed(), (QStringList{"Beta", "Gamma"}));
    inputs.list.FavOnly = false;

    inputs.plays = [&](const CatGame& game) -> qint64 { return &game == b.data() ? 4 : 0; };
    // Of the counts 0, 4 and 0 only Beta's passes.
    inputs.list.HotMode = 1;
    EXPECT_EQ(Listed(), QStringList{"Beta"});
    inputs.list.HotMode = 0;
    // Until the statistics are loaded a count of 0 proves nothing, so NeverOnly leaves the list
    // whole; with statsLoaded set it drops Beta and its 4 plays.
    inputs.list.NeverOnly = true;
    EXPECT_EQ(Listed(), (QStringList{"Alpha", "Beta", "Gamma"}));
    inputs.statsLoaded = true;
    EXPECT_EQ(Listed(), (QStringList{"Alpha", "Gamma"}));
    // NeverOnly is still on, so both conditions apply together and no game meets both.
    inputs.list.HotMode = 2;
    EXPECT_EQ(Listed(), QStringList());
}

TEST_F(ResultsSet, LimitAppliesToTheSortedAndReversedList)
{
    // The numbers are padded to two digits so that name order is number order. Games 6 to 50 get
    // the years 1986 to 2030; games 1 to 5 get none.
    for (int i = 1; i <= 50; ++i) {
        const CatGamePtr game = games.Game(i, i, QStringLiteral("Game %1").arg(i, 2, 10, QLatin1Char('0')));
        if (i > 5)
            games.Value(game, "year", 1980 + i);
    }
    // Column 3 is the year. Descending, it starts with Game 50 (2030), and ten rows reach down to
    // Game 41 (2021).
    inputs.sortCol = 3;
    inputs.sortDesc = true;
    inputs.list.ListLimit = 10;
    const QStringList top = Listed();
    ASSERT_EQ(top.size(), 10);
    EXPECT_EQ(top.first(), "Game 50");
    EXPECT_EQ(top.last(), "Game 41");
    // The list is reversed before it is cut. Cutting first would leave Game 41 to Game 50 here.
    inputs.list.ListReverse = true;
    // Games without a year, last in the sort, come first.
    EXPECT_EQ(Listed(),
        (QStringList{"Game 05", "Game 04", "Game 03", "Game 02", "Game 01", "Game 06", "Game 07", "Game 08",
            "Game 09", "Game 10"}));
    inputs.list.ListLimit = 50;
    EXPECT_EQ(Listed().size(), 50);
    // A limit of 0 means no limit, while 50 above just fits the list.
    inputs.list.ListLimit = 0;
    EXPECT_EQ(Listed().size(), 50);
}

TEST_F(ResultsSet, SearchHitsInNameAndTitleComeFirst)
{
    const CatGamePtr a = games.Game(1, 1, "Alpha Soccer", "Alpha Soccer");
    const CatGamePtr b = games.Game(2, 2, "Beta", "Beta Kick");
    const CatGamePtr c = games.Game(3, 3, "Gamma Kick Soccer", "Gamma");
    // The added words make all three games match the query through their search text, while their
    // names and titles hold only part of it.
    b->SearchText += " soccer";
    a->SearchText += " kick";
    // Blanks and capitals in the query do not matter. Gamma has both words in its name and goes
    // first; Alpha has just "soccer" in its name and Beta just "kick" in its title, so they follow
    // in sort order.
    games.cat->SetQuery(" KICK soccer ");
    EXPECT_EQ(Listed(), (QStringList{"Gamma Kick Soccer", "Alpha Soccer", "Beta"}));
    // Two games now have the word in their names and keep their sort order; Beta has it in its
    // search text alone and goes last.
    games.cat->SetQuery("soccer");
    EXPECT_EQ(Listed(), (QStringList{"Alpha Soccer", "Gamma Kick Soccer", "Beta"}));
    // Every game a hit: the sort order stays.
    games.cat->SetQuery("a");
    EXPECT_EQ(Listed(), (QStringList{"Alpha Soccer", "Beta", "Gamma Kick Soccer"}));
}

TEST_F(ResultsSet, OwnConfigurationsMatchTheTrimmedSearchAsOnePiece)
{
    auto own = [](qint64 id, const QString& name) {
        auto game = CatGamePtr::create();
        game->ConfigID = game->TitleID = -id;
        game->Name = name;
        game->SortName = name;
        game->SearchText = name.toLower();
        game->LocalPath = "/c/" + name + ".fs-uae";
        return game;
    };
    // The list is now taken from localGames; the catalogue of this test holds no games.
    inputs.list.LocalOnly = true;
    inputs.localGames = {own(1, "My Kick Off"), own(2, "Kick It"), own(3, "Off Kick")};
    inputs.searchText = "  KICK  ";
    EXPECT_EQ(Listed(), (QStringList{"Kick It", "My Kick Off", "Off Kick"}));
    // The trimmed text must occur as it stands: "Off Kick" has both words, but not "kick off".
    inputs.searchText = " kick off ";
    EXPECT_EQ(Listed(), QStringList{"My Kick Off"});
    inputs.searchText = "";
    EXPECT_EQ(Listed().size(), 3);
    // Own configurations get no version groups, although grouping was not switched off here.
    EXPECT_TRUE(result.versions.IsEmpty());
}

TEST_F(ResultsSet, SimilarGamesIgnoreTheFilters)
{
    const CatGamePtr a = games.Game(1, 1, "Alpha", "Alpha");
    const CatGamePtr a2 = games.Game(2, 1, "Alpha (WHD)", "Alpha");
    const CatGamePtr b = games.Game(3, 2, "Beta", "Beta");
    const CatGamePtr c = games.Game(4, 3, "Gamma", "Gamma");
    games.Option(a, "similar", 7).Option(a2, "similar", 7).Option(c, "similar", 7).Option(b, "similar", 8);
    // This query fits no game, so the rows below show that the search is passed over for similar
    // games.
    games.cat->SetQuery("nothing matches this");
    inputs.list.SimilarTo = a;
    // Option 7 is shared by both Alpha versions and Gamma, while Beta has 8. Grouping is still on,
    // so "Alpha (WHD)" stands for title 1.
    EXPECT_EQ(Listed(), (QStringList{"Alpha (WHD)", "Gamma"}));
    EXPECT_EQ(result.similarHow, "similar");
    // With no "similar" value of its own, this game falls back to the versions of its title,
    // itself included, and similarHow stays empty.
    const CatGamePtr untagged = games.Game(5, 1, "Alpha (CD32)", "Alpha");
    inputs.list.SimilarTo = untagged;
    inputs.grouped = false;
    games.cat->SetQuery("");
    EXPECT_EQ(Listed(), (QStringList{"Alpha", "Alpha (CD32)", "Alpha (WHD)"}));
    EXPECT_EQ(result.similarHow, "");
}

} // namespace
