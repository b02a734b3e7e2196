#pragma once

// The list a pop-up menu opens, made as wide as its widest item, so that items read whole there: for a
// menu whose field always returns to one caption after an item is chosen (an item that acts, not a
// choice that stays), and for one whose field is narrower than its longest items.

class QComboBox;

namespace MenuList {

// Call again after the items change; a change of the list's font fits it again by itself.
void FitToItems(QComboBox* menu);

} // namespace MenuList
