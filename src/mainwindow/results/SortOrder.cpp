/*
 * Orders the games of the result list by one column and builds the column titles. A ResultOrder
 * fixes the column, the direction and the attribute behind the column when it is built, and Sort
 * then takes one of two ways. When every entry has facts and the column is not 4, SortByRanks
 * works on values and name ranks read once per game; otherwise a stable sort calls Compare on
 * pairs. The two ways keep the same rules, so a change to one of them needs the same change in the
 * other.
 */
#include "mainwindow/results/SortOrder.h"

#include "catalogue/Catalog.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace ResultColumns {

QStringList GameHeaders(int sortCol, bool sortDesc, const QString& playsHeader)
{
    QStringList headers{QStringLiteral("Game"), QStringLiteral("Players"), QStringLiteral("Hot-seat"),
        QStringLiteral("Year"), QStringLiteral("Updated"), playsHeader};
    // A sortCol outside 0 to 5, such as -1 for no sorting, leaves the titles unmarked; the check
    // also keeps the index inside the list of six.
    if (sortCol >= 0 && sortCol < kCount)
        headers[sortCol] += sortDesc ? QStringLiteral(" \u25BC") : QStringLiteral(" \u25B2");
    return headers;
}

bool FirstDescending(int column)
{
    return column >= 1 && column < kCount;
}

} // namespace ResultColumns

namespace {

// Columns 1 to 3 sort by a catalogue attribute found under these keys; null for the others leaves
// attributeId at -1.
const char* AttributeKeyOf(int column)
{
    switch (column) {
    case 1:
        return "players_max";
    case 2:
        return "hotseat";
    case 3:
        return "year";
    default:
        return nullptr;
    }
}

int Sign(qint64 value)
{
    // Reducing the 64-bit difference to -1, 0 or 1 keeps it right as an int: 4294967296 would
    // narrow to 0, but gives 1 here.
    return (value > 0) - (value < 0);
}

// A number of zero or less counts as no value, so a game with year 0 sorts like one without a
// year.
bool IsEmpty(const SortValue& value)
{
    if (const qint64* number = std::get_if<qint64>(&value))
        return *number <= 0;
    return std::get<QString>(value).isEmpty();
}

int CompareValues(const SortValue& a, const SortValue& b)
{
    // Both values must hold the same type, or std::get throws; ValueOf picks the type by the
    // column, so two games of one order match.
    if (const qint64* number = std::get_if<qint64>(&a))
        return Sign(*number - std::get<qint64>(b));
    return Sign(std::get<QString>(a).compare(std::get<QString>(b), Qt::CaseInsensitive));
}

} // namespace

ResultOrder::ResultOrder(const Catalog& cat, int sortCol, bool sortDesc,
    std::function<qint64(const CatGame&)> plays, const GameFacts* facts)
    : cat(cat)
    , column(sortCol)
    , descending(sortDesc)
    , plays(std::move(plays))
    , facts(facts)
{
    // The id is looked up once here instead of for each game. If the catalogue lacks the attribute
    // it stays -1, ValueOf gives 0 for each game, and the column falls back to name order.
    if (const char* key = AttributeKeyOf(column)) {
        if (const CatAttribute* attribute = cat.Attr(QString::fromLatin1(key)))
            attributeId = attribute->ID;
    }
}

bool ResultOrder::ByName() const
{
    return column < 1 || column >= ResultColumns::kCount;
}

SortValue ResultOrder::ValueOf(const CatGame& game) const
{
    switch (column) {
    case 1:
    case 2:
    case 3: {
        const CatValues* values = attributeId < 0 ? nullptr : game.ValuesFor(attributeId);
        return values ? values->MaxInt() : qint64(0);
    }
    case 4:
        return game.Modified;
    case 5:
        return plays ? plays(game) : qint64(0);
    default:
        return QString();
    }
}

int ResultOrder::Compare(const CatGame& a, const CatGame& b) const
{
    return Compare(ListedGame{{}, facts ? facts->Of(&a) : nullptr}, a,
        ListedGame{{}, facts ? facts->Of(&b) : nullptr}, b);
}

int ResultOrder::CompareNames(
    const ListedGame& a, const CatGame& gameA, const ListedGame& b, const CatGame& gameB)
{
    // Ranks are comparable only when both games have one; a single missing rank sends the pair to
    // the comparison by the games themselves.
    if (a.facts && b.facts)
        return Sign(a.facts->rank - b.facts->rank);
    return Catalog::CompareGames(gameA, gameB);
}

int ResultOrder::Compare(
    const ListedGame& a, const CatGame& gameA, const ListedGame& b, const CatGame& gameB) const
{
    if (ByName()) {
        const int order = CompareNames(a, gameA, b, gameB);
        return descending ? -order : order;
    }
    const SortValue valueA = ValueOf(gameA);
    const SortValue valueB = ValueOf(gameB);
    const bool emptyA = IsEmpty(valueA);
    const bool emptyB = IsEmpty(valueB);
    // This comes before the direction is applied, so empty values stay last: years 1990, 0, 1985
    // become 1990, 1985, 0 descending and 1985, 1990, 0 ascending.
    if (emptyA != emptyB)
        return emptyA ? 1 : -1;
    if (emptyA)
        return CompareNames(a, gameA, b, gameB);
    const int order = CompareValues(valueA, valueB);
    if (order != 0)
        return descending ? -order : order;
    // Equal values fall back to names in ascending order, also when the column itself is
    // descending.
    return CompareNames(a, gameA, b, gameB);
}

void ResultOrder::Sort(QList<CatGamePtr>& games) const
{
    QList<ListedGame> listed = Listed(games, facts);
    Sort(listed);
    games = GamesOf(listed);
}

void ResultOrder::Sort(QList<ListedGame>& games) const
{
    if (games.size() < 2)
        return;
    // Column 4 is left to the pairwise sort, since SortByRanks takes each value with
    // std::get<qint64>, which throws for a text value.
    const bool ranked = column != 4
        && std::all_of(games.cbegin(), games.cend(), [](const ListedGame& entry) { return entry.facts; });
    if (ranked) {
        SortByRanks(games);
        return;
    }
    std::stable_sort(games.begin(), games.end(),
        [this](const ListedGame& a, const ListedGame& b) { return Compare(a, *a, b, *b) < 0; });
}

namespace {

// The games by name rank alone, ties in their order: a counting sort, as ranks are small numbers.
void SortByRankAlone(QList<ListedGame>& games, bool descending)
{
    qint32 highest = 0;
    for (const ListedGame& entry : games)
        highest = std::max(highest, entry.facts->rank);
    // Descending mirrors the rank, so the highest gets key 0. Ranks must not be negative, as the
    // key is used as an index.
    const auto key = [highest, descending](const ListedGame& entry) {
        return size_t(descending ? highest - entry.facts->rank : entry.facts->rank);
    };
    std::vector<qint32> starts(size_t(highest) + 2, 0);
    // Each count goes one slot above its key, so the running sum turns it into start positions:
    // ranks 2, 0, 2 descending have keys 0, 2, 0, and starts becomes 0, 2, 2, 3.
    for (const ListedGame& entry : games)
        ++starts[key(entry) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    QList<ListedGame> sorted(games.size());
    for (const ListedGame& entry : games)
        sorted[starts[key(entry)]++] = entry;
    games = std::move(sorted);
}

} // namespace

// The same order as Compare, from each game's value and name rank worked out once before sorting.
void ResultOrder::SortByRanks(QList<ListedGame>& games) const
{
    // The name column has to leave here: its ValueOf is a text, which the std::get<qint64> below
    // would not accept.
    if (ByName()) {
        SortByRankAlone(games, descending);
        return;
    }
    struct Entry {
        qint64 value;
        qint32 rank;
        qint32 index;
    };
    std::vector<Entry> entries;
    entries.reserve(size_t(games.size()));
    for (qsizetype i = 0; i < games.size(); ++i)
        entries.push_back({std::get<qint64>(ValueOf(*games[i])), games[i].facts->rank, qint32(i)});
    const bool down = descending;
    std::stable_sort(entries.begin(), entries.end(), [down](const Entry& a, const Entry& b) {
        const bool emptyA = a.value <= 0;
        const bool emptyB = b.value <= 0;
        if (emptyA != emptyB)
            return emptyB;
        if (!emptyA && a.value != b.value)
            return down ? a.value > b.value : a.value < b.value;
        // The rank is not reversed for descending, which matches the tie rule of Compare.
        return a.rank < b.rank;
    });
    QList<ListedGame> sorted;
    sorted.reserve(games.size());
    for (const Entry& entry : entries)
        sorted.append(games[entry.index]);
    games = std::move(sorted);
}
