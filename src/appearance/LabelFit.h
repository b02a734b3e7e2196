#pragma once

// A label whose text must read whole in a room it cannot grow (a count beside the page tabs, a prompt
// in a fixed window): it shows its text at the largest size, up to the one it is given, at which the
// text fits, over all its lines when it wraps, and fits again whenever it is resized or its owner says
// its text changed. User-interface thread only.

class QLabel;
class QString;

namespace LabelFit {

// The largest size the label's text may have, in points; the label fits at once.
void SetLargest(QLabel* label, double points);
// Fits the label's size again after its text changed; nothing for a label without a largest size.
void Refit(QLabel* label);
// Sets the text and fits it; the size the label had at its first call is its largest.
void ShowWhole(QLabel* label, const QString& text);

} // namespace LabelFit
