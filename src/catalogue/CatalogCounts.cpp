#include "catalogue/Catalog.h"

#include "catalogue/CatalogMatch.h"

#include <optional>
#include <vector>

namespace {

// One counter per key, with the last group (a game, or a title) that added to it: a game, or with
// counting by title a title, adds at most 1 to each key however often its values name it.
struct Counter {
    qint64 count = 0;
    qint64 lastGroup = -1;

    void Add(qint64 group)
    {
        if (lastGroup == group)
            return;
        lastGroup = group;
        ++count;
    }
};

// The games of one group are walked one after the other, so the last group is all a counter needs to
// remember.
std::vector<Counter> Counters(size_t count)
{
    return std::vector<Counter>(count);
}

QList<qint64> WithoutRepeats(const QList<qint64>& list)
{
    QList<qint64> unique;
    for (const qint64 value : list) {
        if (!unique.contains(value))
            unique.append(value);
    }
    return unique;
}

} // namespace

CatCounts Catalog::CountsFor(const CatAttribute& attribute)
{
    const qint64 id = attribute.ID;
    const bool yearLike = IsYearLike(id);
    const QList<qint64> steps = yearLike ? QList<qint64>{2000} : WithoutRepeats(Steps(attribute));

    CatalogIndex& games = Index();
    const CatalogIndex::Column& column = games.ColumnFor(id);
    const CatalogPasses& passes = StatePasses(games);
    const std::vector<qint32>& walk = games.CountWalk(QueryWords, CountAllow, CountByTitle);

    // The attribute's own state is left out, except that a multi-valued one keeps needing every ticked
    // option.
    std::optional<CatalogMatch::StateBySlot> ownTicked;
    if (attribute.Multi) {
        const CatFilterStatePtr own = States->value(id);
        if (own && !own->Opts.isEmpty())
            ownTicked.emplace(id, *own, column, true, false);
    }

    std::vector<Counter> options = Counters(column.slotOption.size());
    std::vector<Counter> values = Counters(column.slotInt.size());
    std::vector<Counter> minimums = Counters(size_t(steps.size()));
    Counter on;
    // Counting by title walks the versions of each title together.
    for (const qint32 i : walk) {
        if (!column.present[i] || !passes.PassesAllBut(i, id))
            continue;
        const CatalogMatch::ColumnValues row(column, i);
        if (ownTicked && !CatalogMatch::HasAllTicked(row, *ownTicked))
            continue;
        const qint64 group = CountByTitle ? games.TitleOf(i) : i;
        for (qint32 k = column.optStart[i]; k < column.optStart[i + 1]; ++k)
            options[column.optSlot[k]].Add(group);
        for (qint32 k = column.intStart[i]; k < column.intStart[i + 1]; ++k) {
            if (column.ints[k] == 1)
                on.Add(group);
            if (yearLike)
                values[column.intSlot[k]].Add(group);
        }
        for (qsizetype s = 0; s < steps.size(); ++s) {
            if (steps[s] <= column.maxInt[i])
                minimums[s].Add(group);
        }
    }

    CatCounts counts;
    for (size_t slot = 0; slot < options.size(); ++slot) {
        if (options[slot].count > 0)
            counts.insert(QLatin1Char('o') + QString::number(column.slotOption[slot]), options[slot].count);
    }
    if (on.count > 0)
        counts.insert(QStringLiteral("on"), on.count);
    for (size_t slot = 0; slot < values.size(); ++slot) {
        if (values[slot].count > 0)
            counts.insert(QLatin1Char('v') + QString::number(column.slotInt[slot]), values[slot].count);
    }
    for (qsizetype s = 0; s < steps.size(); ++s) {
        if (minimums[s].count > 0)
            counts.insert(QStringLiteral("min") + QString::number(steps[s]), minimums[s].count);
    }
    return counts;
}
