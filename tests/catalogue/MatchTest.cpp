/*
 * Checks which games pass the query and filter states of a catalogue, and that the answer follows
 * later changes. The table-driven tests let a case's function set the filter, then compare the ids
 * from Filtered with the expected ones. Matches, which judges a single game, serves as the second
 * opinion on Filtered. The first suite shares one loaded catalogue and resets it before each case,
 * while the other tests load their own. The last tests change games, states or query between calls
 * on one catalogue, so that an answer kept from an earlier call would show up as wrong.
 */
#include "support/CatalogueFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>

#include <functional>

namespace {

using namespace SmallCat;

// Sorting makes the comparison independent of catalogue order, which the shared-catalogue test
// checks separately.
QList<qint64> Ids(const QList<CatGamePtr>& games)
{
    QList<qint64> ids;
    for (const CatGamePtr& game : games)
        ids.append(game->ConfigID);
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The expected list is compared as it stands with sorted ids, so the right games in the wrong
// order would still fail.
struct MatchCase {
    const char* what;
    std::function<void(Catalog&)> narrow;
    QList<qint64> expected; // configuration ids, ascending
};

// GoogleTest finds this through the argument's namespace and prints the case by its description
// instead of by its raw bytes.
void PrintTo(const MatchCase& c, std::ostream* out)
{
    *out << c.what;
}

const QList<qint64> kEveryGame = {
    LemmingsAdf, LemmingsCd32, AlienBreed, ChaosEngineAdf, ChaosEngineAga, SensibleSoccer, Superfrog, Larry};

class CatalogueMatch : public testing::TestWithParam<MatchCase> {
protected:
    // Runs once before the first case of the suite, so the catalogue is loaded a single time.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        catalog = new QSharedPointer<Catalog>(SmallCatalogue().Load(folder->path()));
    }
    static void TearDownTestSuite()
    {
        // The suite's hold on the catalogue goes first, because deleting the QTemporaryDir removes
        // the directory it was loaded from.
        delete catalog;
        delete folder;
    }
    static QTemporaryDir* folder;
    static QSharedPointer<Catalog>* catalog;
};

QTemporaryDir* CatalogueMatch::folder = nullptr;
QSharedPointer<Catalog>* CatalogueMatch::catalog = nullptr;

TEST_P(CatalogueMatch, FilteredGivesThePassingGamesInGameOrder)
{
    ASSERT_TRUE(*catalog);
    Catalog& cat = **catalog;
    // Cases share the catalogue and rely on this reset: a format ticked by one case would
    // otherwise still narrow the next one.
    cat.ApplyPreset(nullptr);
    cat.SetQuery({});
    GetParam().narrow(cat);

    const QList<CatGamePtr> passing = cat.Filtered();
    EXPECT_EQ(Ids(passing), GetParam().expected) << GetParam().what;
    // Filtered keeps the catalogue's order and agrees with Matches game by game.
    qsizetype next = 0;
    // Here next is the position of the first passing game not yet met. A game must match exactly
    // when it is the one at that position, so a missing, extra or misplaced game breaks the
    // agreement.
    for (const CatGamePtr& game : std::as_const(cat.Games)) {
        // The second argument names an attribute to leave out, and -1 leaves out none.
        const bool matches = cat.Matches(*game, -1);
        EXPECT_EQ(matches, next < passing.size() && passing[next] == game)
            << GetParam().what << " " << game->Name.toStdString();
        if (matches)
            ++next;
    }
}

// Presets are picked by their position in the catalogue, so reordering them in the fixture changes
// what the preset cases test.
INSTANTIATE_TEST_SUITE_P(SmallCatalogue, CatalogueMatch,
    testing::Values(MatchCase{"nothing set", [](Catalog&) {}, kEveryGame},
        MatchCase{"an inactive state", [](Catalog& c) { c.State(Format); }, kEveryGame},
        MatchCase{"part of a name", [](Catalog& c) { c.SetQuery("LEMM"); }, {LemmingsAdf, LemmingsCd32}},
        MatchCase{"inside a longer word of a tag", [](Catalog& c) { c.SetQuery("ball"); }, {SensibleSoccer}},
        MatchCase{"two words, anywhere", [](Catalog& c) { c.SetQuery("frog team17"); }, {Superfrog}},
        MatchCase{"publisher label", [](Catalog& c) { c.SetQuery("renegade"); },
            {ChaosEngineAdf, ChaosEngineAga, SensibleSoccer}},
        MatchCase{"genre labels are not searched", [](Catalog& c) { c.SetQuery("sports"); }, {}},
        MatchCase{"one ticked option", [](Catalog& c) { c.State(Format).Opts = {Adf}; },
            {LemmingsAdf, ChaosEngineAdf, SensibleSoccer, Larry}},
        MatchCase{"single-valued options are alternatives",
            [](Catalog& c) {
                // Adf alone gives four games. Adding Cd32 lets LemmingsCd32 and Superfrog in as
                // well, whereas asking for both formats at once would shut out games with a single
                // format.
                c.State(Format).Opts = {Adf, Cd32};
            },
            {LemmingsAdf, LemmingsCd32, ChaosEngineAdf, SensibleSoccer, Superfrog, Larry}},
        MatchCase{"multi-valued options must all be there",
            [](Catalog& c) {
                // Action alone passes four games, and asking for Platformer too leaves just
                // Superfrog, so here a further tick narrows the result.
                c.State(Genre).Opts = {Action, SmallCat::Platformer};
            },
            {Superfrog}},
        MatchCase{"one multi-valued option", [](Catalog& c) { c.State(Genre).Opts = {Action}; },
            {AlienBreed, ChaosEngineAdf, ChaosEngineAga, Superfrog}},
        MatchCase{"excluded option", [](Catalog& c) { c.State(Chipset).NotOpts = {Aga}; },
            {LemmingsAdf, AlienBreed, ChaosEngineAdf, SensibleSoccer, Larry}},
        MatchCase{"exclusion lets games without values through",
            [](Catalog& c) { c.State(SmallCat::Publisher).NotOpts = {SmallCat::Team17}; },
            {LemmingsAdf, LemmingsCd32, ChaosEngineAdf, ChaosEngineAga, SensibleSoccer, Larry}},
        MatchCase{"yes", [](Catalog& c) { c.State(Adult).IsOn = true; }, {Larry}},
        MatchCase{"ticked year", [](Catalog& c) { c.State(Year).Vals = {1991}; },
            {LemmingsAdf, LemmingsCd32, AlienBreed}},
        MatchCase{"ticked years are alternatives",
            [](Catalog& c) {
                // Two separate values, not a range: the games of 1991 lie between them and stay
                // out.
                c.State(Year).Vals = {1987, 1992};
            },
            {SensibleSoccer, Larry}},
        MatchCase{"year from",
            [](Catalog& c) {
                // The flag switches the bound on and the value sets it. The bound is inclusive, so
                // SensibleSoccer of 1992 passes.
                c.State(Year).HasMin = true;
                c.State(Year).MinValue = 1992;
            },
            {ChaosEngineAdf, ChaosEngineAga, SensibleSoccer, Superfrog}},
        MatchCase{"a year's upper bound is not consulted beside a minimum",
            [](Catalog& c) {
                // If the maximum counted, only SensibleSoccer of 1992 would be left. The later
                // Chaos Engine games and Superfrog are expected too, so the minimum alone decides.
                CatFilterState& year = c.State(Year);
                year.HasMin = year.HasMax = true;
                year.MinValue = year.MaxValue = 1992;
            },
            {ChaosEngineAdf, ChaosEngineAga, SensibleSoccer, Superfrog}},
        MatchCase{"year up to",
            [](Catalog& c) {
                // With no minimum set the upper bound does apply, and 1991 itself is still within
                // it.
                c.State(Year).HasMax = true;
                c.State(Year).MaxValue = 1991;
            },
            {LemmingsAdf, LemmingsCd32, AlienBreed, Larry}},
        MatchCase{"players from",
            [](Catalog& c) {
                c.State(Players).HasMin = true;
                c.State(Players).MinValue = 2;
            },
            {LemmingsAdf, LemmingsCd32, AlienBreed, ChaosEngineAdf, ChaosEngineAga, SensibleSoccer}},
        MatchCase{"a bound fails games without values",
            [](Catalog& c) {
                // A minimum of 0 looks harmless, yet it drops each game that has no entry for the
                // attribute, which leaves SensibleSoccer.
                c.State(HotSeat).HasMin = true;
                c.State(HotSeat).MinValue = 0;
            },
            {SensibleSoccer}},
        MatchCase{"ticked option of an unknown attribute", [](Catalog& c) { c.State(999).Opts = {1}; }, {}},
        MatchCase{
            "exclusion on an unknown attribute", [](Catalog& c) { c.State(999).NotOpts = {1}; }, kEveryGame},
        MatchCase{"words and states combine",
            [](Catalog& c) {
                // The word finds both Chaos Engine games and the chipset then drops one of them.
                c.SetQuery("engine");
                c.State(Chipset).Opts = {Aga};
            },
            {ChaosEngineAga}},
        MatchCase{"two states combine",
            [](Catalog& c) {
                // Larry has the format but fails the player minimum, so both states have to hold.
                c.State(Format).Opts = {Adf};
                c.State(Players).HasMin = true;
                c.State(Players).MinValue = 2;
            },
            {LemmingsAdf, ChaosEngineAdf, SensibleSoccer}},
        MatchCase{"preset: min", [](Catalog& c) { c.ApplyPreset(c.Presets[1].data()); },
            {LemmingsAdf, LemmingsCd32, AlienBreed, ChaosEngineAdf, ChaosEngineAga, SensibleSoccer}},
        MatchCase{"preset: is option", [](Catalog& c) { c.ApplyPreset(c.Presets[2].data()); },
            {LemmingsCd32, ChaosEngineAga, Superfrog}},
        MatchCase{"preset: is_not", [](Catalog& c) { c.ApplyPreset(c.Presets[3].data()); },
            {LemmingsAdf, AlienBreed, ChaosEngineAdf, ChaosEngineAga, SensibleSoccer, Larry}},
        MatchCase{"preset: is a year lists that year and later",
            [](Catalog& c) { c.ApplyPreset(c.Presets[4].data()); },
            {LemmingsAdf, LemmingsCd32, AlienBreed, ChaosEngineAdf, ChaosEngineAga, SensibleSoccer,
                Superfrog}},
        MatchCase{"preset: has", [](Catalog& c) { c.ApplyPreset(c.Presets[5].data()); }, {Larry}},
        MatchCase{"preset: max", [](Catalog& c) { c.ApplyPreset(c.Presets[6].data()); },
            {LemmingsAdf, LemmingsCd32, AlienBreed, Larry}}));

TEST(CatalogueMatchSkip, LeftOutAttributeIsIgnoredWhole)
{
    QTemporaryDir dir;
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    // The game looked at is on CD32, from 1991 and AGA. It meets the format state but fails both
    // the year and the chipset state, so leaving out just one of those two cannot make it pass.
    catalog->State(Format).Opts = {Cd32};
    catalog->State(Year).Vals = {1993};
    catalog->State(Chipset).NotOpts = {Aga};
    // A plain pointer is enough, since the catalogue's list keeps the game alive and is not
    // changed below.
    const CatGame* lemmingsCd32 = nullptr;
    for (const CatGamePtr& game : std::as_const(catalog->Games)) {
        if (game->ConfigID == LemmingsCd32)
            lemmingsCd32 = game.data();
    }
    ASSERT_TRUE(lemmingsCd32);
    EXPECT_FALSE(catalog->Matches(*lemmingsCd32, -1));
    EXPECT_FALSE(catalog->Matches(*lemmingsCd32, Year)) << "the exclusion of AGA still applies";
    EXPECT_FALSE(catalog->Matches(*lemmingsCd32, Chipset)) << "the year still applies";
    // Now the year is the one state the game fails, so leaving Year out lets it pass.
    catalog->State(Chipset).NotOpts.clear();
    EXPECT_TRUE(catalog->Matches(*lemmingsCd32, Year));
    catalog->SetQuery("superfrog");
    EXPECT_FALSE(catalog->Matches(*lemmingsCd32, Year)) << "words are never left out";
}

// Ranges over integer values, on a catalogue made for them: "level" is a plain integer attribute.
struct RangeCase {
    const char* what;
    std::function<void(CatFilterState&)> set;
    QList<qint64> expected;
};

void PrintTo(const RangeCase& c, std::ostream* out)
{
    *out << c.what;
}

// Nothing is shared between these cases. Each loads a fresh catalogue, so no reset is needed.
class CatalogueMatchRanges : public testing::TestWithParam<RangeCase> { };

TEST_P(CatalogueMatchRanges, FollowTheSpanOfTheValues)
{
    // Declared before the catalogue, so it is destroyed after it.
    QTemporaryDir dir;
    CatalogueFixture fixture;
    fixture.Attribute(1, "level", "int");
    // Game ids are the position plus one: game 1 holds 1 and 4, game 2 holds 5, game 3 holds 4,
    // game 4 holds 7, game 5 has an entry without integers and game 6 holds -3.
    const QList<QList<qint64>> levels = {{1, 4}, {5}, {4}, {7}, {}, {-3}};
    for (qsizetype i = 0; i < levels.size(); ++i) {
        fixture.Game(i + 1, QStringLiteral("Game %1").arg(i + 1));
        if (levels[i].isEmpty())
            fixture.ConfigValue(i + 1, 1, {}, {}, {}); // an entry without integers
        // One call for each integer, so game 1 gets two. For game 5 this loop does nothing, which
        // is why its empty entry is added above.
        for (const qint64 level : levels[i])
            fixture.ConfigValue(i + 1, 1, {}, level);
    }
    fixture.Game(7, "Game 7"); // no values at all
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    GetParam().set(catalog->State(1));
    EXPECT_EQ(Ids(catalog->Filtered()), GetParam().expected) << GetParam().what;
}

// Game 7 has no entry at all and is expected in none of these cases, unlike game 5, whose empty
// entry can pass.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueMatchRanges,
    testing::Values(RangeCase{"from 2 to 3: the span meets the range",
                        [](CatFilterState& s) {
                            // Neither 1 nor 4 lies between 2 and 3, but game 1 passes because its
                            // values span 1 to 4. Game 3, with just the 4, does not.
                            s.HasMin = s.HasMax = true;
                            s.MinValue = 2;
                            s.MaxValue = 3;
                        },
                        {1}},
        RangeCase{"ticked values with a minimum beside them",
            [](CatFilterState& s) {
                // Ticks and minimum are alternatives: games 1 and 3 pass by their 4, game 4 by 7
                // being at least 6, and game 2 fails both with 5.
                s.Vals = {2, 4};
                s.HasMin = true;
                s.MinValue = 6;
            },
            {1, 3, 4}},
        RangeCase{"from 0 passes entries without integers", [](CatFilterState& s) { s.HasMin = true; },
            {1, 2, 3, 4, 5, 6}},
        RangeCase{"from 0 with an upper bound needs an integer",
            [](CatFilterState& s) {
                // MinValue keeps its default here. Compared with the case before, the added
                // maximum shuts out game 5, which has no integer to compare.
                s.HasMin = s.HasMax = true;
                s.MaxValue = 10;
            },
            {1, 2, 3, 4, 6}},
        RangeCase{"up to 4: one value at or below",
            [](CatFilterState& s) {
                // Game 1 passes although it has other values than its lowest, and game 5 fails for
                // want of a value.
                s.HasMax = true;
                s.MaxValue = 4;
            },
            {1, 3, 6}},
        RangeCase{"yes needs the value 1", [](CatFilterState& s) { s.IsOn = true; }, {1}}));

} // namespace

namespace {

TEST(CatalogueMatchGames, FollowChangesToTheGameList)
{
    QTemporaryDir dir;
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    // No game of the fixture contains this word, so whatever passes later must be the game added
    // below.
    catalog->SetQuery("game");
    EXPECT_TRUE(catalog->Filtered().isEmpty());
    catalog->State(SmallCat::Year).Vals = {1991};
    EXPECT_EQ(catalog->CountsFor(*catalog->AttrByID.value(SmallCat::Format)), CatCounts());

    // An own configuration keeps the case of its name in its search text.
    auto own = CatGamePtr::create();
    own->ConfigID = own->TitleID = -1000001;
    own->Name = QStringLiteral("My Game");
    own->LocalPath = QStringLiteral("/configs/Mine/My Game.fs-uae");
    own->SearchText = QStringLiteral("Mine/My Game");
    // The year state set above stays active, so the new game needs 1991 to pass it.
    own->Entry(SmallCat::Year).Ints.append(1991);
    own->Entry(SmallCat::Format).Opts.append(SmallCat::Adf);
    // The list is changed directly, without telling the catalogue, and the next call has to take
    // the new game in.
    catalog->Games.prepend(own);
    ASSERT_EQ(catalog->Filtered(), QList<CatGamePtr>({own}));
    // The new game's one format is Adf, so that is the option counted under "o61".
    EXPECT_EQ(catalog->CountsFor(*catalog->AttrByID.value(SmallCat::Format)), CatCounts({{"o61", 1}}));
    // Case differs from the search text in both directions, and the slash is matched like any
    // other character.
    catalog->SetQuery("MINE/my");
    EXPECT_EQ(catalog->Filtered(), QList<CatGamePtr>({own}));

    catalog->Games.removeFirst();
    EXPECT_TRUE(catalog->Filtered().isEmpty());
}

} // namespace

namespace {

// A game swapped for another in its place leaves the list as long as it was.
TEST(CatalogueMatchGames, AGameReplacedInPlaceIsSeen)
{
    QTemporaryDir dir;
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    catalog->SetQuery("lemmings");
    const QList<CatGamePtr> before = catalog->Filtered();
    ASSERT_FALSE(before.isEmpty());
    // A copy with its own search text, so the original game stays as it was.
    auto other = CatGamePtr::create(*before.first());
    other->SearchText = QStringLiteral("nothing alike");
    // The list keeps its length, so comparing sizes would not reveal the swap.
    catalog->Games[catalog->Games.indexOf(before.first())] = other;
    EXPECT_EQ(catalog->Filtered(), before.mid(1));
    // This edits the object already in the list. The next line puts a fresh copy in its place, so
    // the check covers a replaced game, not an edit in place.
    other->SearchText = QStringLiteral("lemmings again");
    catalog->Games[catalog->Games.indexOf(other)] = CatGamePtr::create(*other);
    EXPECT_EQ(catalog->Filtered().size(), before.size());
}

TEST(CatalogueMatchGames, EditsOfAStateInPlaceAreSeen)
{
    QTemporaryDir dir;
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    const CatAttribute& chipset = *catalog->AttrByID.value(SmallCat::Chipset);
    // The reference is edited between searches and used again after State is called for another
    // attribute, so it has to stay valid throughout.
    CatFilterState& format = catalog->State(SmallCat::Format);
    format.Opts.insert(SmallCat::Cd32);
    EXPECT_EQ(catalog->Filtered().size(), 2);
    EXPECT_EQ(catalog->CountsFor(chipset), CatCounts({{"o72", 2}}));
    // Adds AlienBreed and ChaosEngineAga to LemmingsCd32 and Superfrog. Three of the four are AGA,
    // which gives the counts of 1 and 3.
    format.Opts.insert(SmallCat::WhdLoad);
    EXPECT_EQ(catalog->Filtered().size(), 4);
    EXPECT_EQ(catalog->CountsFor(chipset), CatCounts({{"o71", 1}, {"o72", 3}}));

    CatFilterState& year = catalog->State(SmallCat::Year);
    year.HasMax = true;
    year.MaxValue = 1991;
    EXPECT_EQ(catalog->Filtered().size(), 2);
    // Only the number changes, not the flag or the ticked options, and that alone must bring the
    // two later games back.
    year.MaxValue = 1993;
    EXPECT_EQ(catalog->Filtered().size(), 4);
    // The year limit still holds, but no game is later than 1993, so all eight pass.
    format.Opts.clear();
    EXPECT_EQ(catalog->Filtered().size(), 8);
}

} // namespace

namespace {

// Typing on, taking letters back, adding, reordering and replacing words: every search gives what
// Matches gives game by game, whichever earlier answer it is worked out from.
TEST(CatalogueMatchWords, EachSearchOfATypedSequenceAgreesWithMatches)
{
    QTemporaryDir dir;
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    // The order matters, since one catalogue goes through the whole list. "lem" to "lemm" can
    // narrow the last answer, while going back, or from "lemx" to "lemm", needs games the last
    // answer lacked. "bal l" splits a word into two parts that may match anywhere, and the last
    // text has capitals and a double space.
    const char* typed[] = {"l", "le", "lem", "lemm", "lem", "l", "", "e", "en", "eng", "engine a", "a engine",
        "engin", "lemx", "lemm", "ball", "bal l", "ab", "b a", "frog team17", "team17 frog", "frog", "r",
        "ra", "rac", "race", "ra", "lemmings cd32", "lemmings", "cd32", "c", "LEMM", "Lemm  cd"};
    for (const char* text : typed) {
        catalog->SetQuery(QString::fromUtf8(text));
        // Built in the order of the game list, so the comparison below checks the order of the
        // result as well.
        QList<CatGamePtr> expected;
        for (const CatGamePtr& game : std::as_const(catalog->Games)) {
            if (catalog->Matches(*game, -1))
                expected.append(game);
        }
        EXPECT_EQ(catalog->Filtered(), expected) << text;
    }
}

} // namespace
