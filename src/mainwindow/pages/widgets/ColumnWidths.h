#pragma once

// A list's column widths from its widths text, "120,*,40%": pixels, a percentage of the list's width,
// or "*" for an equal share of what the others leave.

#include <QList>
#include <QString>

namespace ColumnWidths {

// The widest a column is made, whatever the text says.
inline constexpr int kMost = 1 << 16;

// The widths of the first `columns` columns (fewer when the text names fewer), each 0 to kMost; a
// column of width 0 is hidden.
QList<int> Read(const QString& text, int columns, int whole);

} // namespace ColumnWidths
