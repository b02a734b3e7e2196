#pragma once

// A text drawn in a room it cannot grow gives up half points, down to a least size, until it fits.

#include <QFont>

#include <functional>

namespace FontFit {

// The font at the largest size, from `largest` down to `least` in half points, at which `fits` holds;
// at `least` when none does.
QFont Largest(QFont font, double largest, double least, const std::function<bool(const QFont&)>& fits);

} // namespace FontFit
