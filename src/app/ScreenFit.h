#pragma once

// Keeps a window of fixed size, whose controls stand at fixed places, within reach on its screen. Each
// time the window is shown, and each time its code gives it another size through Resize, the window
// moves so that its whole frame (title bar and edges) lies in the screen's available area (the screen
// less its panels); when it is larger than that area, it takes the area's size and shows its controls
// in a scroll area, so that every button can still be reached. User-interface thread only.

#include <QMargins>
#include <QSize>

class QWidget;

namespace ScreenFit {

// The room the frame of the shown window takes around its inside (title bar and edges), as the window
// system told it; none before the window system has framed the window.
QMargins FrameOf(const QWidget* window);

// Keeps the window from now on; the size it has when it is shown is the size its controls need.
void Keep(QWidget* window);

// Gives a kept window the size its controls now need, and fits it to its screen again. A window that
// is not kept simply takes that fixed size.
void Resize(QWidget* window, QSize size);

} // namespace ScreenFit
