/*
 * Checks what a load makes of a catalogue database: games, attributes, options, groups, presets,
 * settings, search texts and the sorted order. Most tests fill a fixture, either the small
 * catalogue or an empty one with a few rows, let it write and load a file in a temporary
 * directory, and compare the catalogue that results. Others vary the schema or break a table to
 * see which columns may be absent and what a failed load reports. The last tests call
 * LoadCatalogFile directly, on files that are no database and from two threads at once.
 */
#include "catalogue/CatalogLoader.h"
#include "support/CatalogueFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <ostream>
#include <thread>

namespace {

using namespace SmallCat;

// Display names in list order, so one comparison covers both which games were loaded and how they
// were sorted.
QStringList Names(const QList<CatGamePtr>& games)
{
    QStringList names;
    for (const CatGamePtr& game : games)
        names.append(game->Name);
    return names;
}

// Finds a game by configuration id, or gives null. The pointer belongs to the catalogue, which
// must outlive it.
const CatGame* FindConfig(const Catalog& catalog, qint64 configId)
{
    for (const CatGamePtr& game : catalog.Games) {
        if (game->ConfigID == configId)
            return game.data();
    }
    return nullptr;
}

class CatalogueLoad : public testing::Test {
protected:
    QTemporaryDir dir;
};

TEST_F(CatalogueLoad, ReadsGamesOfActiveTitlesInNameOrder)
{
    // Keeps the catalogue alive for the whole test; the game pointers below point into it.
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    // The inactive configuration and the configuration of an inactive title are left out; "The Chaos Engine"
    // sorts by its sort name.
    EXPECT_EQ(Names(catalog->Games),
        QStringList({"Alien Breed (WHD)", "The Chaos Engine (ADF)", "The Chaos Engine (AGA)",
            "Leisure Suit Larry (ADF)", "Lemmings (ADF)", "Lemmings (CD32)", "Sensible Soccer (ADF)",
            "Superfrog (CD32)"}));

    const CatGame* lemmings = FindConfig(*catalog, LemmingsAdf);
    ASSERT_TRUE(lemmings);
    EXPECT_EQ(lemmings->TitleID, 1);
    EXPECT_EQ(lemmings->TitleName, "Lemmings");
    EXPECT_EQ(lemmings->SortName, "Lemmings (ADF)") << "an empty sort name gives the display name";
    EXPECT_EQ(lemmings->Folder, "single-player/");
    EXPECT_EQ(lemmings->FileName, "Lemmings (ADF).fs-uae");
    EXPECT_EQ(lemmings->ImageName, "Lemmings");
    // A count of -1 means that the number of pictures is not known, which differs from 0. The CD32
    // version below has a count of 6.
    EXPECT_EQ(lemmings->PictureCount, -1);
    EXPECT_EQ(lemmings->Modified, "2024-03-05 10:11:12");
    EXPECT_TRUE(lemmings->LocalPath.isEmpty());
    EXPECT_EQ(FindConfig(*catalog, LemmingsCd32)->PictureCount, 6);
    // This sort name has no "The" in front, which is why the game stands between Alien Breed and
    // Leisure Suit Larry.
    EXPECT_EQ(FindConfig(*catalog, ChaosEngineAga)->SortName, "Chaos Engine");
}

TEST_F(CatalogueLoad, ReadsAttributesOptionsGroupsAndPresets)
{
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    ASSERT_EQ(catalog->AttrList.size(), 11);
    EXPECT_EQ(catalog->AttrList.first()->Key, "year");
    EXPECT_EQ(catalog->AttrList.first()->Label, "Release Year");
    // The list, the map by id and the lookup by key must lead to the same objects, not to equal
    // copies, so pointers are compared.
    for (const CatAttributePtr& attribute : catalog->AttrList) {
        EXPECT_EQ(catalog->AttrByID.value(attribute->ID), attribute);
        EXPECT_EQ(catalog->Attr(attribute->Key), attribute.data());
    }

    const CatAttribute* genre = catalog->Attr("genre");
    ASSERT_TRUE(genre);
    EXPECT_TRUE(genre->Multi);
    EXPECT_FALSE(catalog->Attr("format")->Multi);
    EXPECT_EQ(genre->GroupID, 1);
    // An attribute without a group gets -1.
    EXPECT_EQ(catalog->Attr("similar")->GroupID, -1);
    EXPECT_TRUE(catalog->Attr("similar")->HasNoWidget());
    EXPECT_FALSE(catalog->Attr("similar")->ShowInFilters);
    EXPECT_TRUE(genre->ShowInFilters);

    const CatAttribute* format = catalog->Attr("format");
    ASSERT_EQ(format->Options.size(), 3);
    EXPECT_EQ(format->Options[0]->Label, "ADF");
    EXPECT_EQ(format->Options[2]->Label, "CD32");
    // Options too are shared between their attribute and the map by id.
    EXPECT_EQ(catalog->OptByID.value(Cd32), format->Options[2]);
    // Options of an attribute sort by label when their sort order is equal.
    QStringList genres;
    for (const CatOptionPtr& option : genre->Options)
        genres.append(option->Label);
    EXPECT_EQ(genres, QStringList({"Action", "Adventure", "Platform", "Puzzle", "Sports"}));

    EXPECT_EQ(catalog->GroupIDs, QList<qint64>({1, 2, 3, 4}));
    EXPECT_EQ(catalog->GroupLabel.value(4), "Mature features");
    EXPECT_TRUE(catalog->GroupExpanded.value(1));
    EXPECT_FALSE(catalog->GroupExpanded.value(3));

    ASSERT_EQ(catalog->Presets.size(), 7);
    EXPECT_EQ(catalog->Presets[0]->Label, "Everything");
    EXPECT_TRUE(catalog->Presets[0]->IsDefault);
    EXPECT_TRUE(catalog->Presets[0]->Rules.isEmpty());
    // A rule on a number: its option is 0 for none, and HasInt says that the 2 was really given.
    const CatRule& min = catalog->Presets[1]->Rules.at(0);
    EXPECT_EQ(min.AttrID, Players);
    EXPECT_EQ(min.Op, "min");
    EXPECT_EQ(min.OptID, 0);
    EXPECT_TRUE(min.HasInt);
    EXPECT_EQ(min.IntValue, 2);
    // A "has" rule has neither option nor number. IntValue is 0 here as well, so HasInt has to be
    // asked before the value is used.
    const CatRule& has = catalog->Presets[5]->Rules.at(0);
    EXPECT_EQ(has.OptID, 0);
    EXPECT_FALSE(has.HasInt);
    EXPECT_EQ(has.IntValue, 0);

    // A fresh catalogue filters nothing: no states, no query words and no limit on what is
    // counted.
    EXPECT_TRUE(catalog->States->isEmpty());
    EXPECT_TRUE(catalog->QueryWords.isEmpty());
    EXPECT_FALSE(catalog->CountAllow.has_value());
    EXPECT_FALSE(catalog->CountByTitle);
    EXPECT_TRUE(catalog->YearLike.isEmpty());
}

TEST_F(CatalogueLoad, TitleValuesComeFirstAndEachConfigurationHasItsOwnCopy)
{
    CatalogueFixture fixture;
    // The option ids 5 to 8 have no option rows; values are taken over without them. Configuration
    // 1 repeats option 5 of its title, and configuration 2 gets a row with no value in it.
    fixture.Attribute(1, "genre")
        .Attribute(2, "tags", "text")
        .Title(1, "Twin")
        .Config(1, 1, "Twin (A)")
        .Config(2, 1, "Twin (B)")
        .TitleValue(1, 1, 5)
        .TitleValue(1, 1, 6)
        .ConfigValue(1, 1, 5)
        .ConfigValue(1, 1, 7, 3, QStringLiteral("own"))
        .ConfigValue(2, 2, {}, {}, {})
        .ConfigValue(99, 1, 8); // a configuration that does not exist
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    const CatGame* a = FindConfig(*catalog, 1);
    const CatGame* b = FindConfig(*catalog, 2);
    ASSERT_TRUE(a && b);
    ASSERT_TRUE(a->ValuesFor(1));
    // The title gives 5 and 6, the configuration adds 5 and 7, which makes 5, 6, 5, 7.
    EXPECT_EQ(a->ValuesFor(1)->Opts.toList(), QList<qint64>({5, 6, 5, 7})) << "title first, duplicates kept";
    EXPECT_EQ(a->ValuesFor(1)->Ints.toList(), QList<qint64>({3}));
    EXPECT_EQ(a->ValuesFor(1)->Texts, QStringList({"own"}));
    // Fails if both versions shared one list of title values, since 5 and 7 would then show up
    // here too.
    EXPECT_EQ(b->ValuesFor(1)->Opts.toList(), QList<qint64>({5, 6}))
        << "the other configuration is untouched";
    ASSERT_TRUE(b->ValuesFor(2)) << "a row of NULLs still makes an entry";
    EXPECT_TRUE(b->ValuesFor(2)->Opts.isEmpty() && b->ValuesFor(2)->Ints.isEmpty()
        && b->ValuesFor(2)->Texts.isEmpty());
    // No row at all gives null, unlike the row of NULLs above, so callers have to test the pointer
    // first.
    EXPECT_EQ(a->ValuesFor(2), nullptr);
}

TEST_F(CatalogueLoad, SearchTextHoldsNamesTextsAndLabelsOfNamedAttributes)
{
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    const CatGame* soccer = FindConfig(*catalog, SensibleSoccer);
    ASSERT_TRUE(soccer);
    const QString& text = soccer->SearchText;
    // The text is stored in lower case, as query words are, so the two can be compared directly.
    EXPECT_EQ(text, text.toLower());
    for (const char* word :
        {"sensible soccer (adf)", "renegade", "sensible software", "football", "european champions"})
        EXPECT_TRUE(text.contains(QLatin1StringView(word))) << word << " in " << text.toStdString();
    // These are values of the same game whose attributes do not feed the search text: a genre, a
    // chipset and a year.
    for (const char* word : {"sports", "ocs/ecs", "1992"})
        EXPECT_FALSE(text.contains(QLatin1StringView(word))) << word << " in " << text.toStdString();
    EXPECT_TRUE(FindConfig(*catalog, ChaosEngineAdf)->SearchText.contains("the chaos engine"));
}

TEST_F(CatalogueLoad, UsedOptionsAreTheOptionsGamesCarry)
{
    CatalogueFixture fixture = SmallCatalogue();
    // An option that belongs to Format but that no game carries. It stays known by its id and is
    // still not counted as used.
    fixture.Option(64, Format, "Floppy (unused)");
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    // The casts give the list a single element type, which a braced list in a loop needs.
    for (const qint64 option : {qint64(Puzzle), qint64(TopDownShooters), qint64(Adf), qint64(Aga)})
        EXPECT_TRUE(catalog->UsedOptions.contains(option)) << option;
    EXPECT_FALSE(catalog->UsedOptions.contains(64));
    EXPECT_TRUE(catalog->OptByID.contains(64));
}

// One shape of the database and what the load makes of it. An empty modifiedAt leaves that column
// out.
struct SchemaCase {
    const char* what;
    bool multiValue;
    const char* modifiedAt;
    bool genreMulti;
    const char* modified;
};

void PrintTo(const SchemaCase& c, std::ostream* out)
{
    *out << c.what;
}

// Runs the same small catalogue through several schemas; older or simpler databases without the
// two columns have to load without an error.
class CatalogueLoadSchemas : public testing::TestWithParam<SchemaCase> { };

TEST_P(CatalogueLoadSchemas, OptionalColumns)
{
    const SchemaCase& c = GetParam();
    CatalogueFixture fixture(
        CatalogueFixture::Schema{.multiValue = c.multiValue, .modifiedAt = QLatin1StringView(c.modifiedAt)});
    CatalogueFixture::AttributeRow genre = CatalogueFixture::AttributeOf(1, "genre");
    // Set to 1 in every case, so a false result can only come from the absence of the column.
    genre.multi = 1;
    fixture.Attribute(genre).Title(1, "Game").Config(1, 1, "Game", QStringLiteral("2023-02-01"));
    QTemporaryDir dir;
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog) << c.what;
    EXPECT_EQ(catalog->Attr("genre")->Multi, c.genreMulti) << c.what;
    ASSERT_EQ(catalog->Games.size(), 1);
    EXPECT_EQ(catalog->Games[0]->Modified, QLatin1StringView(c.modified)) << c.what;
}

// Without multi_value the attribute counts as single, and without modified_at the date is empty.
// The name of the date column is matched without case.
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueLoadSchemas,
    testing::Values(SchemaCase{"both columns", true, "modified_at", true, "2023-02-01"},
        SchemaCase{"no multi_value", false, "modified_at", false, "2023-02-01"},
        SchemaCase{"no modified_at", true, "", true, ""},
        SchemaCase{"modified_at in capitals", true, "MODIFIED_AT", true, "2023-02-01"},
        SchemaCase{"neither column", false, "", false, ""}));

TEST_F(CatalogueLoad, NullModificationStaysEmpty)
{
    CatalogueFixture fixture;
    // The date column exists here but no date is given, so the empty text comes from the row and
    // not from the schema.
    fixture.Game(1, "Game");
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    EXPECT_TRUE(catalog->Games[0]->Modified.isEmpty());
}

TEST_F(CatalogueLoad, YearLabel)
{
    struct Case {
        const char* key;
        const char* label;
        const char* expected;
    };
    // The label is changed when the key is "year" and the label is "Year", both without regard to
    // case. A label of one's own, or another key such as "year_end", keeps its label.
    const Case cases[] = {
        {"year", "Year", "Release Year"},
        {"YEAR", "year", "Release Year"},
        {"year", "Year of release", "Year of release"},
        {"year_end", "Year", "Year"},
    };
    qint64 id = 0;
    CatalogueFixture fixture;
    for (const Case& c : cases) {
        CatalogueFixture::AttributeRow row = CatalogueFixture::AttributeOf(++id, QLatin1StringView(c.key));
        row.label = QLatin1StringView(c.label);
        // The sort order follows the cases, so that AttrList can be compared with them by index
        // below.
        row.sortOrder = int(id);
        fixture.Attribute(row);
    }
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    for (qsizetype i = 0; i < catalog->AttrList.size(); ++i)
        EXPECT_EQ(catalog->AttrList[i]->Label, QLatin1StringView(cases[i].expected))
            << cases[i].key << " " << cases[i].label;
}

TEST_F(CatalogueLoad, SettingsLastRowWinsAndEmptyMeansDefault)
{
    CatalogueFixture fixture;
    // The key is added twice on purpose: both rows reach the database, and the later one has to
    // hold.
    fixture.Setting("filter_steps", "2,4").Setting("filter_steps", "3,5").Setting("picture_main_url", "");
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    EXPECT_EQ(catalog->Setting("filter_steps", "x"), "3,5");
    EXPECT_EQ(catalog->Setting("FILTER_STEPS", "x"), "3,5") << "keys compare without case";
    // An empty value counts as not set, so the caller's default is used just as for an unknown
    // key.
    EXPECT_EQ(catalog->Setting("picture_main_url", "fallback"), "fallback");
    EXPECT_EQ(catalog->Setting("missing", "fallback"), "fallback");
}

TEST_F(CatalogueLoad, OrderPutsOtherSignsFirstThenSortNameThenDisplayName)
{
    CatalogueFixture fixture;
    // Both versions of title 1 sort as "alpha" whatever their display names say, and they differ
    // in case to show that it is ignored.
    fixture.Title(1, "Zebra", "alpha")
        .Config(1, 1, "zebra B")
        .Config(2, 1, "Zebra a")
        .Game(3, "9 Lives")
        .Game(4, "!Exclaim")
        .Game(5, "beta")
        .Game(6, "Alpha")
        .Title(7, "Nameless")
        .Config(7, 7, "")
        .Game(8, "_under");
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    // The underscore comes before "9" although its character code is higher, so signs form a group
    // ahead of digits and letters. "Alpha", "Zebra a" and "zebra B" share the sort name "alpha"
    // and are then ordered by display name, which puts all three before "beta".
    EXPECT_EQ(Names(catalog->Games),
        QStringList({"", "!Exclaim", "_under", "9 Lives", "Alpha", "Zebra a", "zebra B", "beta"}));
    // The name order of the lists agrees with the load's order.
    for (qsizetype i = 1; i < catalog->Games.size(); ++i)
        EXPECT_LE(Catalog::CompareGames(*catalog->Games[i - 1], *catalog->Games[i]), 0) << i;
}

// Names that agree in their first characters, and characters above one byte (U+00FF, U+0101, U+20AC,
// U+4E00) early or late in the name, sort as their lower-cased texts compare, character by character.
TEST_F(CatalogueLoad, OrderComparesWholeNamesBeyondTheirFirstCharacters)
{
    // Names that begin with a character outside ASCII count among the other signs and come first.
    // Further in, plain character order holds: after the "A" come b, U+00FF, U+0101 and U+20AC.
    // The long shared beginnings catch a sort that compares only a short key.
    const QStringList ordered = {
        QStringLiteral("\u00ff One"),
        QStringLiteral("\u0100 Two"),
        QStringLiteral("\u4e00 Three"),
        QStringLiteral("Abc"),
        QStringLiteral("Abc Def"),
        QStringLiteral("A\u00ffb"),
        QStringLiteral("A\u0101a"),
        QStringLiteral("A\u20ac"),
        QStringLiteral("Kazorlumbri Legendary"),
        QStringLiteral("Kazorlumbri Legends 2"),
        QStringLiteral("Kazorlumbri Legends 3"),
        QStringLiteral("Kazorlumbri Legends 3 (AGA)"),
        QStringLiteral("Kazorlumbri Le\u00ffz"),
        QStringLiteral("Kazorlumbri Le\u0101a"),
        QStringLiteral("Kazorlumbri Lumtex Quest (AGA)"),
        QStringLiteral("Kazorlumbri Lumtex Quest (WHD)"),
    };
    // Read in an order unlike the sorted one: every second name from the end, then the others.
    CatalogueFixture fixture;
    qint64 id = 0;
    // With sixteen names the first round adds places 14, 12 down to 0 and the second 15, 13 down
    // to 1. Ids follow that order, so a load that merely kept the row or id order would fail.
    for (const int parity : {1, 0}) {
        for (qsizetype i = ordered.size() - 1 - parity; i >= 0; i -= 2)
            fixture.Game(++id, ordered[i]);
    }
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    EXPECT_EQ(Names(catalog->Games), ordered);
}

// A titles table without a key may list its titles in any order and a title twice: each version finds
// its own title, the last row of a repeated title holds, and the values go to the title they name.
TEST_F(CatalogueLoad, TitlesInAnyOrderAndRepeatedFindTheirVersions)
{
    CatalogueFixture fixture;
    // The configurations name their titles out of order, 3, 1, 2, 1, and the titles table is then
    // built anew without a key. Title 1 appears twice, first as "Ant" and at the end as "Ant
    // Hill".
    fixture.Attribute(1, "genre")
        .Option(11, 1, "Puzzle")
        .Option(12, 1, "Racing")
        .Config(1, 3, "Cobra (ADF)")
        .Config(2, 1, "Ant Hill (ADF)")
        .Config(3, 2, "Bolt (ADF)")
        .Config(4, 1, "Ant Hill (CD32)")
        .TitleValue(1, 1, 11)
        .TitleValue(3, 1, 12)
        .Statement("DROP TABLE titles")
        .Statement("CREATE TABLE titles (title_id INTEGER, name TEXT, sort_name TEXT, is_active INTEGER)")
        .Statement("INSERT INTO titles VALUES (3, 'Cobra', '', 1), (1, 'Ant', '', 1), (2, 'Bolt', '', 1),"
                   " (1, 'Ant Hill', '', 1)");
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    EXPECT_EQ(Names(catalog->Games),
        QStringList({"Ant Hill (ADF)", "Ant Hill (CD32)", "Bolt (ADF)", "Cobra (ADF)"}));
    // A genre of 0 stands for none: title 2 has no value, so Bolt must not pick up one from a
    // neighbouring title.
    const struct {
        qint64 config;
        qint64 title;
        const char* titleName;
        qint64 genre;
    } cases[] = {{1, 3, "Cobra", 12}, {2, 1, "Ant Hill", 11}, {3, 2, "Bolt", 0}, {4, 1, "Ant Hill", 11}};
    for (const auto& c : cases) {
        const CatGame* game = FindConfig(*catalog, c.config);
        ASSERT_TRUE(game) << c.config;
        EXPECT_EQ(game->TitleID, c.title) << c.config;
        // Both versions of title 1 must say "Ant Hill"; "Ant" would mean that the first row had
        // won.
        EXPECT_EQ(game->TitleName, QLatin1StringView(c.titleName)) << c.config;
        EXPECT_TRUE(game->SearchText.contains(QString::fromLatin1(c.titleName).toLower())) << c.config;
        const CatValues* genre = game->ValuesFor(1);
        // A null entry is read as an empty list, so the game without a genre goes through the same
        // comparison.
        EXPECT_EQ(genre ? genre->Opts.toList() : QList<qint64>(),
            c.genre ? QList<qint64>{c.genre} : QList<qint64>())
            << c.config;
    }
}

TEST_F(CatalogueLoad, MarksFiveSteps)
{
    const auto catalog = SmallCatalogue().Load(dir.path());
    ASSERT_TRUE(catalog);
    // The names and their order are part of the result, including the two leading spaces. Timings
    // and TimingAt run side by side, one time for each name.
    EXPECT_EQ(catalog->Timings,
        QStringList(
            {"  titles read", "  versions read", "  version values read", "  search words", "  sorted"}));
    ASSERT_EQ(catalog->TimingAt.size(), 5);
    // Equal times are allowed, as a small catalogue can pass two steps within one tick of the
    // clock.
    for (qsizetype i = 1; i < 5; ++i)
        EXPECT_LE(catalog->TimingAt[i - 1], catalog->TimingAt[i]);
}

TEST_F(CatalogueLoad, NoActiveConfigurationGivesNoGames)
{
    CatalogueFixture fixture;
    CatalogueFixture::ConfigRow inactive = CatalogueFixture::ConfigOf(1, 1, "Game");
    inactive.active = 0;
    fixture.Title(1, "Game").Config(inactive);
    const auto catalog = fixture.Load(dir.path());
    ASSERT_TRUE(catalog);
    // Having no games is a valid result and not an error: the catalogue is there and the five
    // steps were all marked.
    EXPECT_TRUE(catalog->Games.isEmpty());
    EXPECT_EQ(catalog->Timings.size(), 5);
}

// One way to break the small catalogue, the message SQLite gives for it, and how far the load got.
struct FailureCase {
    const char* what;
    const char* statement;
    const char* message;
    qsizetype marks; // made before the failure
};

void PrintTo(const FailureCase& c, std::ostream* out)
{
    *out << c.what;
}

class CatalogueLoadFailures : public testing::TestWithParam<FailureCase> { };

TEST_P(CatalogueLoadFailures, GiveTheDatabaseMessageAndNoCatalogue)
{
    const FailureCase& c = GetParam();
    QTemporaryDir dir;
    CatalogueFixture fixture = SmallCatalogue();
    // Runs on top of the complete small catalogue, so the one dropped table or column is all that
    // differs from a file that loads.
    fixture.Statement(QLatin1StringView(c.statement));
    const CatalogLoadResult result = fixture.TryLoad(dir.path());
    EXPECT_FALSE(result.Cat) << c.what;
    EXPECT_EQ(result.Error, QLatin1StringView(c.message)) << c.what;
    // A failed load still hands over the marks it made, and names and times must stay equal in
    // number.
    EXPECT_EQ(result.Timings.size(), c.marks) << c.what;
    EXPECT_EQ(result.TimingAt.size(), c.marks) << c.what;
}

// The counts follow the order of reading: settings, attributes, options and titles fail before the
// first mark, the configurations after "titles read", and their values after "versions read".
INSTANTIATE_TEST_SUITE_P(Cases, CatalogueLoadFailures,
    testing::Values(FailureCase{"no settings", "DROP TABLE settings", "no such table: settings", 0},
        FailureCase{"no titles", "DROP TABLE titles", "no such table: titles", 0},
        FailureCase{"no config values", "DROP TABLE config_values", "no such table: config_values", 2},
        FailureCase{"no notes", "ALTER TABLE configs DROP COLUMN notes", "no such column: notes", 1},
        FailureCase{"no widget", "ALTER TABLE attributes DROP COLUMN widget", "no such column: widget", 0},
        FailureCase{"no sort order", "ALTER TABLE attribute_options DROP COLUMN sort_order",
            "no such column: sort_order", 0}));

TEST(CatalogueLoadFile, NotADatabase)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("broken.sqlite");
    QFile out(file);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(QByteArray(4096, 'x'));
    // Closing writes the buffered bytes out, so the load finds the full file.
    out.close();
    const CatalogLoadResult result = LoadCatalogFile(file);
    EXPECT_FALSE(result.Cat);
    EXPECT_EQ(result.Error, "file is not a database");
}

TEST(CatalogueLoadFile, MissingFileIsNotCreated)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("missing.sqlite");
    const CatalogLoadResult result = LoadCatalogFile(file);
    EXPECT_FALSE(result.Cat);
    // The wording is left open; what counts is that there is an error and that the path still does
    // not exist.
    EXPECT_FALSE(result.Error.isEmpty());
    EXPECT_FALSE(QFile::exists(file));
}

} // namespace

namespace {

TEST(CatalogueLoadFile, LoadsOnWorkerThreadsWithNothingShared)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("shared.sqlite");
    ASSERT_TRUE(SmallCatalogue().Write(file));
    // Each thread writes its own element, so the array needs no lock. The results are read after
    // both joins.
    CatalogLoadResult results[2];
    std::thread first([&] { results[0] = LoadCatalogFile(file); });
    std::thread second([&] { results[1] = LoadCatalogFile(file); });
    first.join();
    second.join();
    ASSERT_TRUE(results[0].Cat && results[1].Cat);
    // Two loads of one file give two separate catalogues, so changing the states or query of one
    // does not reach the other. Their contents agree, down to the order of the games.
    EXPECT_NE(results[0].Cat, results[1].Cat);
    EXPECT_EQ(Names(results[0].Cat->Games), Names(results[1].Cat->Games));
    EXPECT_EQ(results[0].Cat->Games.size(), 8);
}

} // namespace
