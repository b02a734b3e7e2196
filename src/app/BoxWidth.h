#pragma once

// Message boxes as wide as their title needs: the toolkit makes a box only as wide as its main text,
// so that a window manager cuts the title in the frame (beside its icon and buttons) and a short
// question's explanation wraps into a narrow column of many lines.

class QMessageBox;

namespace BoxWidth {

// From now on, each time the box is shown it is at least as wide as its title with the frame's icon
// and buttons beside it, and as its explanation's longest line up to the width the toolkit allows its
// main text; never wider than its screen. Once per box, before it is shown.
void Keep(QMessageBox& box);

} // namespace BoxWidth
