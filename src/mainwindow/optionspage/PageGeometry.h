#pragma once

// Where the option groups and their controls stand for a window size: how many columns fit, which
// group goes into which column and at what height, the scroll range, each control's rectangle and
// whether it lies inside the page, the target of a dragged group and the drop itself. Pure functions
// over the groups of OptionGroups.h; the page applies the results to its widgets.

#include "mainwindow/optionspage/OptionGroups.h"

#include <QList>
#include <QRect>

namespace PageGeometry {

inline constexpr int kTop = 56; // window y of the page content's top at scroll value 0
inline constexpr int kGroupGap = 12; // below each group in a column
inline constexpr int kDesignColumn = 360;

struct Columns {
    int count;
    int gap;
};
// The columns of `columnWidth` pixels that fit in a window `width` wide, with the gap between them.
Columns ColumnsFor(int width, int columnWidth);

// The result of stacking the groups into the displayed columns.
struct Stack {
    int columnWidth = kDesignColumn;
    QList<int> columnX; // window x of each displayed column
    QList<int> filled; // each column's filled height, every group's scaled height plus the gap
    int viewHeight = 100;
    int tallest = 0;
    int scrollMax = 0;
    int pageStep = 25;
};
// Puts every group into a displayed column (writing each group's `y` and `shownColumn`) for a window
// of the size, with the vertical and horizontal scale factors.
Stack StackGroups(QList<OptionGroups::Group>& groups, int width, int height, double scale, double scaleX);

// A control's rectangle in the window: its offset scaled from its group's place, moved up by the
// scroll value. A width or height below 1 is left as `current` has it.
QRect ControlRect(const OptionGroups::Offset& offset, const OptionGroups::Group& group, const Stack& stack,
    double scale, double scaleX, int scroll, const QRect& current);
// A check box caption's rectangle, centred on its box's row for a text line `lineHeight` high.
QRect CaptionRect(QRect rect, double scale, int lineHeight);
// Whether a control lies inside the page of a window `height` high.
bool InView(const QRect& rect, int height);
// Which of one group's controls show in a window `height` high: those inside the page, but for a
// control on a row with one that is not (a caption beside its menu), so that neither shows alone.
QList<bool> InViewByRows(const QList<QRect>& rects, int height);

// The scroll value after the wheel turned `steps` (positive toward the user).
int WheelScroll(int value, int maximum, int steps);

// Where a dragged group would land: in front of the group `before`, or at the end of `column`.
struct DropTarget {
    int column = 0;
    int before = -1;
};
// The target for a window point; the dragged group (-1 for none) is left out.
DropTarget TargetAt(const QList<OptionGroups::Group>& groups, const Stack& stack, double scale, int x, int y,
    int scroll, int dragging);
// The drop mark's rectangle for a target.
QRect MarkRect(const QList<OptionGroups::Group>& groups, const Stack& stack, const DropTarget& target,
    double scaleX, int scroll);
// Moves the dragged group to the target and renumbers the columns; false when nothing changes (the
// group was dropped onto itself).
bool Drop(QList<OptionGroups::Group>& groups, int dragged, const DropTarget& target, int shownColumns);

} // namespace PageGeometry
