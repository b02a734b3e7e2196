#pragma once

// How the filter panel's cells look: group headings on the band, headings bold, a choice without a
// matching game dimmed, the row with the gamepad focus marked by an accent bar; and the hover help,
// the description of the attribute under the mouse.

#include "catalogue/FilterRow.h"

#include <QColor>
#include <QString>

#include <optional>

class Catalog;

namespace FilterPanel {

// The background of a cell: its fill colour and whether the accent bar of the pad focus is drawn at
// its left edge. `row` is null for a row without a tag and for the area below the last row, which
// never has the pad focus.
struct CellFill {
    QColor Colour;
    bool PadBar = false;
};
CellFill BackgroundOf(const FilterRow* row, bool padFocus);

// The text colour and weight of a cell; none for a row without a tag (the list's own look).
struct CellInk {
    QColor Colour;
    bool Bold = false;
};
std::optional<CellInk> TextOf(const FilterRow* row, int column, const QString& countText);

// The description of the row's attribute, blanks trimmed; empty for group headings, rows without a tag
// and before a catalogue is loaded.
QString HoverText(const Catalog* catalog, const FilterRow* row);

} // namespace FilterPanel
