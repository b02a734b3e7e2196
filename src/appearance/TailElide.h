#pragma once

// A name cut to a width keeps its last part in parentheses (a version, a number of versions) whole and
// cuts the words in front of it, so that two cut names of one game still read apart: "Alien Breed
// Special Edition (AGA)" becomes "Alien Breed Sp… (AGA)", not "Alien Breed Special…". A name without such
// a part, or one whose part leaves no room for a letter in front of it, is cut at its end.

#include <QFontMetrics>
#include <QString>

namespace TailElide {

// The text as it fits `width` pixels in the metrics' font; the text itself when it fits.
QString Elided(const QFontMetrics& metrics, const QString& text, int width);

} // namespace TailElide
