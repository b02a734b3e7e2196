#pragma once

// Text measured on a small off-screen picture, so that the answer depends on the font alone and not
// on the screen a window stands on.

#include <QFont>
#include <QString>

namespace TextMeasure {

// The width of the text in the font, in fractional pixels.
double Width(const QFont& font, const QString& text);

// The height of one line of text in the font, in fractional pixels.
double LineHeight(const QFont& font);

} // namespace TextMeasure
