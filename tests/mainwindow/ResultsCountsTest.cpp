// The filter panel's count column.

#include "catalogue/Catalog.h"
#include "mainwindow/filters/FilterChoices.h"
#include "mainwindow/results/MatchCounts.h"
#include "support/CatalogueFixture.h"

#include <QTemporaryDir>

#include "support/Printers.h"

#include <gtest/gtest.h>

namespace {

using namespace SmallCat;

FilterRow Row(const char* kind, qint64 attribute, qint64 option = 0, qint64 value = 0)
{
    FilterRow row;
    row.Kind = QString::fromLatin1(kind);
    row.AttrID = attribute;
    row.OptID = option;
    row.Value = value;
    return row;
}

class ResultsCounts : public ::testing::Test {
protected:
    ResultsCounts()
    {
        cat = SmallCatalogue().Load(folder.path());
        rows = {Row("group", 0, 0, 1), Row("label", Genre), Row("opt", Genre, Action),
            Row("OPT", Genre, Adventure), Row("val", Year, 0, 1991), Row("min", Players, 0, 2), std::nullopt,
            Row("other", Genre), Row("bool", Adult)};
        inputs.activeInAttr = [this](qint64 id) { return FilterPanel::ActiveInAttr(*cat, id); };
        inputs.activeInGroup = [this](qint64 id) { return FilterPanel::ActiveInGroup(*cat, id); };
    }

    QStringList Counts()
    {
        const QStringList before{"x", "x", "x", "x", "x", "x", "kept", "kept too", "x"};
        QStringList texts = CountTexts(*cat, rows, before, inputs);
        EXPECT_FALSE(cat->CountAllow.has_value());
        EXPECT_FALSE(cat->CountByTitle);
        return texts;
    }

    QTemporaryDir folder;
    QSharedPointer<Catalog> cat;
    QList<std::optional<FilterRow>> rows;
    CountInputs inputs;
};

TEST_F(ResultsCounts, TitlesOrConfigurationsWithAdultGamesHidden)
{
    // Action: Alien Breed, both Chaos Engine versions and Superfrog; the adult Larry is not counted.
    inputs.grouped = true;
    EXPECT_EQ(Counts(), (QStringList{"", "", "3", "0", "2", "4", "kept", "kept too", "0"}));
    inputs.grouped = false;
    EXPECT_EQ(Counts(), (QStringList{"", "", "4", "0", "3", "6", "kept", "kept too", "0"}));
    inputs.showAdult = true;
    EXPECT_EQ(Counts(), (QStringList{"", "", "4", "1", "3", "6", "kept", "kept too", "1"}));
}

TEST_F(ResultsCounts, HeadingsCountActiveChoices)
{
    CatFilterState& genre = cat->State(Genre);
    genre.Opts = {Action, Puzzle};
    genre.NotOpts = {Sports};
    CatFilterState& year = cat->State(Year);
    year.HasMin = year.HasMax = true;
    cat->State(Players); // a state with nothing chosen adds nothing
    const QStringList counts = Counts();
    EXPECT_EQ(counts[0], "4 on");
    EXPECT_EQ(counts[1], "3 on");
}

TEST_F(ResultsCounts, ListSettingsNarrowTheCountedGames)
{
    // Favourites only with no favourites: every choice 0, headings still count.
    cat->State(Genre).Opts = {Action};
    inputs.list.FavOnly = true;
    EXPECT_EQ(Counts(), (QStringList{"1 on", "1 on", "0", "0", "0", "0", "kept", "kept too", "0"}));
    inputs.isFav = [](const CatGame& game) { return game.TitleID == 3; };
    EXPECT_EQ(Counts().mid(2, 4), (QStringList{"1", "0", "0", "1"}));

    // Hot games before the play counts came: nothing is counted.
    inputs.list.FavOnly = false;
    cat->States->clear();
    inputs.list.HotMode = 2;
    EXPECT_EQ(Counts().mid(2, 4), (QStringList{"0", "0", "0", "0"}));
    inputs.plays = [](const CatGame& game) -> qint64 { return game.TitleID == 2 ? 5 : 0; };
    EXPECT_EQ(Counts().mid(2, 4), (QStringList{"1", "0", "1", "1"}));

    // Never played counts only once the play counts are in.
    inputs.list.HotMode = 0;
    inputs.list.NeverOnly = true;
    EXPECT_EQ(Counts().mid(2, 4), (QStringList{"3", "0", "2", "4"}));
    inputs.statsLoaded = true;
    EXPECT_EQ(Counts().mid(2, 4), (QStringList{"2", "0", "1", "3"}));
}

TEST_F(ResultsCounts, TheGamesLeftWithoutAdultOnesAreKeptPerCatalogue)
{
    const auto facts
        = QSharedPointer<const GameFacts>::create(*cat, [](const QString& name) { return name; });
    NotAdultGames kept;
    inputs.facts = facts;
    inputs.notAdult = &kept;
    const QStringList counted = Counts();
    EXPECT_EQ(counted, (QStringList{"", "", "3", "0", "2", "4", "kept", "kept too", "0"}));
    ASSERT_EQ(kept.games.size(), 7); // the eight games but the adult one
    EXPECT_EQ(kept.facts.toStrongRef(), facts);

    // The kept games are what the next pass counts: one taken out is missing from the counts.
    for (const CatGamePtr& game : cat->Games) {
        if (game->ConfigID == SensibleSoccer)
            kept.games.remove(game.data());
    }
    EXPECT_EQ(Counts()[5], "3");
    // Other facts (another catalogue) make them anew; narrowing by favourites makes a set of its own.
    inputs.facts = QSharedPointer<const GameFacts>::create(*cat, [](const QString& name) { return name; });
    EXPECT_EQ(Counts(), counted);
    EXPECT_EQ(kept.games.size(), 7);
    inputs.list.FavOnly = true;
    inputs.isFav = [](const CatGame&) { return true; };
    EXPECT_EQ(Counts(), counted);
    EXPECT_EQ(kept.games.size(), 7);
}

} // namespace
