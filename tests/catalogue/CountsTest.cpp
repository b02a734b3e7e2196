/*
 * Compares the catalogue's filter counts with a slow, plain recount, and with numbers worked out
 * by hand. The recount walks every game, asks Matches about the other filters and collects who
 * carries each choice. The tests then change filters, search text, the allowed games or the
 * counting mode on one loaded catalogue and compare again. Most use the shared small catalogue,
 * while special shapes such as years, repeated options and a very large catalogue are built on the
 * spot.
 */
#include "support/CatalogueFixture.h"
#include "support/ThreadCpuClock.h"

#include <QTemporaryDir>

#include <functional>

#include <gtest/gtest.h>

namespace {

using namespace SmallCat;

// The prefix tells the kinds of choice apart: "o" for an option, "v" for a single year and "min"
// for a lower bound, so Key("min", 2) is "min2". A plain yes uses the fixed key "on".
QString Key(const char* kind, qint64 value)
{
    return QLatin1StringView(kind) + QString::number(value);
}

// The counts as the filter panel's meaning defines them, worked out by brute force through Matches:
// for each choice, the games (or titles) that pass the other attributes' filters and carry the choice.
CatCounts Expected(Catalog& catalog, const CatAttribute& attribute)
{
    const bool yearLike = catalog.IsYearLike(attribute.ID);
    // A year-like attribute has the single step 2000, whatever steps the catalogue's settings
    // name.
    const QList<qint64> steps = yearLike ? QList<qint64>{2000} : catalog.Steps(attribute);
    const CatFilterStatePtr own = catalog.States->value(attribute.ID);
    // Sets of ids, not running totals, so a title with several versions or an option listed twice
    // still counts once.
    QHash<QString, QSet<qint64>> holders;
    for (const CatGamePtr& game : std::as_const(catalog.Games)) {
        // Without a set every game is allowed, whereas an empty set allows none.
        if (catalog.CountAllow && !catalog.CountAllow->contains(game.data()))
            continue;
        // The attribute's own filter is left out of the match, so a choice that is not ticked
        // still shows how many games it would bring.
        if (!catalog.Matches(*game, attribute.ID))
            continue;
        const CatValues* values = game->ValuesFor(attribute.ID);
        if (!values)
            continue;
        // Ticks on a multi-valued attribute must all hold, so they narrow its own counts too. With
        // Action ticked, another genre counts only the games that carry both.
        if (attribute.Multi && own) {
            bool all = true;
            for (const qint64 option : own->Opts)
                all = all && values->Opts.contains(option);
            if (!all)
                continue;
        }
        // The id decides what is counted: versions share a title id, but each has its own
        // configuration id.
        const qint64 holder = catalog.CountByTitle ? game->TitleID : game->ConfigID;
        for (const qint64 option : values->Opts)
            holders[Key("o", option)].insert(holder);
        // Only the value 1 means yes, so a game with 0 adds nothing.
        if (values->Ints.contains(1))
            holders[QStringLiteral("on")].insert(holder);
        for (const qint64 value : values->Ints) {
            if (yearLike)
                holders[Key("v", value)].insert(holder);
        }
        // A game is measured by its largest value, so one holding 4 is counted at steps 2, 3 and 4
        // alike.
        for (const qint64 step : steps) {
            if (values->MaxInt() >= step)
                holders[Key("min", step)].insert(holder);
        }
    }
    // A choice nobody carries gets no key, so comparing the two results also demands that
    // CountsFor leaves out zero counts.
    CatCounts counts;
    for (auto it = holders.cbegin(); it != holders.cend(); ++it)
        counts.insert(it.key(), it.value().size());
    return counts;
}

class CatalogueCounts : public testing::Test {
protected:
    void SetUp() override
    {
        catalog = SmallCatalogue().Load(dir.path());
        // A fatal failure in SetUp makes gtest skip the test body, so no test goes on to use a
        // null catalogue.
        ASSERT_TRUE(catalog);
    }

    // The id must exist in the loaded catalogue, because the lookup gives a null pointer for an
    // unknown one and the result is dereferenced.
    const CatAttribute& Attribute(qint64 id) const { return *catalog->AttrByID.value(id); }

    // Every attribute's counts against the brute-force ones.
    void ExpectAllAgree(const char* what)
    {
        for (const CatAttributePtr& attribute : std::as_const(catalog->AttrList))
            EXPECT_EQ(catalog->CountsFor(*attribute), Expected(*catalog, *attribute))
                << what << ": " << attribute->Key.toStdString();
    }

    // Declared before the catalogue so that it is destroyed after it, and the folder outlasts what
    // was loaded from it.
    QTemporaryDir dir;
    QSharedPointer<Catalog> catalog;
};

TEST_F(CatalogueCounts, WithoutFiltersCountTheGamesCarryingEachChoice)
{
    const CatCounts format = catalog->CountsFor(Attribute(Format));
    EXPECT_EQ(format, (CatCounts{{Key("o", Adf), 4}, {Key("o", WhdLoad), 2}, {Key("o", Cd32), 2}}));
    const CatCounts players = catalog->CountsFor(Attribute(Players));
    EXPECT_EQ(players, (CatCounts{{"on", 2}, {"min2", 6}}))
        << "steps above the largest value are not offered";
    const CatCounts adult = catalog->CountsFor(Attribute(Adult));
    EXPECT_EQ(adult, (CatCounts{{"on", 1}})) << "a value of 0 is no yes";
    ExpectAllAgree("no filters");
}

TEST_F(CatalogueCounts, YearLikeAttributeCountsYearsAndTwoThousandOnly)
{
    CatalogueFixture fixture;
    fixture.Attribute(1, "released", "int")
        .Game(1, "Old")
        .ConfigValue(1, 1, {}, 1993)
        .Game(2, "New")
        .ConfigValue(2, 1, {}, 2004)
        .Setting("filter_steps", "2,1995,3000");
    QTemporaryDir other;
    const auto years = fixture.Load(other.path());
    ASSERT_TRUE(years);
    EXPECT_TRUE(years->IsYearLike(1));
    // Only 2004 reaches 2000, so min2000 is 1, and the steps 2, 1995 and 3000 from the setting
    // leave no trace.
    EXPECT_EQ(
        years->CountsFor(*years->AttrByID.value(1)), (CatCounts{{"v1993", 1}, {"v2004", 1}, {"min2000", 1}}));
}

TEST_F(CatalogueCounts, PlainIntegerAttributeCountsSteps)
{
    CatalogueFixture fixture;
    fixture.Attribute(1, "players_max", "int");
    const QList<qint64> largest = {4, 1, 8, 3};
    for (qsizetype i = 0; i < largest.size(); ++i)
        fixture.Game(i + 1, QStringLiteral("Game %1").arg(i)).ConfigValue(i + 1, 1, {}, largest[i]);
    fixture.Game(9, "Without values");
    QTemporaryDir other;
    const auto players = fixture.Load(other.path());
    ASSERT_TRUE(players);
    // The values 4, 8 and 3 reach 2 and 3, only 4 and 8 reach 4, and 8 alone reaches the rest. The
    // game with value 1 gives "on", and the one without values appears nowhere.
    EXPECT_EQ(players->CountsFor(*players->AttrByID.value(1)),
        (CatCounts{{"on", 1}, {"min2", 3}, {"min3", 3}, {"min4", 2}, {"min5", 1}, {"min6", 1}, {"min8", 1}}));
}

TEST_F(CatalogueCounts, OwnSingleValuedStateIsLeftOut)
{
    const CatCounts before = catalog->CountsFor(Attribute(Format));
    const CatCounts chipsetBefore = catalog->CountsFor(Attribute(Chipset));
    catalog->State(Format).Opts = {Cd32};
    // Ticking one format must not change the numbers beside the others, while another attribute's
    // counts do narrow.
    EXPECT_EQ(catalog->CountsFor(Attribute(Format)), before);
    EXPECT_NE(catalog->CountsFor(Attribute(Chipset)), chipsetBefore);
    EXPECT_EQ(catalog->CountsFor(Attribute(Chipset)), (CatCounts{{Key("o", Aga), 2}}));
    ExpectAllAgree("format ticked");
}

TEST_F(CatalogueCounts, OwnMultiValuedTicksStillNeedAllOptions)
{
    catalog->State(Genre).Opts = {Action};
    const CatCounts genre = catalog->CountsFor(Attribute(Genre));
    // Platformer shows 1, the one game that is also Action, and ticking both brings Action down to
    // that same game.
    EXPECT_EQ(genre, (CatCounts{{Key("o", Action), 4}, {Key("o", SmallCat::Platformer), 1}}));
    catalog->State(Genre).Opts = {Action, SmallCat::Platformer};
    EXPECT_EQ(catalog->CountsFor(Attribute(Genre)),
        (CatCounts{{Key("o", Action), 1}, {Key("o", SmallCat::Platformer), 1}}));
    ExpectAllAgree("genre ticked");
}

TEST_F(CatalogueCounts, ByTitleCountsEachTitleOnce)
{
    catalog->CountByTitle = true;
    const CatCounts format = catalog->CountsFor(Attribute(Format));
    // The two Chaos Engine versions are ADF and WHDLoad; the two Lemmings versions ADF and CD32.
    EXPECT_EQ(format, (CatCounts{{Key("o", Adf), 4}, {Key("o", WhdLoad), 2}, {Key("o", Cd32), 2}}));
    const CatCounts players = catalog->CountsFor(Attribute(Players));
    // Versions that share a value fold into one: "min2" drops from 6 games to 4 titles.
    EXPECT_EQ(players, (CatCounts{{"on", 2}, {"min2", 4}}));
    ExpectAllAgree("by title");
}

TEST_F(CatalogueCounts, AllowedGamesOnly)
{
    // The set starts empty, which allows nothing, and then takes in the versions of one title.
    catalog->CountAllow = QSet<const CatGame*>();
    for (const CatGamePtr& game : std::as_const(catalog->Games)) {
        if (game->TitleID == 3)
            catalog->CountAllow->insert(game.data());
    }
    EXPECT_EQ(catalog->CountsFor(Attribute(Format)), (CatCounts{{Key("o", Adf), 1}, {Key("o", WhdLoad), 1}}));
    ExpectAllAgree("allowed");
}

TEST_F(CatalogueCounts, PassesOneAfterAnotherFollowEveryChange)
{
    // Each step changes one thing a count pass walks by; what the passes before kept must not leak into
    // the counts after it.
    const struct Step {
        const char* what;
        std::function<void(Catalog&)> change;
    } steps[] = {
        {"plain", [](Catalog&) {}},
        {"allowed set",
            [](Catalog& c) {
                c.CountAllow = QSet<const CatGame*>();
                for (const CatGamePtr& game : std::as_const(c.Games)) {
                    if (!game->Name.startsWith("Lemmings"))
                        c.CountAllow->insert(game.data());
                }
            }},
        {"allowed set shrunk in place",
            [](Catalog& c) {
                // The set object stays the same and only its contents shrink, so a pass that
                // recognised it by identity alone would return old counts.
                for (const CatGamePtr& game : std::as_const(c.Games)) {
                    if (game->Name.startsWith("Superfrog"))
                        c.CountAllow->remove(game.data());
                }
            }},
        {"by title", [](Catalog& c) { c.CountByTitle = true; }},
        {"filter", [](Catalog& c) { c.State(Chipset).NotOpts = {Aga}; }},
        {"no set", [](Catalog& c) { c.CountAllow.reset(); }},
        {"search", [](Catalog& c) { c.SetQuery("lem"); }},
        {"no filter", [](Catalog& c) { c.State(Chipset).NotOpts.clear(); }},
        {"by game", [](Catalog& c) { c.CountByTitle = false; }},
    };
    QList<CatCounts> before;
    // The changes add up on one catalogue: when the filter step runs, the shrunken set and
    // counting by title are still in force.
    for (const Step& step : steps) {
        step.change(*catalog);
        ExpectAllAgree(step.what);
        QList<CatCounts> now;
        for (const CatAttributePtr& attribute : std::as_const(catalog->AttrList))
            now.append(Expected(*catalog, *attribute));
        // Guards the test itself: a step that moved no expected count could not reveal anything
        // kept from an earlier pass.
        EXPECT_NE(now, before) << step.what << " changes no count, so it shows nothing";
        before = now;
    }
}

TEST_F(CatalogueCounts, AgreeWithMatchingUnderMixedFilters)
{
    // Search, an excluded option and a lower year bound act together, and each attribute must
    // leave out only its own filter.
    catalog->SetQuery("e");
    catalog->State(Chipset).NotOpts = {Aga};
    catalog->State(Year).HasMin = true;
    catalog->State(Year).MinValue = 1990;
    ExpectAllAgree("mixed");
    catalog->CountByTitle = true;
    ExpectAllAgree("mixed, by title");
}

TEST_F(CatalogueCounts, RepeatedOptionCountsTheGameOnce)
{
    CatalogueFixture fixture;
    fixture.Attribute(1, "genre").Title(1, "Twin").Config(1, 1, "Twin");
    // The title and its configuration both carry option 5, so the loaded game lists it twice.
    fixture.TitleValue(1, 1, 5).ConfigValue(1, 1, 5).Setting("filter_steps", "2,2,3");
    QTemporaryDir other;
    const auto twin = fixture.Load(other.path());
    ASSERT_TRUE(twin);
    // Makes sure the repeat survives loading, since the count of 1 below would prove nothing
    // without it.
    ASSERT_EQ(twin->Games[0]->ValuesFor(1)->Opts.toList(), QList<qint64>({5, 5}));
    EXPECT_EQ(twin->CountsFor(*twin->AttrByID.value(1)), (CatCounts{{"o5", 1}}));
}

// A hostile catalogue made by code: many distinct steps under one huge value, and a game that repeats a
// ticked option behind many others. A pass costs about the games plus the steps plus the values, never a
// product of them: about a second here under the sanitizers, where the products took half a minute.
TEST(CatalogueCountsScale, PassesStayProportionalToTheCatalogue)
{
    constexpr int kGames = 1000;
    constexpr int kSteps = 70'000;
    CatalogueFixture fixture;
    CatalogueFixture::AttributeRow tags = CatalogueFixture::AttributeOf(2, "tags");
    tags.multi = 1;
    fixture.Attribute(1, "rating", "int").Attribute(tags).Option(7, 2, "Seven");
    QStringList steps;
    for (int step = 2; step < kSteps + 2; ++step)
        steps.append(QString::number(step));
    fixture.Setting("filter_steps", steps.join(QLatin1Char(',')));
    // Each game's value is its own number, so the expected count at a step can be worked out
    // directly.
    for (int game = 1; game <= kGames; ++game)
        fixture.Game(game, QStringLiteral("Game %1").arg(game)).TitleValue(game, 1, {}, game);
    // Game 1 now holds both 1 and a million. It therefore gives "on" and also reaches every one of
    // the 70,000 steps.
    fixture.TitleValue(1, 1, {}, 1'000'000);
    for (int option = 100; option < 30'100; ++option)
        fixture.TitleValue(2, 2, option);
    // Option 7 comes 30,000 times after 30,000 other options on the same title, so looking for it
    // by walking the list again for each entry would be very slow.
    for (int i = 0; i < 30'000; ++i)
        fixture.TitleValue(2, 2, 7);
    QTemporaryDir dir;
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);

    // The panel reads the steps once when it is built; each count pass after that is timed.
    ASSERT_EQ(catalog->Steps(*catalog->AttrByID.value(1)).size(), kSteps);
    ThreadCpuClock clock;
    const CatCounts counts = catalog->CountsFor(*catalog->AttrByID.value(1));
    EXPECT_LT(clock.elapsed(), 5000);
    // All 70,000 steps are reached by game 1, which with "on" makes 70,001 keys.
    EXPECT_EQ(counts.size(), kSteps + 1); // and "on", for game 1's value 1
    EXPECT_EQ(counts.value("min2"), kGames); // game 1 for its huge value
    // Only game 1000 and game 1 reach step 1000, and one step higher game 1 is alone.
    EXPECT_EQ(counts.value(Key("min", kGames)), 2);
    EXPECT_EQ(counts.value(Key("min", kGames + 1)), 1);

    catalog->State(2).Opts.insert(7);
    // Restarted so that the first pass does not count towards the limit of the second.
    clock.start();
    EXPECT_EQ(catalog->Filtered().size(), 1);
    EXPECT_EQ(catalog->CountsFor(*catalog->AttrByID.value(2)).value("o7"), 1);
    EXPECT_LT(clock.elapsed(), 5000);
}

// Versions of one title at both ends of the name order, with other titles between them: counting by
// title still counts each title once.
TEST_F(CatalogueCounts, ByTitleCountsVersionsApartInNameOrderOnce)
{
    CatalogueFixture fixture;
    fixture.Attribute(1, "genre")
        .Title(1, "Alpha")
        .Config(1, 1, "Alpha")
        .Config(5, 1, "Zulu Alpha")
        .Title(2, "Bravo")
        .Config(2, 2, "Bravo")
        .Config(4, 2, "Yankee Bravo")
        .Game(3, "Charlie");
    for (qint64 config = 1; config <= 5; ++config)
        fixture.ConfigValue(config, 1, 7);
    fixture.ConfigValue(4, 1, 8).ConfigValue(5, 1, 8);
    QTemporaryDir other;
    const auto apart = fixture.Load(other.path());
    ASSERT_TRUE(apart);
    QStringList order;
    for (const CatGamePtr& game : std::as_const(apart->Games))
        order.append(game->Name);
    // The test needs the versions of Alpha and Bravo to lie apart with Charlie between them, so
    // the order is checked before any count.
    ASSERT_EQ(order, (QStringList{"Alpha", "Bravo", "Charlie", "Yankee Bravo", "Zulu Alpha"}));
    const CatAttribute& genre = *apart->AttrByID.value(1);
    apart->CountByTitle = true;
    // All five configurations carry option 7 but belong to three titles. Option 8 is on
    // configurations 4 and 5, which belong to two different titles, so its count is 2 either way.
    EXPECT_EQ(apart->CountsFor(genre), (CatCounts{{"o7", 3}, {"o8", 2}}));
    apart->CountByTitle = false;
    EXPECT_EQ(apart->CountsFor(genre), (CatCounts{{"o7", 5}, {"o8", 2}}));
}

TEST_F(CatalogueCounts, NothingToCount)
{
    Catalog empty;
    CatAttribute attribute;
    attribute.ID = 1;
    // Neither a catalogue without games nor an attribute id that no game carries is an error; both
    // simply give no counts.
    EXPECT_TRUE(empty.CountsFor(attribute).isEmpty());
    CatAttribute unknown;
    unknown.ID = 555;
    EXPECT_TRUE(catalog->CountsFor(unknown).isEmpty());
}

} // namespace
