#include "catalogue/Catalog.h"

#include "catalogue/CatalogMatch.h"

#include <algorithm>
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

// How many groups reach each step: a group reaches every step up to the largest value of its games, so
// one look per group is enough however many steps there are.
class StepReach {
public:
    explicit StepReach(const QList<qint64>& steps)
        : sorted(steps.cbegin(), steps.cend())
        , reaching(steps.size() + 1, 0)
    {
        std::sort(sorted.begin(), sorted.end());
    }

    void Add(qint64 group, qint64 largest)
    {
        if (group != lastGroup) {
            Flush();
            lastGroup = group;
            groupLargest = largest;
            return;
        }
        groupLargest = std::max(groupLargest, largest);
    }

    // The groups that reach each step, by step.
    QHash<qint64, qint64> Counts()
    {
        Flush();
        QHash<qint64, qint64> counts;
        qint64 reached = 0;
        for (size_t k = sorted.size(); k-- > 0;) {
            reached += reaching[k + 1];
            counts.insert(sorted[k], reached);
        }
        return counts;
    }

private:
    void Flush()
    {
        if (lastGroup < 0)
            return;
        const auto reach = std::upper_bound(sorted.cbegin(), sorted.cend(), groupLargest) - sorted.cbegin();
        ++reaching[size_t(reach)];
        lastGroup = -1;
    }

    std::vector<qint64> sorted;
    std::vector<qint64> reaching; // reaching[n]: the groups that reach exactly the n smallest steps
    qint64 lastGroup = -1;
    qint64 groupLargest = 0;
};

} // namespace

CatCounts Catalog::CountsFor(const CatAttribute& attribute)
{
    const qint64 id = attribute.ID;
    const bool yearLike = IsYearLike(id);
    const QList<qint64> steps = yearLike ? QList<qint64>{2000} : Steps(attribute);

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
    StepReach minimums(steps);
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
        minimums.Add(group, column.maxInt[i]);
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
    const QHash<qint64, qint64> reached = minimums.Counts();
    for (const qint64 step : steps) {
        if (const qint64 count = reached.value(step); count > 0)
            counts.insert(QStringLiteral("min") + QString::number(step), count);
    }
    return counts;
}
