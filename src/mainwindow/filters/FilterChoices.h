#pragma once

// What a ticked row of the filter panel means for the catalogue's filter states, and the number of
// active choices that a heading shows.

#include "catalogue/FilterRow.h"

class Catalog;

namespace FilterPanel {

// Whether the row is a choice row (it has a check box).
bool IsChoice(const FilterRow& row);

// The row's check mark from the filter states; headings are never ticked.
bool Ticked(const Catalog& catalog, const FilterRow& row);

// Puts the row's new check mark into its attribute's state; false for a row that is no choice.
bool ApplyTick(Catalog& catalog, const FilterRow& row, bool ticked);

// Active choices of one attribute: ticked and excluded options, values, the yes/no mark and one for a
// range, whichever of its ends are set.
int ActiveInAttr(const Catalog& catalog, qint64 attributeId);
// The sum over every attribute of the group, also those without rows in the panel.
int ActiveInGroup(const Catalog& catalog, qint64 groupId);

} // namespace FilterPanel
