/*
 * Draws the separator and seat dot of one list cell with the caller's painter, then restores its
 * pen, brush and smoothing. Just the cell's size is used, so the painter's origin must already be
 * at the cell's top left corner.
 */
#include "mainwindow/lobbyroom/RoomPaint.h"

#include <QPainter>
#include <QRect>

#include <algorithm>

namespace RoomPaint {

void SeatCell(QPainter& g, const QRect& cell, int column, int lastColumn, const QColor& seat)
{
    const int w = cell.width();
    const int h = cell.height();
    const QPen pen = g.pen();
    const QBrush brush = g.brush();
    const bool smooth = g.testRenderHint(QPainter::Antialiasing);
    if (column != lastColumn) {
        g.setPen(QColor(0xD8, 0xD8, 0xDE));
        g.drawLine(w - 1, 0, w - 1, h);
    }
    if (column == 0 && seat.isValid()) {
        // The dot keeps 3 pixels free above and below in low rows: height 14 gives 8, and from 16
        // on it stays 10.
        const int d = std::min(10, h - 6);
        g.setRenderHint(QPainter::Antialiasing, true);
        g.setPen(Qt::NoPen);
        g.setBrush(seat);
        g.drawEllipse(4, (h - d) / 2, d, d);
        g.setBrush(Qt::NoBrush);
        g.setPen(QColor(0, 0, 0, 255 - 140));
        g.drawEllipse(4, (h - d) / 2, d, d);
    }
    g.setPen(pen);
    g.setBrush(brush);
    g.setRenderHint(QPainter::Antialiasing, smooth);
}

} // namespace RoomPaint
