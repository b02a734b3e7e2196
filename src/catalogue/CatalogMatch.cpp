/*
 * Decides which games pass the active filter states and the query words. For the whole list, the
 * states are translated to index slots, each game's failures are counted and cached in the index,
 * and the word result is laid over them. Single games are tested on their own values by id
 * instead. Both ways end in the same matching templates, so for one attribute they must be given
 * the same multi and value-list flags.
 */
#include "catalogue/CatalogMatch.h"

#include "catalogue/Catalog.h"

#include <algorithm>
#include <utility>

namespace CatalogMatch {

// The filter and the column are kept by address and must outlive this object; in this constructor
// both names mean the parameters, not the pointer members. A ticked option without a slot sets no
// flag but still counts in TickedCount, so on a multi-valued attribute no game passes then.
StateBySlot::StateBySlot(qint64 attributeId, const CatFilterState& filter, const CatalogIndex::Column& column,
    bool multi, bool valueList)
    : attributeId(attributeId)
    , filter(&filter)
    , column(&column)
    , multi(multi)
    , valueList(valueList)
    , ticked(column.slotOption.size(), 0)
    , excluded(column.slotOption.size(), 0)
    , chosen(column.slotInt.size(), 0)
{
    for (size_t slot = 0; slot < column.slotOption.size(); ++slot) {
        ticked[slot] = filter.Opts.contains(column.slotOption[slot]);
        excluded[slot] = filter.NotOpts.contains(column.slotOption[slot]);
    }
    for (size_t slot = 0; slot < column.slotInt.size(); ++slot)
        chosen[slot] = filter.Vals.contains(column.slotInt[slot]);
}

} // namespace CatalogMatch

namespace {

bool IsMulti(const Catalog& catalog, qint64 attributeId)
{
    // An attribute id the catalogue does not know counts as single-valued.
    const auto attribute = catalog.AttrByID.constFind(attributeId);
    return attribute != catalog.AttrByID.cend() && attribute.value()->Multi;
}

// Chooses between a list of alternatives and a plain range. With 1993 ticked and a minimum of
// 2000, games of 1993 and 2005 pass and one of 1997 fails.
bool IsValueList(Catalog& catalog, qint64 attributeId, const CatFilterState& state)
{
    return !state.Vals.isEmpty() || (state.HasMin && catalog.IsYearLike(attributeId));
}

} // namespace

CatalogIndex& Catalog::Index() const
{
    // A rebuilt index starts without the passes cached in the old one, and references into the old
    // one may dangle, so fetch the index anew after Games changes.
    if (!index || !index->Covers(Games))
        index = std::make_shared<CatalogIndex>(Games);
    return *index;
}

std::vector<CatalogMatch::StateBySlot> Catalog::SlotStates(CatalogIndex& games)
{
    std::vector<CatalogMatch::StateBySlot> active;
    for (auto it = States->cbegin(); it != States->cend(); ++it) {
        const CatFilterState* state = it.value().data();
        if (!state || !state->IsActive())
            continue;
        active.emplace_back(it.key(), *state, games.ColumnFor(it.key()), IsMulti(*this, it.key()),
            IsValueList(*this, it.key(), *state));
    }
    return active;
}

// Query words are no part of the key, so a new search text alone leaves the cached passes usable.
const CatalogPasses& Catalog::StatePasses(CatalogIndex& games)
{
    // The key names every active state with what matching reads of it, in a fixed order.
    std::vector<std::pair<qint64, const CatFilterState*>> active;
    for (auto it = States->cbegin(); it != States->cend(); ++it) {
        if (it.value() && it.value()->IsActive())
            active.emplace_back(it.key(), it.value().data());
    }
    std::sort(active.begin(), active.end());
    QList<qint64> key;
    const auto addSet = [&key](const QSet<qint64>& set) {
        QList<qint64> sorted(set.cbegin(), set.cend());
        std::sort(sorted.begin(), sorted.end());
        // The size in front keeps neighbouring sets apart: option 5 ticked gives 1, 5, 0 for the
        // first two sets, option 5 excluded gives 0, 1, 5.
        key.append(sorted.size());
        key.append(sorted);
    };
    for (const auto& [id, state] : active) {
        key.append({id, state->HasMin, state->MinValue, state->HasMax, state->MaxValue, state->IsOn,
            IsValueList(*this, id, *state)});
        addSet(state->Opts);
        addSet(state->NotOpts);
        addSet(state->Vals);
    }

    CatalogPasses& passes = games.passes;
    // With no active state the key is empty, so the size test is what tells passes already filled
    // for these games from ones never filled.
    if (passes.key == key && passes.failures.size() == size_t(games.Size()))
        return passes;
    passes.key = key;
    passes.failures.assign(games.Size(), 0);
    passes.failed.assign(games.Size(), 0);
    const std::vector<CatalogMatch::StateBySlot> states = SlotStates(games);
    for (qsizetype i = 0; i < games.Size(); ++i) {
        for (const CatalogMatch::StateBySlot& state : states) {
            if (CatalogMatch::Passes(CatalogMatch::ColumnValues(state.Column(), i), state))
                continue;
            passes.failed[i] = state.AttributeId();
            // A count of 2 means two or more. Where it stays 1, failed names the only state that
            // keeps the game out.
            if (++passes.failures[i] == 2)
                break;
        }
    }
    return passes;
}

bool Catalog::MatchesWords(const CatGame& game) const
{
    for (const QString& word : QueryWords) {
        if (!game.SearchText.contains(word, Qt::CaseInsensitive))
            return false;
    }
    return true;
}

bool Catalog::HasAllTicked(qint64 attributeId, const CatFilterState& state, const CatValues& values) const
{
    const CatalogMatch::StateById byId(state, IsMulti(*this, attributeId), false);
    return CatalogMatch::HasAllTicked(CatalogMatch::GameValues(&values), byId);
}

bool Catalog::MatchAttr(const CatGame& game, qint64 attributeId, const CatFilterState& state)
{
    const CatalogMatch::StateById byId(
        state, IsMulti(*this, attributeId), IsValueList(*this, attributeId, state));
    return CatalogMatch::Passes(CatalogMatch::GameValues(game.ValuesFor(attributeId)), byId);
}

// Tells whether the game would pass if the skipped attribute's filter were off; the query words
// must match all the same.
bool Catalog::Matches(const CatGame& game, qint64 skipAttributeId)
{
    if (!MatchesWords(game))
        return false;
    for (auto it = States->cbegin(); it != States->cend(); ++it) {
        if (it.key() == skipAttributeId || !it.value() || !it.value()->IsActive())
            continue;
        if (!MatchAttr(game, it.key(), *it.value()))
            return false;
    }
    return true;
}

QList<CatGamePtr> Catalog::Filtered()
{
    const std::vector<qint32> positions = FilteredPositions();
    QList<CatGamePtr> passing;
    passing.reserve(qsizetype(positions.size()));
    for (const qint32 i : positions)
        passing.append(Games.at(i));
    return passing;
}

std::vector<qint32> Catalog::FilteredPositions()
{
    CatalogIndex& games = Index();
    // Null means that no words were asked for, which lets every game through this half of the
    // test.
    const std::vector<quint8>* words = QueryWords.isEmpty() ? nullptr : &games.WordPass(QueryWords);
    const CatalogPasses& passes = StatePasses(games);
    std::vector<qint32> passing;
    for (qsizetype i = 0; i < games.Size(); ++i) {
        if ((!words || (*words)[i]) && passes.failures[i] == 0)
            passing.push_back(qint32(i));
    }
    return passing;
}
