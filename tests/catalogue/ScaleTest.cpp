/*
 * Loads a large generated SQLite catalogue and checks it against answers reached in another way:
 * an SQL count over the same file, a second generated file, and a plain loop over the games.
 * Writing and loading happen once for the suite, and the tests share the result. Since they also
 * change its query and filters, SetUp resets the shared catalogue before each test.
 */
#include "catalogue/CatalogLoader.h"

#include "SyntheticCatalogue.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// A generated catalogue of a few thousand configurations: the load keeps every active one, in name
// order, and the counts agree with matching game by game.
class CatalogueScale : public testing::Test {
protected:
    // Nothing is asserted here. A failed load is reported by SetUp, with the loader's own message,
    // in each test that needs the catalogue.
    static void SetUpTestSuite()
    {
        folder = new QTemporaryDir;
        file = folder->filePath("large.sqlite");
        WriteSyntheticCatalogue(file, {.titles = 1200, .configsPerTitle = 3});
        result = new CatalogLoadResult(LoadCatalogFile(file));
    }
    static void TearDownTestSuite()
    {
        delete result;
        // Destroying the QTemporaryDir also removes the directory and the database inside it.
        delete folder;
    }
    // Clears the preset and the query left by the test before. CountByTitle is not set here, so a
    // test that turns it on has to turn it off itself.
    void SetUp() override
    {
        ASSERT_TRUE(result->Cat) << result->Error.toStdString();
        catalog = result->Cat.data();
        catalog->ApplyPreset(nullptr);
        catalog->SetQuery({});
    }

    static QTemporaryDir* folder;
    static QString file;
    static CatalogLoadResult* result;
    // Points into the shared result and owns nothing; it is valid until TearDownTestSuite deletes
    // that result.
    Catalog* catalog = nullptr;
};

QTemporaryDir* CatalogueScale::folder = nullptr;
QString CatalogueScale::file;
CatalogLoadResult* CatalogueScale::result = nullptr;

TEST_F(CatalogueScale, KeepsEveryActiveConfigurationInNameOrder)
{
    SQLite::Database db(QFile::encodeName(file).toStdString());
    // Both flags matter: an active configuration under an inactive title is not expected among the
    // games.
    SQLite::Statement active(db,
        "SELECT COUNT(*) FROM configs c JOIN titles t ON t.title_id = c.title_id "
        "WHERE c.is_active = 1 AND t.is_active = 1");
    ASSERT_TRUE(active.executeStep());
    EXPECT_EQ(catalog->Games.size(), active.getColumn(0).getInt64());
    EXPECT_GT(catalog->Games.size(), 3000);
    // Comparing neighbours is enough to prove the whole order. Equal games are allowed, hence "not
    // greater than 0" and not "less than 0".
    for (qsizetype i = 1; i < catalog->Games.size(); ++i)
        ASSERT_LE(Catalog::CompareGames(*catalog->Games[i - 1], *catalog->Games[i]), 0) << i;
}

// The same options must produce the same games in the same order, so that a failure at this size
// can be reproduced. The sizes are compared first, which keeps the index valid in both lists.
TEST_F(CatalogueScale, WriterRepeatsItself)
{
    QTemporaryDir other;
    const QString again = other.filePath("again.sqlite");
    WriteSyntheticCatalogue(again, {.titles = 1200, .configsPerTitle = 3});
    const CatalogLoadResult second = LoadCatalogFile(again);
    ASSERT_TRUE(second.Cat);
    ASSERT_EQ(second.Cat->Games.size(), catalog->Games.size());
    for (qsizetype i = 0; i < catalog->Games.size(); ++i) {
        ASSERT_EQ(second.Cat->Games[i]->Name, catalog->Games[i]->Name) << i;
        ASSERT_EQ(second.Cat->Games[i]->SearchText, catalog->Games[i]->SearchText) << i;
    }
}

// Sets a query, one genre and a minimum year together, then counts titles by hand for each
// attribute and compares the options.
TEST_F(CatalogueScale, CountsAgreeWithMatching)
{
    catalog->SetQuery("a");
    const CatAttribute* genre = catalog->Attr("genre");
    const CatAttribute* year = catalog->Attr("year");
    const CatAttribute* players = catalog->Attr("players_max");
    ASSERT_TRUE(genre && year && players);
    catalog->State(genre->ID).Opts = {genre->Options[0]->ID};
    catalog->State(year->ID).HasMin = true;
    catalog->State(year->ID).MinValue = 1990;
    // Versions of one title now count once. The sets of title ids below do the same: three
    // matching versions add a single id.
    catalog->CountByTitle = true;

    for (const CatAttribute* attribute : {genre, year, players}) {
        const CatCounts counts = catalog->CountsFor(*attribute);
        QHash<QString, QSet<qint64>> titles;
        for (const CatGamePtr& game : std::as_const(catalog->Games)) {
            // The second argument leaves the counted attribute's own filter out of the match. For
            // an attribute with Multi set, the ticked genre is therefore required separately
            // below.
            if (!catalog->Matches(*game, attribute->ID))
                continue;
            const CatValues* values = game->ValuesFor(attribute->ID);
            if (!values)
                continue;
            if (attribute->Multi && !values->Opts.contains(genre->Options[0]->ID))
                continue;
            // Option counts are keyed by "o" and the option id, so option 12 is found under "o12";
            // minimum steps use "min" and the number.
            for (const qint64 option : values->Opts)
                titles["o" + QString::number(option)].insert(game->TitleID);
        }
        for (auto it = titles.cbegin(); it != titles.cend(); ++it)
            EXPECT_EQ(counts.value(it.key()), it.value().size())
                << attribute->Key.toStdString() << " " << it.key().toStdString();
        if (attribute == players) {
            EXPECT_GT(counts.value("min2"), 0);
        }
        if (attribute == year) {
            EXPECT_GT(counts.value("min2000"), 0);
        }
    }
    catalog->CountByTitle = false;
}

} // namespace
