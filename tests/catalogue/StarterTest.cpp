/*
 * Checks the content of the starter catalogue that the build leaves in its Data folder. The
 * fixture loads it once and the tests share that Catalog, looking at titles, required facts,
 * groups, presets and search words. The last test works without the fixture and queries the tables
 * directly, covering servers, links and settings. Changing the starter data can therefore fail
 * these tests without a change to the program.
 */
#include "catalogue/CatalogLoader.h"
#include "core/LocalDB.h"
#include "support/ProgramFolder.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QFile>

#include <gtest/gtest.h>

namespace {

// The macro has to expand to a quoted string, because it is joined to the path after it at compile
// time.
const QString kStarter = QStringLiteral(PELLOQUIN_BUILD_DIR "/Data/pelloquin-starter.sqlite");

class StarterCatalogue : public testing::Test {
protected:
    static void SetUpTestSuite() { result = new CatalogLoadResult(LoadCatalogFile(kStarter)); }
    static void TearDownTestSuite() { delete result; }

    void SetUp() override
    {
        // Comes before the check of the load, so that a file the build has not produced is
        // reported by its path and not just as a loader error.
        ASSERT_TRUE(QFile::exists(kStarter)) << kStarter.toStdString();
        ASSERT_TRUE(result->Cat) << result->Error.toStdString();
        catalog = result->Cat.data();
        // The tests share one catalogue, and some leave a preset or a query behind; both are
        // cleared here.
        catalog->ApplyPreset(nullptr);
        catalog->SetQuery({});
    }

    static CatalogLoadResult* result;
    ProgramFolder folder; // the pictures' addresses start from the service's address, a setting
    // Borrowed from the shared result, which outlives the individual tests.
    Catalog* catalog = nullptr;
};

CatalogLoadResult* StarterCatalogue::result = nullptr;

TEST_F(StarterCatalogue, HoldsFortyToSixtyTitlesOfOneToThreeVersions)
{
    QHash<qint64, int> versions;
    // Counts versions per title: a title id not yet in the hash starts at 0, so its first game
    // makes it 1.
    for (const CatGamePtr& game : std::as_const(catalog->Games))
        ++versions[game->TitleID];
    EXPECT_GE(versions.size(), 40);
    EXPECT_LE(versions.size(), 60);
    for (auto it = versions.cbegin(); it != versions.cend(); ++it) {
        EXPECT_GE(it.value(), 1);
        EXPECT_LE(it.value(), 3) << it.key();
    }
}

TEST_F(StarterCatalogue, EveryGameHasItsFactsAndKnownOptions)
{
    for (const CatGamePtr& game : std::as_const(catalog->Games)) {
        // These keys must exist as attributes in the file, since the result of Attr is used
        // directly. The loop then requires an entry for each of them in each game, whether from
        // the version or from its title.
        for (const char* key :
            {"year", "publisher", "developer", "genre", "players_max", "format", "chipset"})
            EXPECT_NE(game->ValuesFor(catalog->Attr(key)->ID), nullptr)
                << game->Name.toStdString() << " " << key;
        // MaxOf gives 0 when there is no number, so the lower limit of 1985 also catches a missing
        // year, just as the minimum of 1 below catches missing players.
        const qint64 year = catalog->MaxOf(*game, "year");
        EXPECT_TRUE(year >= 1985 && year <= 1996) << game->Name.toStdString();
        EXPECT_GE(catalog->MaxOf(*game, "players_max"), 1) << game->Name.toStdString();
        EXPECT_FALSE(game->ImageName.isEmpty());
        EXPECT_TRUE(game->FileName.endsWith(".fs-uae"));
        EXPECT_FALSE(catalog->ImageUrls(*game, {}, {}).isEmpty());
        // Goes through all the game's values and checks that a stored option exists and belongs to
        // the attribute it is filed under. An option of one attribute stored under another would
        // fail here.
        for (qsizetype i = 0; i < game->Values.Count(); ++i) {
            for (const qint64 option : game->Values.At(i).Opts) {
                const CatOptionPtr known = catalog->OptByID.value(option);
                // Has to stop the test, because the next check reads through this pointer.
                ASSERT_TRUE(known) << game->Name.toStdString() << " option " << option;
                EXPECT_EQ(known->AttrID, game->Values.IdAt(i))
                    << game->Name.toStdString() << " option " << option;
            }
        }
    }
}

TEST_F(StarterCatalogue, GroupsIncludePlayersAndMatureFeatures)
{
    QHash<QString, qint64> groups;
    // Turns the labels into keys, so the checks below depend on group names and not on the id
    // numbers in the file.
    for (const qint64 id : std::as_const(catalog->GroupIDs))
        groups.insert(catalog->GroupLabel.value(id), id);
    ASSERT_TRUE(groups.contains("Players"));
    ASSERT_TRUE(groups.contains("Mature features"));
    EXPECT_EQ(catalog->Attr("players_max")->GroupID, groups.value("Players"));
    EXPECT_EQ(catalog->Attr("hotseat")->GroupID, groups.value("Players"));
    EXPECT_EQ(catalog->Attr("adult")->GroupID, groups.value("Mature features"));
    EXPECT_EQ(catalog->Attr("year")->Label, "Release Year");
    EXPECT_TRUE(catalog->IsYearLike(catalog->Attr("year")->ID));
    EXPECT_FALSE(catalog->IsYearLike(catalog->Attr("players_max")->ID));
}

// Gathers the operators of all presets in lower case while trying out the presets one after
// another on the same catalogue.
TEST_F(StarterCatalogue, PresetsUseEveryOperatorAndFindGames)
{
    QSet<QString> operators;
    for (const CatPresetPtr& preset : std::as_const(catalog->Presets)) {
        for (const CatRule& rule : preset->Rules)
            operators.insert(rule.Op.toLower());
        catalog->ApplyPreset(preset.data());
        const qsizetype found = catalog->Filtered().size();
        EXPECT_GT(found, 0) << preset->Label.toStdString();
        // A preset with rules must leave something out. One without rules may show the whole
        // catalogue, so it is excused from this check.
        if (!preset->Rules.isEmpty()) {
            EXPECT_LT(found, catalog->Games.size()) << preset->Label.toStdString();
        }
    }
    // The comparison is exact: an operator that no preset uses fails it, and so does one outside
    // these five.
    EXPECT_EQ(operators, (QSet<QString>{"is", "is_not", "has", "min", "max"}));
}

TEST_F(StarterCatalogue, SearchFindsPublishersAndDevelopers)
{
    for (const char* word : {"bitmap", "team17", "psygnosis", "hülsbeck"}) {
        // Converted from UTF-8 because one of the words is not plain ASCII. Each word replaces the
        // query before it, so the searches do not narrow one another.
        catalog->SetQuery(QString::fromUtf8(word));
        EXPECT_FALSE(catalog->Filtered().isEmpty()) << word;
    }
}

TEST(StarterCatalogueTables, ServersLinksInformationAndSettings)
{
    ASSERT_TRUE(QFile::exists(kStarter));
    // Opened read-only, so the test cannot alter the file the build produced.
    SQLite::Database db(QFile::encodeName(kStarter).toStdString(), SQLite::OPEN_READONLY);
    // Returns just the first column of each row. The other columns still matter: SQLiteCpp throws
    // when a statement names a table or column the file lacks, so running a query also checks the
    // schema.
    const auto rows = [&db](const char* sql) {
        QStringList found;
        SQLite::Statement query(db, sql);
        while (query.executeStep())
            found.append(QString::fromStdString(query.getColumn(0).getString()));
        return found;
    };
    const QStringList release = rows("SELECT name, url FROM servers WHERE is_active = 1 AND is_test = 0 "
                                     "ORDER BY is_test, sort_order, server_id");
    // The same query without the is_test condition. One more row than before means exactly one
    // active test server in the file.
    const QStringList beta
        = rows("SELECT name, url FROM servers WHERE is_active = 1 ORDER BY is_test, sort_order, server_id");
    EXPECT_GE(release.size(), 2);
    EXPECT_EQ(beta.size(), release.size() + 1);
    // Has no is_active condition, so switched-off servers are checked too. The .example domain is
    // reserved and does not lead to a real host.
    for (const QString& url : rows("SELECT url FROM servers"))
        EXPECT_TRUE(url.startsWith("https://") && url.contains(".example/")) << url.toStdString();

    // The inner join drops a link whose category does not exist, so the two links required below
    // must have valid categories.
    const QStringList links
        = rows("SELECT l.category_id AS cat, l.label, l.url FROM links l JOIN link_categories c ON "
               "c.category_id = l.category_id WHERE l.is_active = 1 ORDER BY c.sort_order, "
               "c.category_id, l.sort_order, l.link_id");
    EXPECT_GE(links.size(), 2);

    EXPECT_FALSE(LocalDB::BuiltAt(kStarter).isEmpty());
    EXPECT_TRUE(LocalDB::IsValidDatabase(kStarter));

    // Only the presence of the keys is required; their values are not examined, and further
    // settings may exist.
    const QStringList keys = rows("SELECT setting_key FROM settings");
    for (const char* key : {"picture_main_url", "picture_secondary_url", "picture_paths",
             "pictures_max_default", "filter_steps", "configs_base_url", "save_states_base_url",
             "stream_info", "twitch_client_id", "twitch_scopes", "twitch_required"})
        EXPECT_TRUE(keys.contains(QLatin1StringView(key))) << key;
}

} // namespace
