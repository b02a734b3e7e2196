/*
 * Ties each filter row to the state of its attribute in the catalogue, with the row's Kind
 * deciding which field is meant. Ticked reads that field and ApplyTick writes it, so a new kind
 * needs a branch in both as well as in IsChoice. The counting functions work on the same states,
 * without regard to rows.
 */
#include "mainwindow/filters/FilterChoices.h"

#include "catalogue/Catalog.h"

namespace FilterPanel {

namespace {

bool KindIs(const FilterRow& row, const char* kind)
{
    return row.Kind == QLatin1StringView(kind);
}

} // namespace

bool IsChoice(const FilterRow& row)
{
    return KindIs(row, "opt") || KindIs(row, "bool") || KindIs(row, "min") || KindIs(row, "val");
}

bool Ticked(const Catalog& catalog, const FilterRow& row)
{
    const CatFilterStatePtr state = catalog.States->value(row.AttrID);
    if (!state)
        return false;
    if (KindIs(row, "opt"))
        return state->Opts.contains(row.OptID);
    if (KindIs(row, "bool"))
        return state->IsOn;
    // An attribute has a single minimum, so at most one value can be ticked: ticking 3 after 2
    // stores 3 and the row for 2 reads as clear.
    if (KindIs(row, "min"))
        return state->HasMin && state->MinValue == row.Value;
    if (KindIs(row, "val"))
        return state->Vals.contains(row.Value);
    return false;
}

bool ApplyTick(Catalog& catalog, const FilterRow& row, bool ticked)
{
    if (!IsChoice(row))
        return false;
    CatFilterState& state = catalog.State(row.AttrID);
    if (KindIs(row, "opt")) {
        if (ticked)
            state.Opts.insert(row.OptID);
        else
            state.Opts.remove(row.OptID);
    } else if (KindIs(row, "bool")) {
        state.IsOn = ticked;
    } else if (KindIs(row, "min")) {
        state.HasMin = ticked;
        state.MinValue = row.Value;
    } else {
        // IsChoice has let through only four kinds, so what is left here is "val".
        if (ticked)
            state.Vals.insert(row.Value);
        else
            state.Vals.remove(row.Value);
    }
    return true;
}

int ActiveInAttr(const Catalog& catalog, qint64 attributeId)
{
    const CatFilterStatePtr state = catalog.States->value(attributeId);
    if (!state)
        return 0;
    // A minimum and a maximum together count as one filter: two Opts, one NotOpts and both limits
    // give 3 + 0 + 1 = 4.
    return int(state->Opts.size() + state->NotOpts.size() + state->Vals.size()) + (state->IsOn ? 1 : 0)
        + (state->HasMin || state->HasMax ? 1 : 0);
}

int ActiveInGroup(const Catalog& catalog, qint64 groupId)
{
    int sum = 0;
    for (const CatAttributePtr& attribute : catalog.AttrList) {
        if (attribute->GroupID == groupId)
            sum += ActiveInAttr(catalog, attribute->ID);
    }
    return sum;
}

} // namespace FilterPanel
