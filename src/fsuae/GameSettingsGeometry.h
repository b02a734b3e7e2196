#pragma once

// Where the pad page's fields lie on its 880 x 600 canvas, and which target a point hits: a field's
// box and the label above it, or the 19 x 19 square around the target's point on the pad picture.

#include <QLine>
#include <QPoint>

namespace GameSettings {

constexpr int kCanvasWidth = 880;
constexpr int kCanvasHeight = 600;
constexpr int kFieldWidth = 200;
constexpr int kFieldHeight = 24;

// The top-left corner of the target's box.
QPoint FieldCorner(int target);

// The line from the target's box, halfway down its inner edge, to the target's point on the pad.
QLine PointerLine(int target);

// The target at the canvas point; the first in index order wins. -1 for none.
int FieldAt(int x, int y);

} // namespace GameSettings
