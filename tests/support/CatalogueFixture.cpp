/*
 * Builds a test's catalogue as SQL text. Each call that adds a row turns its values into an INSERT
 * at once and returns the fixture for chaining; nothing reaches the disk until Write(), TryLoad()
 * or Load() takes the text that Sql() puts together. The INSERTs name no columns, so their values
 * must follow the column order in Tables(), including the two columns the schema can leave out.
 * The tables declare no foreign keys, so rows can be added in any order and can point at ids that
 * do not exist. SmallCatalogue() fills one fixture with a fixed set of games.
 */
#include "support/CatalogueFixture.h"

#include "support/SqlFixture.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// Makes an SQL string literal, with each quote inside doubled so that it does not end the literal:
// Bug's becomes 'Bug''s'. The text is copied first because replace() changes the string it is
// called on.
QString Quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), QStringLiteral("''"))
        + QLatin1Char('\'');
}

// An unset value becomes NULL while a set 0 stays 0, so a test can tell "no value" from "zero" in
// the database.
QString Literal(const CatalogueFixture::Int& value)
{
    return value ? QString::number(*value) : QStringLiteral("NULL");
}

// Unset gives NULL; a set but empty text gives the empty literal ''.
QString Literal(const CatalogueFixture::Text& value)
{
    return value ? Quoted(*value) : QStringLiteral("NULL");
}

// The statements that make the tables, with two marks at the places of the optional columns.
// Adding or moving a column here means changing the matching INSERT too. The one row of local_info
// is written here, so it is in each catalogue whatever the test adds.
QString Tables(const CatalogueFixture::Schema& schema)
{
    QString sql = QStringLiteral(
        "CREATE TABLE settings (setting_key TEXT, setting_value TEXT);"
        "CREATE TABLE attribute_groups (group_id INTEGER PRIMARY KEY, label TEXT, sort_order INTEGER,"
        " is_expanded INTEGER);"
        "CREATE TABLE attributes (attribute_id INTEGER PRIMARY KEY, attr_key TEXT, label TEXT, description "
        "TEXT,"
        " group_id INTEGER, level TEXT, value_type TEXT, widget TEXT, show_in_filters INTEGER,"
        " show_as_column INTEGER, %1 sort_order INTEGER);"
        "CREATE TABLE attribute_options (option_id INTEGER PRIMARY KEY, attribute_id INTEGER, value_key TEXT,"
        " label TEXT, sort_order INTEGER);"
        "CREATE TABLE filter_presets (preset_id INTEGER PRIMARY KEY, label TEXT, is_default INTEGER,"
        " sort_order INTEGER);"
        "CREATE TABLE filter_preset_rules (rule_id INTEGER PRIMARY KEY, preset_id INTEGER, attribute_id "
        "INTEGER,"
        " operator TEXT, option_id INTEGER, value_int INTEGER);"
        "CREATE TABLE titles (title_id INTEGER PRIMARY KEY, name TEXT, sort_name TEXT, is_active INTEGER);"
        "CREATE TABLE title_values (title_id INTEGER, attribute_id INTEGER, option_id INTEGER, value_int "
        "INTEGER,"
        " value_text TEXT);"
        "CREATE TABLE configs (config_id INTEGER PRIMARY KEY, title_id INTEGER, display_name TEXT,"
        " config_folder TEXT, config_file TEXT, notes TEXT, image_name TEXT, image_base TEXT,"
        " picture_count INTEGER, %2 is_active INTEGER);"
        "CREATE TABLE config_values (config_id INTEGER, attribute_id INTEGER, option_id INTEGER,"
        " value_int INTEGER, value_text TEXT);"
        "CREATE TABLE local_info (info_key TEXT PRIMARY KEY, info_value TEXT);"
        "INSERT INTO local_info VALUES ('built_at_utc', '2024-01-01T00:00:00Z');");
    // The default schema puts in "multi_value INTEGER," and "modified_at TEXT,". A column that is
    // left out becomes an empty text, and since each piece brings its own comma, the list around
    // it stays valid.
    return sql.arg(schema.multiValue ? QStringLiteral("multi_value INTEGER,") : QString(),
        schema.modifiedAt.isEmpty() ? QString() : schema.modifiedAt + QStringLiteral(" TEXT,"));
}

} // namespace

// The schema has to be known before the first row: Attribute() and Config() look at it while they
// write their INSERT, and Sql() looks at it again for the tables.
CatalogueFixture::CatalogueFixture(Schema schema)
    : schema(std::move(schema))
{
}

CatalogueFixture::CatalogueFixture()
    : CatalogueFixture(Schema())
{
}

CatalogueFixture& CatalogueFixture::Setting(const QString& key, const QString& value)
{
    rows.append(QStringLiteral("INSERT INTO settings VALUES (%1, %2);").arg(Quoted(key), Quoted(value)));
    return *this;
}

// Labels are quoted here, so callers pass plain text. A group id used twice breaks the table's
// primary key when the SQL is run.
CatalogueFixture& CatalogueFixture::Group(qint64 id, const QString& label, int sortOrder, int expanded)
{
    rows.append(QStringLiteral("INSERT INTO attribute_groups VALUES (%1, %2, %3, %4);")
                    .arg(id)
                    .arg(Quoted(label))
                    .arg(sortOrder)
                    .arg(expanded));
    return *this;
}

CatalogueFixture& CatalogueFixture::Attribute(const AttributeRow& row)
{
    // The value carries its own comma, like the column in Tables(). With multi 1 and sort order 3
    // the INSERT ends in "1, 3"; without the column it ends in "3" and row.multi is dropped.
    const QString multi = schema.multiValue ? QString::number(row.multi) + QStringLiteral(", ") : QString();
    // The marks %10 and %11 are read as two-digit numbers, not as %1 followed by a digit, so the
    // first arg() fills the id alone. The level is fixed to 'title' for each attribute.
    rows.append(
        QStringLiteral("INSERT INTO attributes VALUES (%1, %2, %3, %4, %5, 'title', %6, %7, %8, %9, %10%11);")
            .arg(row.id)
            .arg(Quoted(row.key), Quoted(row.label), Quoted(row.description), Literal(row.group),
                Quoted(row.valueType), Quoted(row.widget))
            .arg(row.showInFilters)
            .arg(row.showAsColumn)
            .arg(multi)
            .arg(row.sortOrder));
    return *this;
}

// Starts a row with the key doubling as the label and the defaults for the rest: no group, a
// checkbox, shown in the filters. The caller changes fields and then hands the row to Attribute();
// changes made after that have no effect, as the INSERT is already written.
CatalogueFixture::AttributeRow CatalogueFixture::AttributeOf(
    qint64 id, const QString& key, const QString& valueType)
{
    AttributeRow row;
    row.id = id;
    row.key = key;
    row.label = key;
    row.valueType = valueType;
    return row;
}

CatalogueFixture& CatalogueFixture::Attribute(qint64 id, const QString& key, const QString& valueType)
{
    return Attribute(AttributeOf(id, key, valueType));
}

// The key is derived from the label, so "Team17" is stored with the key "team17". Nothing keeps
// keys apart: two options of the same label differ by their id only.
CatalogueFixture& CatalogueFixture::Option(qint64 id, qint64 attributeId, const QString& label, int sortOrder)
{
    rows.append(QStringLiteral("INSERT INTO attribute_options VALUES (%1, %2, %3, %4, %5);")
                    .arg(id)
                    .arg(attributeId)
                    .arg(Quoted(label.toLower()), Quoted(label))
                    .arg(sortOrder));
    return *this;
}

// Stored as given: a test may mark no preset as the default, or several.
CatalogueFixture& CatalogueFixture::Preset(qint64 id, const QString& label, int isDefault, int sortOrder)
{
    rows.append(QStringLiteral("INSERT INTO filter_presets VALUES (%1, %2, %3, %4);")
                    .arg(id)
                    .arg(Quoted(label))
                    .arg(isDefault)
                    .arg(sortOrder));
    return *this;
}

CatalogueFixture& CatalogueFixture::Rule(
    qint64 presetId, qint64 attributeId, const QString& op, Int option, Int value)
{
    // The rule id comes from the fixture's own counter, which starts at 1 and runs on across
    // presets. An operator that needs only an option or only a number leaves the other column
    // NULL.
    rows.append(QStringLiteral("INSERT INTO filter_preset_rules VALUES (%1, %2, %3, %4, %5, %6);")
                    .arg(nextRule++)
                    .arg(presetId)
                    .arg(attributeId)
                    .arg(Quoted(op), Literal(option), Literal(value)));
    return *this;
}

// Without a sort name the column holds an empty text, not NULL.
CatalogueFixture& CatalogueFixture::Title(qint64 id, const QString& name, const QString& sortName, int active)
{
    rows.append(QStringLiteral("INSERT INTO titles VALUES (%1, %2, %3, %4);")
                    .arg(id)
                    .arg(Quoted(name), Quoted(sortName))
                    .arg(active));
    return *this;
}

CatalogueFixture& CatalogueFixture::Config(const ConfigRow& row)
{
    // A configuration named "Lemmings (ADF)" gets the file "Lemmings (ADF).fs-uae" unless the row
    // names another.
    const QString file = row.file.isEmpty() ? row.name + QStringLiteral(".fs-uae") : row.file;
    // An unset time still has to be written as "NULL, " when the column exists, or the INSERT
    // would be one value short. Without the column, row.modified is dropped.
    const QString modified
        = schema.modifiedAt.isEmpty() ? QString() : Literal(row.modified) + QStringLiteral(", ");
    rows.append(QStringLiteral("INSERT INTO configs VALUES (%1, %2, %3, %4, %5, %6, %7, %8, %9, %10%11);")
                    .arg(row.id)
                    .arg(row.titleId)
                    .arg(Quoted(row.name), Quoted(row.folder), Quoted(file), Quoted(row.notes),
                        Quoted(row.imageName), Quoted(row.imageBase), Literal(row.pictureCount))
                    .arg(modified)
                    .arg(row.active));
    return *this;
}

CatalogueFixture::ConfigRow CatalogueFixture::ConfigOf(qint64 id, qint64 titleId, const QString& name)
{
    ConfigRow row;
    row.id = id;
    row.titleId = titleId;
    row.name = name;
    return row;
}

CatalogueFixture& CatalogueFixture::Config(qint64 id, qint64 titleId, const QString& name, Text modified)
{
    ConfigRow row = ConfigOf(id, titleId, name);
    row.modified = std::move(modified);
    return Config(row);
}

// Titles and configurations are separate tables, so the shared id does not clash.
CatalogueFixture& CatalogueFixture::Game(qint64 id, const QString& name)
{
    Title(id, name);
    return Config(id, id, name);
}

// Normally one of option, value and text is given, and the others become NULL. The table has no
// primary key, so several calls for the same title and attribute add several rows, which is how a
// title gets two genres.
CatalogueFixture& CatalogueFixture::TitleValue(
    qint64 titleId, qint64 attributeId, Int option, Int value, Text text)
{
    rows.append(QStringLiteral("INSERT INTO title_values VALUES (%1, %2, %3, %4, %5);")
                    .arg(titleId)
                    .arg(attributeId)
                    .arg(Literal(option), Literal(value), Literal(text)));
    return *this;
}

CatalogueFixture& CatalogueFixture::ConfigValue(
    qint64 configId, qint64 attributeId, Int option, Int value, Text text)
{
    rows.append(QStringLiteral("INSERT INTO config_values VALUES (%1, %2, %3, %4, %5);")
                    .arg(configId)
                    .arg(attributeId)
                    .arg(Literal(option), Literal(value), Literal(text)));
    return *this;
}

// Kept apart from the rows and run after their COMMIT, so a statement here can change or drop what
// the rows made. Sql() puts the ';' between statements.
CatalogueFixture& CatalogueFixture::Statement(const QString& sql)
{
    statements.append(sql);
    return *this;
}

CatalogueFixture& CatalogueFixture::GameServer(qint64 id, const QString& name, const QString& url)
{
    // The table is made only when no earlier statement has made it; one that a test made itself
    // through Statement() counts as well, and must then take the same six values.
    if (!statements.join(QLatin1Char(';')).contains(QLatin1String("CREATE TABLE servers")))
        Statement(
            QStringLiteral("CREATE TABLE servers (server_id INTEGER PRIMARY KEY, name TEXT NOT NULL, url "
                           "TEXT NOT NULL, is_active INTEGER NOT NULL DEFAULT 1, is_test INTEGER NOT NULL "
                           "DEFAULT 0, sort_order INTEGER NOT NULL DEFAULT 0)"));
    // The mark %1 stands twice, and one arg() fills both: server 2 gets the id 2 and the sort
    // order 2.
    return Statement(QStringLiteral("INSERT INTO servers VALUES (%1, %2, %3, 1, 0, %1)")
                         .arg(id)
                         .arg(Quoted(name), Quoted(url)));
}

QString CatalogueFixture::Sql() const
{
    // One transaction: a test makes many small databases.
    return QStringLiteral("PRAGMA synchronous = OFF; BEGIN;") + Tables(schema) + rows.join(QString())
        + QStringLiteral("COMMIT;") + statements.join(QLatin1Char(';'));
}

bool CatalogueFixture::Write(const QString& file) const
{
    return MakeDatabase(file, Sql());
}

// The file name is fixed, so a test that needs two catalogues side by side gives each its own
// folder. When the file cannot be written, no load is tried and a default result comes back.
CatalogLoadResult CatalogueFixture::TryLoad(const QString& folder) const
{
    const QString file = QDir(folder).filePath(QStringLiteral("catalogue.sqlite"));
    if (!Write(file))
        return {};
    return LoadCatalogFile(file);
}

QSharedPointer<Catalog> CatalogueFixture::Load(const QString& folder) const
{
    const CatalogLoadResult result = TryLoad(folder);
    // ADD_FAILURE marks the test as failed but lets it go on, so the caller still has to check for
    // null before using the catalogue.
    if (!result.Cat)
        ADD_FAILURE() << "catalogue load: " << result.Error.toStdString();
    return result.Cat;
}

// Returned by value, so each test gets its own fixture and can chain more rows before loading it.
// New rows need ids not used here; the next rule gets the id 7, after the six added below.
CatalogueFixture SmallCatalogue()
{
    using namespace SmallCat;
    CatalogueFixture fixture;
    // A loopback address, so a request made to it stays on the machine that runs the tests.
    fixture.Setting(QStringLiteral("picture_main_url"), QStringLiteral("http://127.0.0.1:9/game-images/"))
        .Setting(QStringLiteral("filter_steps"), QStringLiteral("2,3,4,5,6,8"))
        .Group(1, QStringLiteral("Release"), 1, 1)
        .Group(2, QStringLiteral("Players"), 2, 1)
        .Group(3, QStringLiteral("Technical"), 3)
        .Group(4, QStringLiteral("Mature features"), 4);

    // The sort order is the attribute's id, whatever the order of the calls: Developer is added
    // third but has 10, which places it after Genre's 3 in the same group.
    const auto attribute = [](qint64 id, const char* key, const char* label, const char* type, qint64 group) {
        CatalogueFixture::AttributeRow row
            = CatalogueFixture::AttributeOf(id, QLatin1StringView(key), QLatin1StringView(type));
        row.label = QLatin1StringView(label);
        row.group = group;
        row.sortOrder = int(id);
        return row;
    };
    fixture.Attribute(attribute(Year, "year", "Year", "int", 1))
        .Attribute(attribute(Publisher, "publisher", "Publisher", "option", 1))
        .Attribute(attribute(Developer, "developer", "Developer", "option", 1));
    // Changed before it is added, since Attribute() writes the row out at once.
    CatalogueFixture::AttributeRow genre = attribute(Genre, "genre", "Genre", "option", 1);
    genre.multi = 1;
    fixture.Attribute(genre)
        .Attribute(attribute(Players, "players_max", "Players", "int", 2))
        .Attribute(attribute(HotSeat, "hotseat", "Hot-seat players", "int", 2))
        .Attribute(attribute(Format, "format", "Format", "option", 3))
        .Attribute(attribute(Chipset, "chipset", "Chipset", "option", 3))
        .Attribute(attribute(Adult, "adult", "Adult content", "bool", 4));
    CatalogueFixture::AttributeRow similar = attribute(Similar, "similar", "Similar games", "option", 0);
    // The helper takes a plain number for the group, so 0 only fills the place; the reset makes
    // the column NULL, as no group has the id 0.
    similar.group.reset();
    similar.widget = QStringLiteral("none");
    similar.showInFilters = 0;
    CatalogueFixture::AttributeRow notes = attribute(Notes, "remarks", "Remarks", "text", 0);
    notes.group.reset();
    notes.widget = QStringLiteral("none");
    notes.showInFilters = 0;
    fixture.Attribute(similar).Attribute(notes);

    // Option ids are the attribute's id times ten plus a number: Genre is 3, so its options start
    // at 31, and Developer is 10, so its start at 101. Team17 is there twice, as publisher 22 and
    // as developer 102, with the same label and key, so a mix-up of the two attributes shows.
    fixture.Option(Psygnosis, SmallCat::Publisher, QStringLiteral("Psygnosis"))
        .Option(SmallCat::Team17, SmallCat::Publisher, QStringLiteral("Team17"))
        .Option(Renegade, SmallCat::Publisher, QStringLiteral("Renegade"))
        .Option(Action, Genre, QStringLiteral("Action"))
        .Option(SmallCat::Platformer, Genre, QStringLiteral("Platform"))
        .Option(Puzzle, Genre, QStringLiteral("Puzzle"))
        .Option(Sports, Genre, QStringLiteral("Sports"))
        .Option(Adventure, Genre, QStringLiteral("Adventure"))
        .Option(Adf, Format, QStringLiteral("ADF"), 1)
        .Option(WhdLoad, Format, QStringLiteral("WHDLoad"), 2)
        .Option(Cd32, Format, QStringLiteral("CD32"), 3)
        .Option(OcsEcs, Chipset, QStringLiteral("OCS/ECS"), 1)
        .Option(Aga, Chipset, QStringLiteral("AGA"), 2)
        .Option(TopDownShooters, SmallCat::Similar, QStringLiteral("Top-down shooters"))
        .Option(Football, SmallCat::Similar, QStringLiteral("Football"))
        .Option(DmaDesign, Developer, QStringLiteral("DMA Design"))
        .Option(Team17Dev, Developer, QStringLiteral("Team17"))
        .Option(BitmapBrothers, Developer, QStringLiteral("The Bitmap Brothers"))
        .Option(SensibleSoftware, Developer, QStringLiteral("Sensible Software"));

    // Between them the presets use each operator with the column it needs: an option id for
    // Chipset and Format, a number for Players and Year, and neither for "has". "Everything" is
    // the default and has no rules.
    fixture.Preset(1, QStringLiteral("Everything"), 1, 1)
        .Preset(2, QStringLiteral("Two players or more"), 0, 2)
        .Rule(2, Players, QStringLiteral("min"), {}, 2)
        .Preset(3, QStringLiteral("AGA games"), 0, 3)
        .Rule(3, Chipset, QStringLiteral("is"), Aga, {})
        .Preset(4, QStringLiteral("No CD32"), 0, 4)
        .Rule(4, Format, QStringLiteral("is_not"), Cd32, {})
        .Preset(5, QStringLiteral("Released in 1991"), 0, 5)
        .Rule(5, Year, QStringLiteral("is"), {}, 1991)
        .Preset(6, QStringLiteral("Adult games"), 0, 6)
        .Rule(6, Adult, QStringLiteral("has"), {}, {})
        .Preset(7, QStringLiteral("Up to 1991"), 0, 7)
        .Rule(7, Year, QStringLiteral("max"), {}, 1991);

    struct TitleFacts {
        qint64 id;
        const char* name;
        const char* sortName;
        qint64 year;
        // Optional, so that a title can lack a publisher or developer altogether.
        CatalogueFixture::Int publisher;
        CatalogueFixture::Int developer;
        QList<qint64> genres;
        qint64 players;
    };
    // Tests count on these differences: The Chaos Engine alone has a sort name, Superfrog alone
    // has two genres, Leisure Suit Larry has no publisher or developer, and 1991 occurs twice with
    // years on both sides of it.
    const TitleFacts titles[] = {
        {1, "Lemmings", "", 1991, Psygnosis, DmaDesign, {Puzzle}, 2},
        {2, "Alien Breed", "", 1991, SmallCat::Team17, Team17Dev, {Action}, 2},
        {3, "The Chaos Engine", "Chaos Engine", 1993, Renegade, BitmapBrothers, {Action}, 2},
        {4, "Sensible Soccer", "", 1992, Renegade, SensibleSoftware, {Sports}, 2},
        {5, "Superfrog", "", 1993, SmallCat::Team17, Team17Dev, {SmallCat::Platformer, Action}, 1},
        {6, "Leisure Suit Larry", "", 1987, {}, {}, {Adventure}, 1},
    };
    for (const TitleFacts& title : titles) {
        fixture.Title(title.id, QLatin1StringView(title.name), QLatin1StringView(title.sortName))
            .TitleValue(title.id, Year, {}, title.year)
            .TitleValue(title.id, Players, {}, title.players);
        // A missing publisher gives no row at all, rather than a row whose values are all NULL.
        if (title.publisher)
            fixture.TitleValue(title.id, SmallCat::Publisher, title.publisher);
        if (title.developer)
            fixture.TitleValue(title.id, Developer, title.developer);
        for (const qint64 option : title.genres)
            fixture.TitleValue(title.id, Genre, option);
    }
    // The adult attribute appears in three states: 0 for title 1, 1 for title 6 and no row for the
    // others. Titles 2 and 3 share a similar-games option while title 4 is alone in its own. Title
    // 7 is inactive and has no values.
    fixture.TitleValue(1, Adult, {}, 0)
        .TitleValue(2, SmallCat::Similar, TopDownShooters)
        .TitleValue(3, SmallCat::Similar, TopDownShooters)
        .TitleValue(4, SmallCat::Similar, Football)
        .TitleValue(4, HotSeat, {}, 8)
        .TitleValue(6, Adult, {}, 1)
        .Title(7, QStringLiteral("Hidden Title"), {}, 0);

    struct ConfigFacts {
        qint64 id;
        const char* name;
        qint64 format;
        qint64 chipset;
        int active;
    };
    // Ten rows, of which eight are active under an active title: the Lemmings demo is itself
    // inactive, and Hidden Game is active but belongs to the inactive title 7.
    const ConfigFacts configs[] = {
        {LemmingsAdf, "Lemmings (ADF)", Adf, OcsEcs, 1},
        {LemmingsCd32, "Lemmings (CD32)", Cd32, Aga, 1},
        {LemmingsDemo, "Lemmings (Demo)", Adf, OcsEcs, 0},
        {AlienBreed, "Alien Breed (WHD)", WhdLoad, OcsEcs, 1},
        {ChaosEngineAdf, "The Chaos Engine (ADF)", Adf, OcsEcs, 1},
        {ChaosEngineAga, "The Chaos Engine (AGA)", WhdLoad, Aga, 1},
        {SensibleSoccer, "Sensible Soccer (ADF)", Adf, OcsEcs, 1},
        {Superfrog, "Superfrog (CD32)", Cd32, Aga, 1},
        {Larry, "Leisure Suit Larry (ADF)", Adf, OcsEcs, 1},
        {HiddenGame, "Hidden Game", Adf, OcsEcs, 1},
    };
    for (const ConfigFacts& config : configs) {
        // Whole-number division gives the title back from the id: 32 / 10 is 3, The Chaos Engine.
        // This holds for up to nine configurations per title, numbered from 1.
        CatalogueFixture::ConfigRow row
            = CatalogueFixture::ConfigOf(config.id, config.id / 10, QLatin1StringView(config.name));
        // The first word of the name, so the configurations of one title share an image name: all
        // three of Lemmings get "Lemmings", and both of The Chaos Engine get "The".
        row.imageName = row.name.section(QLatin1Char(' '), 0, 0);
        row.active = config.active;
        // Only this configuration has a modification time and only the CD32 one a picture count;
        // the rest keep NULL, so both cases are in the data.
        if (config.id == LemmingsAdf)
            row.modified = QStringLiteral("2024-03-05 10:11:12");
        if (config.id == LemmingsCd32)
            row.pictureCount = 6;
        fixture.Config(row)
            .ConfigValue(config.id, Format, config.format)
            .ConfigValue(config.id, Chipset, config.chipset);
    }
    // The one text value in the catalogue, set on a configuration rather than on its title.
    fixture.ConfigValue(SensibleSoccer, Notes, {}, {}, QStringLiteral("European Champions edition"));
    return fixture;
}
