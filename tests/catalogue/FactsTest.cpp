/*
 * Checks the texts a loaded catalogue makes from a game's attribute values: short facts, players
 * lines, key facts and the full facts text. A shared fixture starts with the attributes and
 * options defined; a test adds titles, configurations and values, and Load then builds a catalogue
 * from it in a temporary directory. Rows and statements have to be added before Load, because the
 * catalogue reflects what the fixture holds at that moment. The loaded catalogue stays in the test
 * object and owns the games, so a game reference is good until the next Load.
 */
#include "support/CatalogueFixture.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A named namespace: in a unity build the anonymous namespaces of a batch are one, and these ids would
// silently take the place of the small catalogue's ids of the same names in the files beside it.
namespace FactsTest {

// The separator between short facts, a middle dot with a space on both sides. It is given by code
// point, so the encoding of the source has no say in it.
const QString kDot = QStringLiteral(" ") + QChar(0x00B7) + QStringLiteral(" ");

// The values serve as attribute ids in the rows and, apart from SaveGames, as sort order too, so
// moving an enumerator also changes the order the catalogue lists its attributes in.
enum Attr : qint64 {
    Year = 1,
    Publisher,
    Developer,
    Genre,
    SubGenre,
    Players,
    HotSeat,
    Controls,
    Language,
    Video,
    Format,
    Chipset,
    Model,
    Jit,
    SaveGames,
    Hidden,
    Remarks,
    Credits,
};

// Every attribute the fact texts name, and three of the catalogue's own: "save_games" (a yes/no attribute
// listed first), "hidden" (no filter control) and "remarks" (texts).
CatalogueFixture FactsCatalogue()
{
    CatalogueFixture fixture;
    struct Row {
        qint64 id;
        const char* key;
        const char* label;
        const char* type;
    };
    const Row rows[] = {
        {Year, "year", "Year", "int"},
        {Publisher, "publisher", "Publisher", "option"},
        {Developer, "developer", "Developer", "option"},
        {Genre, "genre", "Genre", "option"},
        {SubGenre, "sub_genre", "Sub-genre", "option"},
        {Players, "players_max", "Players", "int"},
        {HotSeat, "hotseat", "Hot-seat", "int"},
        {Controls, "controls", "Controls", "option"},
        {Language, "language", "Language", "option"},
        {Video, "video", "Video", "option"},
        {Format, "format", "Format", "option"},
        {Chipset, "chipset", "Chipset", "option"},
        {Model, "amiga_model", "Model", "option"},
        {Jit, "jit", "JIT", "bool"},
        {SaveGames, "save_games", "Save games", "bool"},
        {Hidden, "hidden", "Hidden", "option"},
        {Remarks, "remarks", "Remarks", "text"},
        {Credits, "credits", "Credits", "text"},
    };
    for (const Row& row : rows) {
        CatalogueFixture::AttributeRow attribute
            = CatalogueFixture::AttributeOf(row.id, QLatin1StringView(row.key), QLatin1StringView(row.type));
        attribute.label = QLatin1StringView(row.label);
        // SaveGames gets 0 and so sorts before Year at 1. The facts text still puts it after
        // Format, next to Remarks at 17: its own attributes follow the group that starts with the
        // release year.
        attribute.sortOrder = row.id == SaveGames ? 0 : int(row.id);
        // Hidden keeps its option "Secret" out of the expected facts text by having no widget.
        if (row.id == Hidden)
            attribute.widget = QStringLiteral("none");
        // Credits has a widget but is not shown in filters, the second way for an attribute to
        // drop out of the facts text.
        if (row.id == Credits)
            attribute.showInFilters = 0;
        fixture.Attribute(attribute);
    }
    // The position in this list decides an option's id, and the tests use those ids as plain
    // numbers. Add new options at the end.
    const QList<std::pair<qint64, const char*>> options = {{Publisher, "Renegade"},
        {Developer, "The Bitmap Brothers"}, {Genre, "Action"}, {SubGenre, "Run and gun"},
        {Controls, "Joystick"}, {Language, "English"}, {Language, "German"}, {Video, "PAL"}, {Format, "ADF"},
        {Chipset, "OCS/ECS"}, {Chipset, "AGA"}, {Model, "A500"}, {Hidden, "Secret"}, {Chipset, "ocs/ecs"}};
    // The id is raised before use, so the first option, Renegade, is 101, ADF is 109, OCS/ECS is
    // 110 and the last one, ocs/ecs, is 114.
    qint64 id = 100;
    for (const auto& [attribute, label] : options)
        fixture.Option(++id, attribute, QLatin1StringView(label));
    return fixture;
}

class CatalogueFacts : public testing::Test {
protected:
    CatalogueFacts()
        : fixture(FactsCatalogue())
    {
    }

    // Loads the fixture afresh and finds a game by configuration id. The new catalogue replaces
    // the one held before, so references from an earlier call must not be used afterwards.
    const CatGame& Load(qint64 configId)
    {
        catalog = fixture.Load(dir.path());
        // The function returns a reference, so the fatal ASSERT macros, which return nothing,
        // cannot be used. A failure is recorded instead and this static empty game is returned.
        static const CatGame none;
        if (!catalog) {
            ADD_FAILURE() << "no catalogue";
            return none;
        }
        // The const view keeps the loop from detaching the list. The reference returned points to
        // the game itself, which the catalogue keeps alive.
        for (const CatGamePtr& game : std::as_const(catalog->Games)) {
            if (game->ConfigID == configId)
                return *game;
        }
        ADD_FAILURE() << "no game " << configId;
        return none;
    }

    QTemporaryDir dir;
    CatalogueFixture fixture;
    QSharedPointer<Catalog> catalog;
};

TEST_F(CatalogueFacts, GameWithoutValues)
{
    // Configuration 1 has no values and no date. Configuration 2 has a date of exactly ten
    // characters and no time, which has to come back uncut.
    fixture.Game(1, "Bare").Title(2, "Dated").Config(2, 2, "Dated", "2024-03-05");
    const CatGame& bare = Load(1);
    EXPECT_EQ(catalog->ShortFacts(bare), "");
    EXPECT_TRUE(catalog->PlayersLines(bare).isEmpty());
    EXPECT_EQ(catalog->KeyFacts(bare), "");
    EXPECT_EQ(catalog->FactsText(bare), "");
    // A second Load would free the catalogue that "bare" refers to, so the other game is picked
    // from the same one, whichever of the two places it has.
    const CatGame* dated
        = catalog->Games[0]->ConfigID == 2 ? catalog->Games[0].data() : catalog->Games[1].data();
    EXPECT_EQ(catalog->KeyFacts(*dated), "Config updated: 2024-03-05")
        << "shorter than ten characters: whole";
    EXPECT_EQ(catalog->FactsText(*dated), "Config updated: 2024-03-05");
}

TEST_F(CatalogueFacts, PlayersLinesAndShortFactsByPlayerCounts)
{
    struct Case {
        qint64 players;
        qint64 hotSeat;
        QStringList lines;
        QString shortFacts;
    };
    // The mode is named once either count is above 1: 1 and 1 give plain "Players: 1", but 1 and 2
    // give "1 simultaneous" and "2 hot-seat". In the short facts a hot-seat count appears from 2
    // upwards, so 2 and 1 give just "2 players", and 0 and 1 give nothing.
    const QList<Case> cases = {
        {0, 0, {}, ""},
        {1, 0, {"Players: 1"}, "1 player"},
        {1, 1, {"Players: 1"}, "1 player"},
        {0, 1, {"Players: 1"}, ""},
        {2, 0, {"Players: 2 simultaneous"}, "2 players"},
        {0, 4, {"Players: 4 hot-seat"}, "4 hot-seat"},
        {1, 2, {"Players: 1 simultaneous", "Players: 2 hot-seat"}, "1 player" + kDot + "2 hot-seat"},
        {2, 1, {"Players: 2 simultaneous", "Players: 1 hot-seat"}, "2 players"},
        {2, 4, {"Players: 2 simultaneous", "Players: 4 hot-seat"}, "2 players" + kDot + "4 hot-seat"},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        // Games come back in name order. "Game 1" to "Game 9" sort like their ids, but a tenth
        // case would be "Game 10" and sort before "Game 2".
        fixture.Game(i + 1, QStringLiteral("Game %1").arg(i + 1));
        fixture.ConfigValue(i + 1, Players, {}, cases[i].players)
            .ConfigValue(i + 1, HotSeat, {}, cases[i].hotSeat);
    }
    Load(1);
    for (qsizetype i = 0; i < cases.size(); ++i) {
        const CatGame& game = *catalog->Games[i];
        // Stops the test if name order and case order part, since the checks below would then
        // compare the wrong game.
        ASSERT_EQ(game.ConfigID, i + 1);
        EXPECT_EQ(catalog->PlayersLines(game), cases[i].lines) << cases[i].players << "/" << cases[i].hotSeat;
        EXPECT_EQ(catalog->ShortFacts(game), cases[i].shortFacts)
            << cases[i].players << "/" << cases[i].hotSeat;
    }
}

TEST_F(CatalogueFacts, ShortFactsFormatAndChipset)
{
    struct Case {
        QList<qint64> chipsets; // option ids: 110 OCS/ECS, 111 AGA, 114 ocs/ecs
        QString expected;
    };
    // OCS/ECS alone is left out in either spelling, which shows a comparison without case. As soon
    // as AGA is there too, both labels are printed, joined by a comma.
    const QList<Case> cases = {
        {{}, "ADF"},
        {{110}, "ADF"},
        {{114}, "ADF"},
        {{111}, "ADF" + kDot + "AGA"},
        {{110, 111}, "ADF" + kDot + "OCS/ECS, AGA"},
    };
    for (qsizetype i = 0; i < cases.size(); ++i) {
        fixture.Game(i + 1, QStringLiteral("Game %1").arg(i + 1)).ConfigValue(i + 1, Format, 109);
        for (const qint64 chipset : cases[i].chipsets)
            fixture.ConfigValue(i + 1, Chipset, chipset);
    }
    Load(1);
    for (qsizetype i = 0; i < cases.size(); ++i)
        EXPECT_EQ(catalog->ShortFacts(*catalog->Games[i]), cases[i].expected) << i;
}

// A game whose values hang on its title, not on its configuration, so these tests also rely on the
// load handing title values down to the configuration.
class CatalogueFactsOfAFullGame : public CatalogueFacts {
protected:
    CatalogueFactsOfAFullGame()
    {
        fixture.Title(1, "Chaos").Config(1, 1, "Chaos", "2024-03-05 10:11:12");
        const QList<std::pair<qint64, qint64>> options = {{Publisher, 101}, {Developer, 102}, {Genre, 103},
            {SubGenre, 104}, {Controls, 105}, {Language, 106}, {Language, 107}, {Video, 108}, {Format, 109},
            {Chipset, 110}, {Model, 112}, {Hidden, 113}};
        for (const auto& [attribute, option] : options)
            fixture.TitleValue(1, attribute, option);
        // The yes/no attributes differ on purpose: Jit is 0 and gives no line in the facts text,
        // while SaveGames is 1 and gives "Save games: Yes".
        fixture.TitleValue(1, Year, {}, 1993)
            .TitleValue(1, Players, {}, 2)
            .TitleValue(1, HotSeat, {}, 1)
            .TitleValue(1, Jit, {}, 0)
            .TitleValue(1, SaveGames, {}, 1)
            .TitleValue(1, Remarks, {}, {}, QString(""))
            .TitleValue(1, Credits, {}, {}, QStringLiteral("Someone"));
    }
};

TEST_F(CatalogueFactsOfAFullGame, ShortFacts)
{
    const CatGame& game = Load(1);
    // Two facts are dropped here: the hot-seat count of 1 and the chipset, which is OCS/ECS alone.
    EXPECT_EQ(catalog->ShortFacts(game), "2 players" + kDot + "ADF");
}

TEST_F(CatalogueFactsOfAFullGame, KeyFacts)
{
    const CatGame& game = Load(1);
    // The order is fixed by the text, not by sort order: Video at 10 comes before Year at 1. The
    // time is cut from the date, and Format, Chipset and Model are not among the key facts.
    EXPECT_EQ(catalog->KeyFacts(game),
        QStringList({"Players: 2 simultaneous", "Players: 1 hot-seat", "Controls: Joystick",
                        "Language: English, German", "Video: PAL", "Config updated: 2024-03-05",
                        "Released: 1993", "Publisher: Renegade", "Developer: The Bitmap Brothers",
                        "Genre: Action", "Sub-genre: Run and gun"})
            .join("\n"));
}

TEST_F(CatalogueFactsOfAFullGame, FactsText)
{
    const CatGame& game = Load(1);
    EXPECT_EQ(catalog->FactsText(game),
        QStringList(
            {"Released: 1993", "Developer: The Bitmap Brothers", "Publisher: Renegade", "Genre: Action",
                "Sub-genre: Run and gun", "Players: 2 simultaneous", "Players: 1 hot-seat",
                "Controls: Joystick", "Language: English, German", "Format: ADF", "Save games: Yes",
                "Remarks: ", "Model: A500", "Video: PAL", "Chipset: OCS/ECS", "Config updated: 2024-03-05"})
            .join("\n"));
}

TEST_F(CatalogueFactsOfAFullGame, KeyFactsIgnoreTheFilterPanelsChoice)
{
    // Takes the filter control from every attribute, after their rows are in.
    fixture.Statement("UPDATE attributes SET show_in_filters = 0, widget = 'none'");
    const CatGame& game = Load(1);
    // Ten line breaks mean the same eleven lines as in the KeyFacts test.
    EXPECT_EQ(catalog->KeyFacts(game).count('\n'), 10);
    // What is left does not depend on the filter settings: the two players lines and the date.
    EXPECT_EQ(
        catalog->FactsText(game), "Players: 2 simultaneous\nPlayers: 1 hot-seat\nConfig updated: 2024-03-05");
}

} // namespace FactsTest
