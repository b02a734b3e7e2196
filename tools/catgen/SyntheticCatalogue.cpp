/*
 * Builds a SQLite catalogue file from scratch: schema first, then settings, attributes with their
 * options, filter presets, and finally titles with their configurations. The order matters because
 * option ids are handed out while the attributes are written, and presets, titles and
 * configurations then refer to them. One random engine is shared by the whole run and consumed in
 * program order, so adding, removing or moving a single draw changes the random values that
 * follow. Inserts go through a small cache of prepared statements, inside one transaction that is
 * committed at the very end.
 */
#include "SyntheticCatalogue.h"

#include "CatalogueSchema.h"

#include <SQLiteCpp/SQLiteCpp.h>

#include <QFile>
#include <QList>
#include <QStringList>

#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <vector>

namespace {

constexpr quint64 kSeed = 0x5EED2024;

class Draw {
public:
    // A zero bound gives 0 without advancing the engine. The plain remainder is used because the
    // standard fixes the output of mt19937_64 but not that of its distribution classes, which
    // differ between libraries.
    quint64 Below(quint64 bound) { return bound ? engine() % bound : 0; }
    // Both ends are included: Between(2, 3) has a span of 2, so Below gives 0 or 1 and the result
    // is 2 or 3.
    qint64 Between(qint64 low, qint64 high) { return low + qint64(Below(quint64(high - low + 1))); }
    // Below(100) gives 0 to 99, so Chance(10) holds for 0 to 9. It takes one draw whatever the
    // outcome.
    bool Chance(int percent) { return Below(100) < quint64(percent); }
    // The list must not be empty, since index 0 would be read anyway. The result refers into the
    // list and is valid only as long as the list is.
    template <typename List> const auto& Pick(const List& list)
    {
        return list[qsizetype(Below(quint64(std::size(list))))];
    }

private:
    // Each new Draw restarts the same sequence, so one object has to serve the whole catalogue.
    std::mt19937_64 engine{kSeed};
};

// One row of the attributes table plus the number of options to generate. The group is the 1-based
// id of an attribute group, and a widget of "none" also keeps the attribute out of the filters.
struct Attr {
    qint64 id;
    const char* key;
    const char* label;
    const char* type;
    qint64 group;
    int multi;
    const char* widget;
    int options; // generated options; 0 for none
};

// The values serve both as database ids and as indexes into the option lists, so they must stay
// contiguous from 1. The enum is unscoped so that they convert to qint64 without casts.
enum AttrId : qint64 {
    Year = 1,
    Publisher,
    Developer,
    Genre,
    SubGenre,
    Players,
    HotSeat,
    Controls,
    Language,
    Format,
    Chipset,
    Video,
    Model,
    Adult,
    Similar,
    Credits,
    Scrolling,
    Lag,
    Jit,
};

// Row order decides the option ids, because numbering runs on from one attribute to the next:
// Publisher gets 1 to 250, Developer 251 to 700, Genre 701 to 716. Later code indexes fixed
// positions, so Format needs at least three options, and Chipset and Video at least two.
const Attr kAttributes[] = {
    {Year, "year", "Year", "int", 1, 0, "checkbox", 0},
    {Publisher, "publisher", "Publisher", "option", 1, 0, "checkbox", 250},
    {Developer, "developer", "Developer", "option", 1, 0, "checkbox", 450},
    {Genre, "genre", "Genre", "option", 2, 1, "checkbox", 16},
    {SubGenre, "sub_genre", "Sub-genre", "option", 2, 0, "checkbox", 30},
    {Players, "players_max", "Players", "int", 3, 0, "checkbox", 0},
    {HotSeat, "hotseat", "Hot-seat players", "int", 3, 0, "checkbox", 0},
    {Controls, "controls", "Controls", "option", 2, 1, "checkbox", 3},
    {Language, "language", "Language", "option", 4, 1, "checkbox", 6},
    {Format, "format", "Format", "option", 4, 0, "checkbox", 3},
    {Chipset, "chipset", "Chipset", "option", 4, 0, "checkbox", 2},
    {Video, "video", "Video", "option", 4, 0, "checkbox", 2},
    {Model, "amiga_model", "Amiga model", "option", 4, 0, "checkbox", 4},
    {Adult, "adult", "Adult content", "bool", 5, 0, "checkbox", 0},
    {Similar, "similar", "Similar games", "option", 6, 0, "none", 1500},
    {Credits, "credits", "Credits", "text", 1, 0, "none", 0},
    {Scrolling, "scrolling", "Scrolling", "option", 2, 0, "checkbox", 4},
    {Lag, "lag_tolerance", "Lag tolerance", "option", 3, 0, "checkbox", 3},
    {Jit, "jit", "JIT", "bool", 4, 0, "checkbox", 0},
};

const char* const kSyllables[] = {"ka", "zor", "lum", "bri", "tex", "mo", "van", "qui", "rel", "dax", "po",
    "shin", "gar", "el", "tor", "fi", "nex", "ula", "bo", "crim"};
const char* const kNouns[] = {"Quest", "Racer", "Legends", "Assault", "Dreams", "Tower", "Soccer", "Island",
    "Warriors", "Escape", "Kingdom", "Blaster", "Odyssey", "Rally", "Tactics", "Frog"};
const char* const kVariants[] = {"WHD", "ADF", "CD32", "AGA", "NTSC", "Demo"};

// Joins two or three syllables, which may repeat, and capitalises the first letter: "ka" and "zor"
// give "Kazor".
QString Word(Draw& draw)
{
    QString word;
    const int parts = int(draw.Between(2, 3));
    for (int i = 0; i < parts; ++i)
        word += QLatin1StringView(draw.Pick(kSyllables));
    word[0] = word[0].toUpper();
    return word;
}

// Runs inserts through statements that are prepared once and reused. It keeps a reference to the
// database and must be destroyed before it.
class Writer {
public:
    explicit Writer(SQLite::Database& db)
        : db(db)
    {
    }

    // Binds the texts to the placeholders in order, with nullopt as NULL. Numbers also arrive as
    // text, so the column's affinity decides how they are stored. An empty QString is bound as
    // empty text, not as NULL.
    void Row(const char* sql, std::initializer_list<std::optional<QString>> texts)
    {
        SQLite::Statement& statement = Prepared(sql);
        int index = 1;
        for (const std::optional<QString>& text : texts) {
            if (!text)
                statement.bind(index);
            else
                statement.bind(index, text->toStdString());
            ++index;
        }
        statement.exec();
        // SQLite refuses new bindings on a statement that has run and not been reset. A reset
        // keeps the old bindings, so each call must supply a value for every placeholder.
        statement.reset();
    }

    // Here "table" is a whole INSERT statement, not a table name. Option, number and text fill the
    // last three columns, and those left out become NULL.
    void Value(const char* table, qint64 owner, qint64 attribute, std::optional<qint64> option,
        std::optional<qint64> number, std::optional<QString> text)
    {
        SQLite::Statement& statement = Prepared(table);
        // The cast picks the 64-bit overload on platforms where qint64 and int64_t are different
        // types of equal size.
        statement.bind(1, int64_t(owner));
        statement.bind(2, int64_t(attribute));
        option ? statement.bind(3, int64_t(*option)) : statement.bind(3);
        number ? statement.bind(4, int64_t(*number)) : statement.bind(4);
        text ? statement.bind(5, text->toStdString()) : statement.bind(5);
        statement.exec();
        statement.reset();
    }

private:
    // Looks statements up by the address of the SQL, not its content. A literal inside a loop
    // keeps its address and is found again, while a reused buffer would return the statement of
    // its earlier text, so pass only strings with static lifetime.
    SQLite::Statement& Prepared(const char* sql)
    {
        for (auto& [text, statement] : statements) {
            if (text == sql)
                return *statement;
        }
        statements.emplace_back(sql, std::make_unique<SQLite::Statement>(db, sql));
        return *statements.back().second;
    }

    SQLite::Database& db;
    // The statements are held by pointer so that they stay in place when the vector grows.
    std::vector<std::pair<const char*, std::unique_ptr<SQLite::Statement>>> statements;
};

// Named constants give all callers the same address, and so the same prepared statement.
const char* const kTitleValue = "INSERT INTO title_values VALUES (?, ?, ?, ?, ?)";
const char* const kConfigValue = "INSERT INTO config_values VALUES (?, ?, ?, ?, ?)";

QString Number(qint64 value)
{
    return QString::number(value);
}

} // namespace

void WriteSyntheticCatalogue(const QString& file, const SyntheticCatalogue& shape)
{
    // OPEN_CREATE would open an existing file with its old tables still in it, so that file goes
    // first.
    QFile::remove(file);
    SQLite::Database db(QFile::encodeName(file).toStdString(), SQLite::OPEN_READWRITE | SQLite::OPEN_CREATE);
    // This trades crash protection for speed, as the file can be generated again. Without a
    // journal SQLite cannot roll back reliably, so discard the output of a failed run. The journal
    // mode must be set before the transaction begins.
    db.exec("PRAGMA journal_mode = OFF; PRAGMA synchronous = OFF;");
    db.exec(kCatalogueSchema);
    // Without a transaction each insert would commit on its own. It is declared between the
    // database and the writer so that the statements are destroyed first, then the transaction,
    // then the connection.
    SQLite::Transaction transaction(db);
    Writer write(db);
    Draw draw;

    const QList<std::pair<const char*, const char*>> settings = {
        {"picture_main_url", "https://files.pelloquin.example/game-images/"},
        {"picture_secondary_url", "https://mirror.pelloquin.example/game-images/"},
        {"pictures_max_default", "4"},
        {"filter_steps", "2,3,4,5,6,8"},
        {"configs_base_url", "https://files.pelloquin.example/configs/"},
        {"save_states_base_url", "https://files.pelloquin.example/save-states/"},
        {"twitch_required", "1"},
    };
    for (const auto& [key, value] : settings)
        write.Row(
            "INSERT INTO settings VALUES (?, ?)", {QString::fromLatin1(key), QString::fromLatin1(value)});
    const char* const groups[]
        = {"Release", "Game type", "Players", "Technical", "Mature features", "Related"};
    // The ids run from 1 to 6 and are what the group numbers in kAttributes refer to; the same
    // number gives the sort order.
    for (int i = 0; i < 6; ++i)
        write.Row("INSERT INTO attribute_groups VALUES (?, ?, ?, 1)",
            {Number(i + 1), QString::fromLatin1(groups[i]), Number(i + 1)});

    // Indexed by attribute id, hence one extra slot, with slot 0 left empty. Attributes without
    // options keep an empty list, which must not be passed to Pick.
    QList<QList<qint64>> options(std::size(kAttributes) + 1);
    qint64 nextOption = 1;
    for (const Attr& attribute : kAttributes) {
        // The widget is compared as a string view because == on two char pointers would compare
        // addresses. Similar and Credits get 0 for show_in_filters.
        write.Row("INSERT INTO attributes (attribute_id, attr_key, label, description, group_id, level, "
                  "value_type, "
                  "widget, show_in_filters, show_as_column, multi_value, sort_order) "
                  "VALUES (?, ?, ?, '', ?, 'title', ?, ?, ?, 0, ?, ?)",
            {Number(attribute.id), QString::fromLatin1(attribute.key), QString::fromLatin1(attribute.label),
                Number(attribute.group), QString::fromLatin1(attribute.type),
                QString::fromLatin1(attribute.widget),
                Number(QLatin1StringView(attribute.widget) == QLatin1StringView("none") ? 0 : 1),
                Number(attribute.multi), Number(attribute.id)});
        for (int i = 0; i < attribute.options; ++i) {
            // The running number keeps labels distinct within an attribute even when the same word
            // is drawn twice.
            const QString label = QStringLiteral("%1 %2").arg(Word(draw)).arg(i + 1);
            write.Row("INSERT INTO attribute_options VALUES (?, ?, ?, ?, ?)",
                {Number(nextOption), Number(attribute.id), label.toLower(), label, Number(i)});
            options[attribute.id].append(nextOption++);
        }
    }

    // A preset's condition: an option id, a number, or neither, as for "has". Absent parts are
    // stored as NULL.
    struct Rule {
        qint64 attribute;
        const char* op;
        std::optional<qint64> option;
        std::optional<qint64> value;
    };
    // Must follow the attribute loop, which fills the option lists used here. Option labels are
    // random, so a preset finds its configurations by position: index 1 of Chipset is the option
    // given to AGA variants below.
    const QList<std::pair<const char*, Rule>> presets = {
        {"Two players or more", {Players, "min", {}, 2}},
        {"Up to 1990", {Year, "max", {}, 1990}},
        {"Released in 1992", {Year, "is", {}, 1992}},
        {"AGA games", {Chipset, "is", options[Chipset][1], {}}},
        {"No CD32", {Format, "is_not", options[Format][2], {}}},
        {"Adult content", {Adult, "has", {}, {}}},
    };
    // Preset 1 has no rules, so the others start at id 2 while rule ids start at 1: the first
    // entry is preset 2 with rule 1.
    write.Row("INSERT INTO filter_presets VALUES (1, 'Everything', 1, 1)", {});
    for (qsizetype i = 0; i < presets.size(); ++i) {
        const auto& [label, rule] = presets[i];
        write.Row("INSERT INTO filter_presets VALUES (?, ?, 0, ?)",
            {Number(i + 2), QString::fromLatin1(label), Number(i + 2)});
        write.Row("INSERT INTO filter_preset_rules VALUES (?, ?, ?, ?, ?, ?)",
            {Number(i + 1), Number(i + 2), Number(rule.attribute), QString::fromLatin1(rule.op),
                rule.option ? std::optional<QString>(Number(*rule.option)) : std::nullopt,
                rule.value ? std::optional<QString>(Number(*rule.value)) : std::nullopt});
    }

    // Runs on across titles: with two configurations each, title 1 gets ids 1 and 2, and title 2
    // gets 3 and 4.
    qint64 configId = 1;
    for (qint64 title = 1; title <= shape.titles; ++title) {
        const bool withArticle = draw.Chance(10);
        const QString plain = Word(draw) + QLatin1Char(' ') + QLatin1StringView(draw.Pick(kNouns))
            + (draw.Chance(20) ? QStringLiteral(" %1").arg(draw.Between(2, 4)) : QString());
        const QString name = withArticle ? QStringLiteral("The ") + plain : plain;
        write.Row("INSERT INTO titles VALUES (?, ?, ?, ?)",
            {Number(title), name, withArticle ? plain : QString(), Number(draw.Chance(1) ? 0 : 1)});

        const auto value = [&](qint64 attribute, std::optional<qint64> option, std::optional<qint64> number) {
            write.Value(kTitleValue, title, attribute, option, number, {});
        };
        const auto someOption
            = [&](qint64 attribute) { value(attribute, draw.Pick(options[attribute]), {}); };
        value(Year, {}, draw.Chance(8) ? draw.Between(2000, 2006) : draw.Between(1985, 1999));
        someOption(Publisher);
        someOption(Developer);
        someOption(Genre);
        if (draw.Chance(40))
            someOption(Genre);
        someOption(SubGenre);
        // Kept in a variable because the configurations' folder below depends on it as well.
        const qint64 players = draw.Chance(55) ? 1 : draw.Between(2, 4);
        value(Players, {}, players);
        if (draw.Chance(30))
            value(HotSeat, {}, draw.Between(2, 8));
        someOption(Controls);
        if (draw.Chance(30))
            someOption(Controls);
        someOption(Language);
        value(Adult, {}, draw.Chance(4) ? 1 : 0);
        // The count is drawn once, in the initialiser; drawing it in the condition would change
        // both the limit and the sequence.
        for (int tags = int(draw.Between(0, 2)); tags > 0; --tags)
            someOption(Similar);
        if (draw.Chance(50))
            write.Value(kTitleValue, title, Credits, {}, {}, Word(draw) + QLatin1Char(' ') + Word(draw));
        someOption(Scrolling);
        someOption(Lag);

        for (int n = 0; n < shape.configsPerTitle; ++n, ++configId) {
            // Neighbouring configurations get different variants: title 1 starts with "ADF", then
            // "CD32". After six in one title they repeat.
            const QString variant = QLatin1StringView(kVariants[(title + n) % std::size(kVariants)]);
            const QString display = name + QStringLiteral(" (") + variant + QLatin1Char(')');
            const QString folder
                = players > 1 ? QStringLiteral("multi-player/") : QStringLiteral("single-player/");
            // A braced list is evaluated left to right, which fixes the order of the draws inside
            // it. The copy of display is needed because replace changes its string in place. Days
            // stop at 28 so that each month gives a valid date.
            write.Row("INSERT INTO configs VALUES (?, ?, ?, ?, ?, '', ?, '', ?, ?, ?)",
                {Number(configId), Number(title), display, folder,
                    QString(display).replace(QLatin1Char(' '), u'_') + QStringLiteral(".fs-uae"), plain,
                    draw.Chance(60) ? std::nullopt : std::optional<QString>(Number(draw.Between(1, 12))),
                    QStringLiteral("2024-%1-%2 12:00:00")
                        .arg(draw.Between(1, 12), 2, 10, QLatin1Char('0'))
                        .arg(draw.Between(1, 28), 2, 10, QLatin1Char('0')),
                    Number(draw.Chance(1) ? 0 : 1)});
            const auto own
                = [&](qint64 attribute, std::optional<qint64> option, std::optional<qint64> number) {
                      write.Value(kConfigValue, configId, attribute, option, number, {});
                  };
            // Six variants over three formats keep the two in step: WHD and AGA get index 0, ADF
            // and NTSC index 1, CD32 and Demo index 2, the one the "No CD32" preset excludes.
            own(Format, options[Format][(title + n) % 3], {});
            own(Chipset, options[Chipset][variant == QLatin1StringView("AGA") ? 1 : 0], {});
            own(Video, options[Video][variant == QLatin1StringView("NTSC") ? 1 : 0], {});
            own(Model, draw.Pick(options[Model]), {});
            own(Jit, {}, draw.Chance(10) ? 1 : 0);
        }
    }

    // A constant instead of the clock, so that repeated runs match.
    write.Row("INSERT INTO local_info VALUES ('built_at_utc', '2024-06-01T00:00:00Z')", {});
    write.Row("INSERT INTO servers VALUES (1, 'Europe', 'https://eu.games.pelloquin.example/', 1, 0, 1)", {});
    write.Row(
        "INSERT INTO servers VALUES (2, 'America', 'https://us.games.pelloquin.example/', 1, 0, 2)", {});
    write.Row("INSERT INTO link_categories VALUES (1, 1)", {});
    write.Row("INSERT INTO links VALUES (1, 1, 'Forum', 'https://forum.pelloquin.example/', 1, 1)", {});
    transaction.commit();
}
