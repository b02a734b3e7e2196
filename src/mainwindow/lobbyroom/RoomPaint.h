#pragma once

// The painting the lobby room's list and the setup's list share: the cell separators and the seat's
// coloured dot at the start of the first column.

#include <QColor>

class QPainter;
class QRect;

namespace RoomPaint {

// Draws over a cell before the list draws its text; the painter's pen is left as it was.
void SeatCell(QPainter& g, const QRect& cell, int column, int lastColumn, const QColor& seat);

} // namespace RoomPaint
