#pragma once

// The room the pad picture leaves for its texts: how far a row of text may reach to either side of a
// middle line before it comes near a field, a label, a pointer line or the pad. Pure geometry in
// canvas pixels.

#include <QLine>
#include <QList>
#include <QRect>

class PadTextRoom {
public:
    // What a text must keep clear of, and the canvas's width, whose middle the texts stand about.
    PadTextRoom(const QList<QRect>& areas, const QList<QLine>& lines, int width);

    // Half the width of the row from top to bottom (exclusive) that is free about the middle, a few
    // pixels away from everything; 0 where something crosses the middle.
    int HalfWidth(int top, int bottom) const;

    int Middle() const { return width / 2; }

private:
    QList<QRect> areas;
    QList<QLine> lines;
    int width;
};
