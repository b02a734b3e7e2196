#pragma once

// How well one colour reads on another, for texts and lines drawn on a theme's role colour that a
// theme (or the user's own colours) may make too close to the ink.

#include <QColor>

namespace Theme {

// The contrast ratio of two colours by their relative luminance: 1 (the same) to 21 (black and white).
double Contrast(const QColor& a, const QColor& b);
// The ink when it reads on the ground (a contrast of at least 4.5), else black or white, whichever
// reads better there.
QColor ReadableOn(const QColor& ink, const QColor& ground);

} // namespace Theme
