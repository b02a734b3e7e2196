/*
 * Measures contrast from relative luminance and swaps an ink that reads poorly for black or white.
 */
#include "appearance/Contrast.h"

#include <algorithm>
#include <cmath>

namespace Theme {

namespace {

double Linear(double channel)
{
    // Undoes the sRGB curve, since luminance adds up linear light.
    return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double Luminance(const QColor& colour)
{
    return 0.2126 * Linear(colour.redF()) + 0.7152 * Linear(colour.greenF())
        + 0.0722 * Linear(colour.blueF());
}

} // namespace

double Contrast(const QColor& a, const QColor& b)
{
    const double first = Luminance(a);
    const double second = Luminance(b);
    // The lighter colour goes on top, so argument order does not matter; white on black gives 1.05
    // / 0.05 = 21.
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor ReadableOn(const QColor& ink, const QColor& ground)
{
    if (Contrast(ink, ground) >= 4.5)
        return ink;
    const QColor black(Qt::black);
    const QColor white(Qt::white);
    return Contrast(black, ground) > Contrast(white, ground) ? black : white;
}

} // namespace Theme
