#pragma once

// A pop-up menu whose field is too narrow for its chosen row (device names are long, large text
// sizes leave the field a few letters) shows the row ending in "…" and gives the whole row as its
// tooltip, before the tooltip the menu has of its own; with the row whole, it shows its own tooltip alone.

#include <QString>

class QComboBox;

namespace CaptionTip {

// Whether the field shows the chosen row cut.
bool Cut(const QComboBox* menu);
// The tooltip the menu shows now.
QString Tip(const QComboBox* menu);
// Lets the menu show that tooltip; calling it again changes nothing.
void Keep(QComboBox* menu);

} // namespace CaptionTip
