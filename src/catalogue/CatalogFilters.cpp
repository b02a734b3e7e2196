/*
 * Sets what the catalogue is filtered by: one state per attribute in States, and the search words
 * in QueryWords. Applying a preset replaces all states but leaves the words; setting a query does
 * the reverse.
 */
#include "catalogue/Catalog.h"

#include "catalogue/CatalogText.h"

using CatalogText::Is;

CatFilterState& Catalog::State(qint64 attributeId)
{
    CatFilterStatePtr& state = (*States)[attributeId];
    if (!state)
        state = CatFilterStatePtr::create();
    return *state;
}

void Catalog::ApplyPreset(const CatPreset* preset)
{
    // A new map instead of a cleared one, so a holder of the old pointer keeps the old states.
    States = CatFilterStatesPtr::create();
    if (!preset)
        return;
    for (const CatRule& rule : preset->Rules) {
        CatFilterState& state = State(rule.AttrID);
        if (Is(rule.Op, "is")) {
            if (rule.OptID > 0)
                state.Opts.insert(rule.OptID);
            if (rule.HasInt) {
                // An exact integer is a range of one value: 2 sets both bounds to 2.
                state.HasMin = state.HasMax = true;
                state.MinValue = state.MaxValue = rule.IntValue;
            }
        } else if (Is(rule.Op, "is_not")) {
            if (rule.OptID > 0)
                state.NotOpts.insert(rule.OptID);
        } else if (Is(rule.Op, "has")) {
            state.IsOn = true;
        } else if (Is(rule.Op, "min")) {
            state.HasMin = true;
            state.MinValue = rule.IntValue;
        } else if (Is(rule.Op, "max")) {
            state.HasMax = true;
            state.MaxValue = rule.IntValue;
        }
    }
}

void Catalog::SetQuery(const QString& text)
{
    QueryWords.clear();
    // "  Blue  Max " gives the words "blue" and "max".
    const QString words = text.trimmed().toLower();
    for (const QStringView word : QStringView(words).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        QueryWords.append(word.toString());
}
