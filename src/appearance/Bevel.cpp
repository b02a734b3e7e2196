/*
 * Draws a one-pixel frame inside the given rectangle; swapping the two colours makes it look
 * sunken.
 */
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include <QPainter>

namespace Theme {

void Bevel(QPainter& g, int x, int y, int width, int height, bool raised)
{
    QPen pen = g.pen();
    pen.setColor(raised ? Shine() : Shadow());
    g.setPen(pen);
    g.drawLine(x, y, x + width - 1, y);
    g.drawLine(x, y, x, y + height - 1);
    // Drawn last, so this colour takes the top right and bottom left corners.
    pen.setColor(raised ? Shadow() : Shine());
    g.setPen(pen);
    g.drawLine(x, y + height - 1, x + width - 1, y + height - 1);
    g.drawLine(x + width - 1, y, x + width - 1, y + height - 1);
}

} // namespace Theme
