/*
 * Steps a font down until it fits: from 9 with a least of 8.2 it stops at 8.5, untested.
 */
#include "appearance/FontFit.h"

namespace FontFit {

QFont Largest(QFont font, double largest, double least, const std::function<bool(const QFont&)>& fits)
{
    double points = largest;
    font.setPointSizeF(points);
    while (points - 0.5 >= least && !fits(font)) {
        points -= 0.5;
        font.setPointSizeF(points);
    }
    return font;
}

} // namespace FontFit
