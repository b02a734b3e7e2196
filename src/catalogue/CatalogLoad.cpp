#include "catalogue/Catalog.h"

#include "catalogue/CatalogSchema.h"
#include "catalogue/SqlRows.h"

#include <SQLiteCpp/Database.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

// One copy of each repeated text (folders, value types, widgets, value texts): shared, not reallocated.
class TextPool {
public:
    QString Get(QByteArrayView bytes)
    {
        if (bytes.isEmpty())
            return {};
        const QByteArray probe = QByteArray::fromRawData(bytes.data(), bytes.size());
        const auto found = texts.constFind(probe);
        if (found != texts.cend())
            return found.value();
        const QString text = QString::fromUtf8(bytes);
        texts.insert(QByteArray(bytes.data(), bytes.size()), text);
        return text;
    }

private:
    QHash<QByteArray, QString> texts;
};

// Room for as many attributes as the largest map so far had: most owners have about as many, and a map
// that grows one attribute at a time is copied each time it grows.
class SizeGuess {
public:
    void Prepare(CatValueMap& values) const
    {
        if (values.OwnCount() == 0)
            values.Reserve(guess);
    }
    void Learn(const CatValueMap& values) { guess = std::clamp(values.OwnCount(), guess, qsizetype(64)); }

private:
    qsizetype guess = 1;
};

struct TitleData {
    qint64 id = 0;
    QString name;
    QString sortName;
    CatValueMap values;
    QString lowerSortName; // made once for all versions of the title
};

// The active titles in the order of their ids, found by id. Titles and their versions come in id order
// from tables keyed by it, so a search starts next to the title found last.
class TitleTable {
public:
    TitleData& Add(qint64 id)
    {
        ordered = ordered && (list.empty() || list.back().id < id);
        TitleData& title = list.emplace_back();
        title.id = id;
        return title;
    }
    // Sorts them when they did not come in order; of titles with the same id the last read holds.
    void Finish()
    {
        if (ordered)
            return;
        std::stable_sort(
            list.begin(), list.end(), [](const TitleData& a, const TitleData& b) { return a.id < b.id; });
        auto last = list.begin();
        for (auto next = list.begin(); next != list.end(); ++next) {
            if (next->id != last->id)
                ++last;
            if (last != next)
                *last = std::move(*next);
        }
        list.erase(list.empty() ? list.end() : last + 1, list.end());
    }
    TitleData* Find(qint64 id)
    {
        if (near < list.size() && list[near].id == id)
            return &list[near];
        if (near + 1 < list.size() && list[near + 1].id == id)
            return &list[++near];
        const auto found = std::lower_bound(
            list.begin(), list.end(), id, [](const TitleData& title, qint64 key) { return title.id < key; });
        if (found == list.end() || found->id != id)
            return nullptr;
        near = size_t(found - list.begin());
        return &*found;
    }

private:
    std::vector<TitleData> list;
    bool ordered = true;
    size_t near = 0;
};

// The options that games carry, marked in a table by id while the ids are small (as catalogues number
// them), in a set beyond that.
class OptionMarks {
public:
    explicit OptionMarks(qsizetype options)
        : marked(size_t(options) * 4 + 1024, 0)
    {
    }
    void Mark(qint64 option)
    {
        if (option >= 0 && option < qint64(marked.size()))
            marked[size_t(option)] = 1;
        else
            others.insert(option);
    }
    QSet<qint64> Used() const
    {
        QSet<qint64> used = others;
        for (size_t option = 0; option < marked.size(); ++option) {
            if (marked[option])
                used.insert(qint64(option));
        }
        return used;
    }

private:
    std::vector<quint8> marked;
    QSet<qint64> others;
};

// Appends the text lower-cased; most catalogue texts are plain ASCII, which needs no case tables.
void AppendLower(QString& out, QStringView text)
{
    for (const QChar c : text) {
        if (c.unicode() >= 0x80) {
            out += text.toString().toLower();
            return;
        }
    }
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char16_t* to = reinterpret_cast<char16_t*>(out.data()) + at;
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        *to++ = (u >= u'A' && u <= u'Z') ? char16_t(u + 32) : u;
    }
}

// The first 16 characters of a text packed one per byte into two words, so that comparing the words
// orders texts as comparing the texts does, or ties. A character beyond a byte ends the packing with
// 0xFF (the same byte for all of them), leaving the order of such texts to the full comparison.
std::pair<quint64, quint64> SortPrefix(QStringView text)
{
    quint64 words[2] = {0, 0};
    const qsizetype length = std::min<qsizetype>(text.size(), 16);
    for (qsizetype k = 0; k < length; ++k) {
        const quint64 byte = std::min<quint64>(text[k].unicode(), 0xFF);
        words[k / 8] |= byte << (8 * (7 - k % 8));
        if (byte == 0xFF)
            break;
    }
    return {words[0], words[1]};
}

// The game order: names that start with another sign come first, then by sort name, then by display
// name, all lower-cased. The sort moves small keys that hold the first characters of the sort name; the
// texts themselves, spread over the heap, are read only for keys that tie.
class GameOrder {
public:
    void Reserve(qsizetype games)
    {
        keys.reserve(size_t(games));
        texts.reserve(size_t(games));
    }
    // The next game, once its search text is made: that text starts with the lower-cased display name.
    void Add(const CatGame& game, TitleData& title)
    {
        QStringView name = QStringView(game.SearchText).left(game.Name.size());
        if (game.Name.contains(QChar(0x130))) {
            lowered.push_back(game.Name.toLower());
            name = lowered.back();
        }
        QStringView sortName = name;
        if (!title.sortName.isEmpty()) {
            if (title.lowerSortName.isEmpty())
                AppendLower(title.lowerSortName, title.sortName);
            sortName = title.lowerSortName;
        }
        const auto [head, tail] = SortPrefix(sortName);
        keys.push_back({head, tail, quint32(keys.size()), Catalog::StartsAlphaNum(game.SortName)});
        texts.push_back({sortName, name});
    }
    // The positions of the added games in game order.
    std::vector<quint32> Sorted()
    {
        std::sort(keys.begin(), keys.end(), [this](const Key& a, const Key& b) { return Before(a, b); });
        std::vector<quint32> positions;
        positions.reserve(keys.size());
        for (const Key& key : keys)
            positions.push_back(key.game);
        return positions;
    }

private:
    struct Key {
        quint64 head; // the sort name's first characters, compared in one step each
        quint64 tail;
        quint32 game; // the position it was added at, which also keeps equal games in their order
        bool plain;
    };
    struct Texts {
        QStringView sortName;
        QStringView name;
    };

    bool Before(const Key& a, const Key& b) const
    {
        if (a.plain != b.plain)
            return b.plain;
        if (a.head != b.head)
            return a.head < b.head;
        if (a.tail != b.tail)
            return a.tail < b.tail;
        const Texts& x = texts[a.game];
        const Texts& y = texts[b.game];
        // Versions of one title share the very same sort name.
        int order = x.sortName.data() == y.sortName.data() && x.sortName.size() == y.sortName.size()
            ? 0
            : x.sortName.compare(y.sortName);
        if (order == 0)
            order = x.name.compare(y.name);
        return order != 0 ? order < 0 : a.game < b.game;
    }

    std::vector<Key> keys;
    std::vector<Texts> texts;
    std::vector<QString> lowered; // the few names whose lower case is longer than they are
};

bool IsOne(const SqlRows& row, int column)
{
    return !row.IsNull(column) && row.Int(column) == 1;
}

// One row of title_values or config_values, read by position: owner, attribute, option, integer, text.
void AddValue(CatValueMap& values, const SqlRows& row, TextPool& pool)
{
    CatValues& entry = values.Entry(row.Int(1));
    qint64 number = 0;
    if (row.NullableInt(2, number))
        entry.Opts.append(number);
    if (row.NullableInt(3, number))
        entry.Ints.append(number);
    QByteArrayView text;
    if (row.NullableBytes(4, text))
        entry.Texts.append(pool.Get(text));
}

// A title's values into one of its configurations, in front of what the configuration holds already.
void CopyValues(const CatValueMap& source, CatValueMap& target)
{
    target.Inherit(source);
}

// The load's steps over one database, with the collections they share until the load ends.
class Loader {
public:
    Loader(Catalog& catalog, SQLite::Database& database)
        : cat(catalog)
        , db(database.getHandle())
    {
    }

    void Run();

private:
    void Reset();
    void ReadSettings();
    void ReadGroups();
    void ReadAttributes();
    void ReadOptions();
    void ReadPresets();
    void ReadTitles();
    void ReadTitleValues();
    bool HasModifiedColumn();
    void ReadConfigs();
    void ReadConfigValues();
    void MakeSearchTexts();
    void OrderGames();

    Catalog& cat;
    sqlite3* db;
    TextPool pool;
    TitleTable titles;
    std::vector<TitleData*> gameTitles; // the title of each game, in the order of Games while it is read
    std::vector<std::pair<qint64, CatGame*>>
        gameByConfig; // by configuration id, once the configurations are read
    GameOrder order; // the games as their search texts are made
};

void Loader::Run()
{
    Reset();
    CheckCatalogSchema(db);
    ReadSettings();
    ReadGroups();
    ReadAttributes();
    ReadOptions();
    ReadPresets();
    ReadTitles();
    ReadTitleValues();
    cat.Mark(QStringLiteral("  titles read"));
    ReadConfigs();
    cat.Mark(QStringLiteral("  versions read"));
    ReadConfigValues();
    cat.Mark(QStringLiteral("  version values read"));
    MakeSearchTexts();
    cat.Mark(QStringLiteral("  search words"));
    OrderGames();
    cat.Mark(QStringLiteral("  sorted"));
}

void Loader::Reset()
{
    cat.AttrList.clear();
    cat.AttrByID.clear();
    cat.AttrByKey.clear();
    cat.OptByID.clear();
    cat.UsedOptions.clear();
    cat.GroupLabel.clear();
    cat.GroupExpanded.clear();
    cat.GroupIDs.clear();
    cat.Presets.clear();
    cat.Games.clear();
    cat.Settings.clear();
    cat.States = CatFilterStatesPtr::create();
    cat.Timings.clear();
    cat.TimingAt.clear();
}

void Loader::ReadSettings()
{
    SqlRows rows(db, "SELECT setting_key, setting_value FROM settings");
    while (rows.Next())
        cat.Settings.insert(rows.Text(0).toLower(), rows.Text(1));
}

void Loader::ReadGroups()
{
    SqlRows rows(db,
        "SELECT group_id, label, sort_order, is_expanded FROM attribute_groups ORDER BY sort_order, "
        "group_id");
    while (rows.Next()) {
        const qint64 id = rows.Int(0);
        cat.GroupIDs.append(id);
        cat.GroupLabel.insert(id, rows.Text(1));
        cat.GroupExpanded.insert(id, IsOne(rows, 3));
    }
}

void Loader::ReadAttributes()
{
    SqlRows rows(db, "SELECT * FROM attributes ORDER BY sort_order, attribute_id");
    const int id = rows.Column("attribute_id");
    const int key = rows.Column("attr_key");
    const int label = rows.Column("label");
    const int description = rows.Column("description");
    const int group = rows.Column("group_id");
    const int level = rows.Column("level");
    const int valueType = rows.Column("value_type");
    const int widget = rows.Column("widget");
    const int showInFilters = rows.Column("show_in_filters");
    const int showAsColumn = rows.Column("show_as_column");
    const int multi = rows.Find("multi_value"); // optional: without it every attribute is single-valued
    while (rows.Next()) {
        auto attribute = CatAttributePtr::create();
        attribute->ID = rows.Int(id);
        attribute->Key = rows.Text(key);
        attribute->Label = rows.Text(label);
        if (attribute->Key.compare(QLatin1StringView("year"), Qt::CaseInsensitive) == 0
            && attribute->Label.compare(QLatin1StringView("Year"), Qt::CaseInsensitive) == 0)
            attribute->Label = QStringLiteral("Release Year");
        attribute->Description = rows.Text(description);
        attribute->GroupID = rows.IsNull(group) ? -1 : rows.Int(group);
        attribute->Level = pool.Get(rows.Bytes(level));
        attribute->ValueType = pool.Get(rows.Bytes(valueType));
        attribute->Widget = pool.Get(rows.Bytes(widget));
        attribute->ShowInFilters = IsOne(rows, showInFilters);
        attribute->ShowAsColumn = IsOne(rows, showAsColumn);
        attribute->Multi = multi >= 0 && IsOne(rows, multi);
        cat.AttrList.append(attribute);
        cat.AttrByID.insert(attribute->ID, attribute);
        cat.AttrByKey.insert(attribute->Key.toLower(), attribute);
    }
}

void Loader::ReadOptions()
{
    SqlRows rows(db,
        "SELECT option_id, attribute_id, value_key, label FROM attribute_options "
        "ORDER BY attribute_id, sort_order, label");
    while (rows.Next()) {
        auto option = CatOptionPtr::create();
        option->ID = rows.Int(0);
        option->AttrID = rows.Int(1);
        option->Key = rows.Text(2);
        option->Label = rows.Text(3);
        cat.OptByID.insert(option->ID, option);
        const auto attribute = cat.AttrByID.constFind(option->AttrID);
        if (attribute != cat.AttrByID.cend())
            attribute.value()->Options.append(option);
    }
}

void Loader::ReadPresets()
{
    QHash<qint64, CatPreset*> presetByID;
    {
        SqlRows rows(
            db, "SELECT preset_id, label, is_default FROM filter_presets ORDER BY sort_order, preset_id");
        while (rows.Next()) {
            auto preset = CatPresetPtr::create();
            preset->ID = rows.Int(0);
            preset->Label = rows.Text(1);
            preset->IsDefault = IsOne(rows, 2);
            cat.Presets.append(preset);
            presetByID.insert(preset->ID, preset.data());
        }
    }
    SqlRows rows(db,
        "SELECT preset_id, attribute_id, operator, option_id, value_int FROM filter_preset_rules "
        "ORDER BY rule_id");
    while (rows.Next()) {
        CatPreset* preset = presetByID.value(rows.Int(0));
        if (!preset)
            continue;
        CatRule rule;
        rule.AttrID = rows.Int(1);
        rule.Op = pool.Get(rows.Bytes(2));
        if (!rows.IsNull(3))
            rule.OptID = rows.Int(3);
        rule.HasInt = !rows.IsNull(4);
        if (rule.HasInt)
            rule.IntValue = rows.Int(4);
        preset->Rules.append(rule);
    }
}

void Loader::ReadTitles()
{
    SqlRows rows(db, "SELECT title_id, name, sort_name FROM titles WHERE is_active = 1");
    while (rows.Next()) {
        TitleData& title = titles.Add(rows.Int(0));
        title.name = rows.Text(1);
        title.sortName = rows.Text(2);
    }
    titles.Finish();
}

void Loader::ReadTitleValues()
{
    SqlRows rows(db, "SELECT title_id, attribute_id, option_id, value_int, value_text FROM title_values");
    qint64 lastTitle = 0;
    TitleData* title = nullptr;
    SizeGuess sizes;
    while (rows.Next()) {
        // Values of inactive or unknown titles are never used. A title's rows mostly come together.
        const qint64 id = rows.Int(0);
        if (id != lastTitle || !title) {
            lastTitle = id;
            title = titles.Find(id);
        }
        if (!title)
            continue;
        sizes.Prepare(title->values);
        AddValue(title->values, rows, pool);
        sizes.Learn(title->values);
    }
}

bool Loader::HasModifiedColumn()
{
    SqlRows rows(db, "PRAGMA table_info(configs)");
    const int name = rows.Column("name");
    bool found = false;
    while (rows.Next()) {
        if (rows.Text(name).compare(QLatin1StringView("modified_at"), Qt::CaseInsensitive) == 0)
            found = true;
    }
    return found;
}

void Loader::ReadConfigs()
{
    const char* query = HasModifiedColumn()
        ? "SELECT config_id, title_id, display_name, config_folder, config_file, notes, image_name, "
          "image_base, picture_count, modified_at FROM configs WHERE is_active = 1"
        : "SELECT config_id, title_id, display_name, config_folder, config_file, notes, image_name, "
          "image_base, picture_count, '' AS modified_at FROM configs WHERE is_active = 1";
    SqlRows rows(db, query);
    while (rows.Next()) {
        TitleData* title = titles.Find(rows.Int(1));
        if (!title)
            continue;
        auto game = CatGamePtr::create();
        game->ConfigID = rows.Int(0);
        game->TitleID = title->id;
        game->Name = rows.Text(2);
        game->TitleName = title->name;
        game->SortName = title->sortName.isEmpty() ? game->Name : title->sortName;
        game->Folder = pool.Get(rows.Bytes(3));
        game->FileName = rows.Text(4);
        game->Notes = rows.Text(5);
        game->ImageName = rows.Text(6);
        game->ImageBase = pool.Get(rows.Bytes(7));
        rows.NullableInt(8, game->PictureCount);
        if (QByteArrayView modified; rows.NullableBytes(9, modified))
            game->Modified = QString::fromUtf8(modified);
        CopyValues(title->values, game->Values);
        gameByConfig.emplace_back(game->ConfigID, game.data());
        gameTitles.push_back(title);
        cat.Games.append(std::move(game));
    }
}

void Loader::ReadConfigValues()
{
    // The configurations come in id order from a table keyed by it; sorting keeps any other order right.
    if (!std::is_sorted(gameByConfig.begin(), gameByConfig.end()))
        std::sort(gameByConfig.begin(), gameByConfig.end());
    const auto gameOf = [this](qint64 id) -> CatGame* {
        const auto found = std::lower_bound(
            gameByConfig.begin(), gameByConfig.end(), std::pair<qint64, CatGame*>(id, nullptr));
        return found != gameByConfig.end() && found->first == id ? found->second : nullptr;
    };
    SqlRows rows(db, "SELECT config_id, attribute_id, option_id, value_int, value_text FROM config_values");
    qint64 lastConfig = 0;
    CatGame* game = nullptr;
    SizeGuess sizes;
    while (rows.Next()) {
        const qint64 id = rows.Int(0);
        if (id != lastConfig || !game) {
            lastConfig = id;
            game = gameOf(id);
        }
        if (!game)
            continue;
        sizes.Prepare(game->Values);
        AddValue(game->Values, rows, pool);
        sizes.Learn(game->Values);
    }
}

void Loader::MakeSearchTexts()
{
    // Option labels of these attributes make a game findable by its publisher, developer and so on.
    QList<qint64> labelAttributes;
    for (const char* key : {"publisher", "developer", "credits", "similar"}) {
        if (const CatAttribute* attribute = cat.Attr(QLatin1StringView(key)))
            labelAttributes.append(attribute->ID);
    }
    // The words of the values from one index on; every option met is one that some game carries.
    OptionMarks used(cat.OptByID.size());
    QString raw;
    const auto appendWords = [&](const CatValueMap& values, qsizetype from, QString& words) {
        raw.resize(0);
        for (qsizetype i = from; i < values.Count(); ++i) {
            const CatValues& entry = values.At(i);
            for (const QString& text : entry.Texts) {
                raw += QLatin1Char(' ');
                raw += text;
            }
            const bool withLabels = labelAttributes.contains(values.IdAt(i));
            for (const qint64 option : entry.Opts) {
                used.Mark(option);
                if (!withLabels)
                    continue;
                const auto known = cat.OptByID.constFind(option);
                if (known != cat.OptByID.cend()) {
                    raw += QLatin1Char(' ');
                    raw += known.value()->Label;
                }
            }
        }
        AppendLower(words, raw);
    };
    // The title's words (" ", its name, the words of its values), made again only for another title:
    // the versions of a title mostly come together.
    QString titleWords;
    const TitleData* wordsOf = nullptr;
    order.Reserve(cat.Games.size());
    for (qsizetype i = 0; i < cat.Games.size(); ++i) {
        CatGame& game = *cat.Games[i];
        TitleData& title = *gameTitles[size_t(i)];
        if (&title != wordsOf) {
            titleWords.resize(0);
            AppendLower(titleWords, u" ");
            AppendLower(titleWords, title.name);
            appendWords(title.values, 0, titleWords);
            wordsOf = &title;
        }
        const qsizetype shared = game.Values.InheritedCount();
        QString words;
        words.reserve(game.Name.size() + titleWords.size() + 16);
        AppendLower(words, game.Name);
        if (shared > 0) {
            words += titleWords;
        } else {
            AppendLower(words, u" ");
            AppendLower(words, game.TitleName);
        }
        appendWords(game.Values, shared, words);
        game.SearchText = std::move(words);
        order.Add(game, title);
    }
    cat.UsedOptions = used.Used();
}

void Loader::OrderGames()
{
    QList<CatGamePtr> ordered;
    ordered.reserve(cat.Games.size());
    for (const quint32 index : order.Sorted())
        ordered.append(std::move(cat.Games[index]));
    cat.Games = std::move(ordered);
    gameTitles.clear(); // no longer in the order of Games
}

} // namespace

void Catalog::Load(SQLite::Database& database)
{
    Loader(*this, database).Run();
}
