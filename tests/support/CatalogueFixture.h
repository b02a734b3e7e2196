#pragma once

// A small catalogue database made by code for one test: the catalogue's tables as SQL text, rows added
// one by one, written to a file and loaded.

#include "catalogue/CatalogLoader.h"

#include <QString>
#include <QStringList>

#include <optional>

class CatalogueFixture {
public:
    using Int = std::optional<qint64>;
    using Text = std::optional<QString>;

    // Variants of the tables, as older or newer catalogues have them.
    struct Schema {
        bool multiValue = true; // attributes has the column multi_value
        // The name of the configurations' modification column as written; empty: no such column.
        QString modifiedAt = QStringLiteral("modified_at");
    };

    struct AttributeRow {
        qint64 id = 0;
        QString key;
        QString label;
        QString valueType = QStringLiteral("option");
        Int group;
        QString widget = QStringLiteral("checkbox");
        int showInFilters = 1;
        int showAsColumn = 0;
        int multi = 0;
        int sortOrder = 0;
        QString description;
    };

    struct ConfigRow {
        qint64 id = 0;
        qint64 titleId = 0;
        QString name;
        QString folder = QStringLiteral("single-player/");
        QString file; // empty: the name with ".fs-uae"
        QString notes;
        QString imageName;
        QString imageBase;
        Int pictureCount;
        Text modified;
        int active = 1;
    };

    explicit CatalogueFixture(Schema schema);
    CatalogueFixture();

    CatalogueFixture& Setting(const QString& key, const QString& value);
    CatalogueFixture& Group(qint64 id, const QString& label, int sortOrder = 0, int expanded = 0);
    CatalogueFixture& Attribute(const AttributeRow& row);
    CatalogueFixture& Attribute(
        qint64 id, const QString& key, const QString& valueType = QStringLiteral("option"));
    static AttributeRow AttributeOf(
        qint64 id, const QString& key, const QString& valueType = QStringLiteral("option"));
    // The option's key is its label lower-cased.
    CatalogueFixture& Option(qint64 id, qint64 attributeId, const QString& label, int sortOrder = 0);
    CatalogueFixture& Preset(qint64 id, const QString& label, int isDefault = 0, int sortOrder = 0);
    // Rules get rising rule ids in the order they are added.
    CatalogueFixture& Rule(qint64 presetId, qint64 attributeId, const QString& op, Int option, Int value);
    CatalogueFixture& Title(qint64 id, const QString& name, const QString& sortName = {}, int active = 1);
    CatalogueFixture& Config(const ConfigRow& row);
    CatalogueFixture& Config(qint64 id, qint64 titleId, const QString& name, Text modified = {});
    static ConfigRow ConfigOf(qint64 id, qint64 titleId, const QString& name);
    // A title with one configuration of the same id and name.
    CatalogueFixture& Game(qint64 id, const QString& name);
    CatalogueFixture& TitleValue(
        qint64 titleId, qint64 attributeId, Int option, Int value = {}, Text text = {});
    CatalogueFixture& ConfigValue(
        qint64 configId, qint64 attributeId, Int option, Int value = {}, Text text = {});
    // Any further statement, run after the tables and rows.
    CatalogueFixture& Statement(const QString& sql);
    // One game server of the servers table (made with the first), active and not a test server.
    CatalogueFixture& GameServer(qint64 id, const QString& name, const QString& url);

    QString Sql() const;
    // Writes the database file; a failure fails the test and gives false.
    bool Write(const QString& file) const;
    // Writes "catalogue.sqlite" into the folder and loads it.
    CatalogLoadResult TryLoad(const QString& folder) const;
    // The same; a failed load fails the test and gives null.
    QSharedPointer<Catalog> Load(const QString& folder) const;

private:
    Schema schema;
    QStringList rows;
    QStringList statements;
    qint64 nextRule = 1;
};

// The ids of SmallCatalogue(): a handful of Amiga games with the attributes the program treats specially.
namespace SmallCat {
enum Attribute : qint64 {
    Year = 1,
    Publisher = 2,
    Genre = 3, // multi-valued
    Players = 4,
    HotSeat = 5,
    Format = 6,
    Chipset = 7,
    Adult = 8, // yes/no
    Similar = 9,
    Developer = 10,
    Notes = 11, // text
};
enum Option : qint64 {
    Psygnosis = 21,
    Team17 = 22,
    Renegade = 23,
    Action = 31,
    Platformer = 32,
    Puzzle = 33,
    Sports = 34,
    Adventure = 35,
    Adf = 61,
    WhdLoad = 62,
    Cd32 = 63,
    OcsEcs = 71,
    Aga = 72,
    TopDownShooters = 91,
    Football = 92,
    DmaDesign = 101,
    Team17Dev = 102,
    BitmapBrothers = 103,
    SensibleSoftware = 104,
};
// Configuration ids: title id * 10 + n.
enum Config : qint64 {
    LemmingsAdf = 11,
    LemmingsCd32 = 12,
    LemmingsDemo = 13, // inactive
    AlienBreed = 21,
    ChaosEngineAdf = 31,
    ChaosEngineAga = 32,
    SensibleSoccer = 41,
    Superfrog = 51,
    Larry = 61,
    HiddenGame = 71, // its title is inactive
};
} // namespace SmallCat

// Eight active configurations of six titles, with groups, presets and settings; reused by the tests of
// every subsystem that reads the catalogue.
CatalogueFixture SmallCatalogue();
