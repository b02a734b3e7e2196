#pragma once

// The rules by which a game's values pass one active filter state, written once for the two forms the
// values come in: a game's own CatValues, and a game's row of the catalogue's index. Options and values
// are compared through "handles": the ids themselves for CatValues, slot numbers in the index.

#include "catalogue/CatFilterState.h"
#include "catalogue/CatGame.h"
#include "catalogue/CatalogIndex.h"

#include <algorithm>
#include <vector>

namespace CatalogMatch {

// Whether the game's options satisfy the ticked ones: all of them on a multi-valued attribute, one of
// them otherwise.
template <typename Values, typename State> bool HasAllTicked(const Values& values, const State& state)
{
    const qsizetype count = values.OptCount();
    if (!state.Multi()) {
        for (qsizetype k = 0; k < count; ++k) {
            if (state.IsTicked(values.OptAt(k)))
                return true;
        }
        return false;
    }
    // Every ticked option is there when as many different ticked options are found as are ticked.
    qsizetype occurrences = 0;
    for (qsizetype k = 0; k < count; ++k)
        occurrences += state.IsTicked(values.OptAt(k)) ? 1 : 0;
    if (occurrences < state.TickedCount())
        return false;
    // A few ticked values are told apart by looking back; many (an option a game repeats) are sorted, so
    // that repeats cost no more than the repeats themselves.
    if (occurrences <= 16) {
        qsizetype present = 0;
        for (qsizetype k = 0; k < count; ++k) {
            const qint64 handle = values.OptAt(k);
            if (!state.IsTicked(handle))
                continue;
            bool repeated = false;
            for (qsizetype j = 0; j < k && !repeated; ++j)
                repeated = values.OptAt(j) == handle;
            if (!repeated)
                ++present;
        }
        return present == state.TickedCount();
    }
    std::vector<qint64> found;
    found.reserve(size_t(occurrences));
    for (qsizetype k = 0; k < count; ++k) {
        if (state.IsTicked(values.OptAt(k)))
            found.push_back(values.OptAt(k));
    }
    std::sort(found.begin(), found.end());
    return std::unique(found.begin(), found.end()) - found.begin() == state.TickedCount();
}

template <typename Values, typename State> bool Passes(const Values& values, const State& state)
{
    const CatFilterState& filter = state.Filter();
    const bool present = values.Present();
    if (present && !filter.NotOpts.isEmpty()) {
        for (qsizetype k = 0; k < values.OptCount(); ++k) {
            if (state.IsExcluded(values.OptAt(k)))
                return false;
        }
    }
    if (!filter.Opts.isEmpty() && (!present || !HasAllTicked(values, state)))
        return false;
    if (filter.IsOn) {
        bool yes = false;
        for (qsizetype k = 0; k < values.IntCount() && !yes; ++k)
            yes = values.IntAt(k) == 1;
        if (!present || !yes)
            return false;
    }
    if (state.ValueList()) {
        // Ticked values and a minimum beside them are alternatives; the upper bound is not consulted.
        if (!present)
            return false;
        for (qsizetype k = 0; k < values.IntCount(); ++k) {
            if (state.IsValue(values.IntHandle(k)) || (filter.HasMin && values.IntAt(k) >= filter.MinValue))
                return true;
        }
        return false;
    }
    if (filter.HasMin && (!present || values.MaxInt() < filter.MinValue))
        return false;
    if (filter.HasMax) {
        if (!present)
            return false;
        for (qsizetype k = 0; k < values.IntCount(); ++k) {
            if (values.IntAt(k) <= filter.MaxValue)
                return true;
        }
        return false;
    }
    return true;
}

// A game's CatValues (null: none for the attribute), with ids as handles.
class GameValues {
public:
    explicit GameValues(const CatValues* values)
        : values(values)
    {
    }
    bool Present() const { return values != nullptr; }
    qsizetype OptCount() const { return values ? values->Opts.size() : 0; }
    qint64 OptAt(qsizetype k) const { return values->Opts[k]; }
    qsizetype IntCount() const { return values ? values->Ints.size() : 0; }
    qint64 IntAt(qsizetype k) const { return values->Ints[k]; }
    qint64 IntHandle(qsizetype k) const { return values->Ints[k]; }
    qint64 MaxInt() const { return values ? values->MaxInt() : 0; }

private:
    const CatValues* values;
};

// A filter state read directly, by ids.
class StateById {
public:
    StateById(const CatFilterState& filter, bool multi, bool valueList)
        : filter(filter)
        , multi(multi)
        , valueList(valueList)
    {
    }
    const CatFilterState& Filter() const { return filter; }
    bool Multi() const { return multi; }
    bool ValueList() const { return valueList; }
    bool IsTicked(qint64 option) const { return filter.Opts.contains(option); }
    bool IsExcluded(qint64 option) const { return filter.NotOpts.contains(option); }
    bool IsValue(qint64 value) const { return filter.Vals.contains(value); }
    qsizetype TickedCount() const { return filter.Opts.size(); }

private:
    const CatFilterState& filter;
    bool multi;
    bool valueList;
};

// One game's row of an index column, with slots as handles.
class ColumnValues {
public:
    ColumnValues(const CatalogIndex::Column& column, qsizetype game)
        : column(column)
        , game(game)
        , optFrom(column.optStart[game])
        , intFrom(column.intStart[game])
    {
    }
    bool Present() const { return column.present[game] != 0; }
    qsizetype OptCount() const { return column.optStart[game + 1] - optFrom; }
    qint64 OptAt(qsizetype k) const { return column.optSlot[optFrom + k]; }
    qsizetype IntCount() const { return column.intStart[game + 1] - intFrom; }
    qint64 IntAt(qsizetype k) const { return column.ints[intFrom + k]; }
    qint64 IntHandle(qsizetype k) const { return column.intSlot[intFrom + k]; }
    qint64 MaxInt() const { return column.maxInt[game]; }

private:
    const CatalogIndex::Column& column;
    qsizetype game;
    qsizetype optFrom;
    qsizetype intFrom;
};

// A filter state translated to an index column's slots, made once per pass over the games.
class StateBySlot {
public:
    StateBySlot(qint64 attributeId, const CatFilterState& filter, const CatalogIndex::Column& column,
        bool multi, bool valueList);
    qint64 AttributeId() const { return attributeId; }
    const CatalogIndex::Column& Column() const { return *column; }
    const CatFilterState& Filter() const { return *filter; }
    bool Multi() const { return multi; }
    bool ValueList() const { return valueList; }
    bool IsTicked(qint64 slot) const { return ticked[slot] != 0; }
    bool IsExcluded(qint64 slot) const { return excluded[slot] != 0; }
    bool IsValue(qint64 slot) const { return chosen[slot] != 0; }
    qsizetype TickedCount() const { return filter->Opts.size(); }

private:
    qint64 attributeId;
    const CatFilterState* filter;
    const CatalogIndex::Column* column;
    bool multi;
    bool valueList;
    std::vector<quint8> ticked;
    std::vector<quint8> excluded;
    std::vector<quint8> chosen;
};

} // namespace CatalogMatch
