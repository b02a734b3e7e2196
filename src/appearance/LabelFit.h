#pragma once

// A label whose text must read whole in a room of fixed width (a count beside the page tabs): it shows
// its text at the largest size up to the one it is given at which the text fits its width, and fits it
// again whenever its width changes or its owner says its text did. User-interface thread only.

class QLabel;

namespace LabelFit {

// The largest size the label's text may have, in points; the label fits at once.
void SetLargest(QLabel* label, double points);
// Fits the label's size again after its text changed; nothing for a label without a largest size.
void Refit(QLabel* label);

} // namespace LabelFit
