/*
 * Turns a window size, two scale factors and a scroll value into positions for the option groups
 * and their controls. StackGroups comes first: it writes each group's y and shownColumn and
 * returns the Stack that ControlRect, TargetAt and MarkRect read. A drag runs from TargetAt to
 * Drop, which changes only saved columns and ranks, so the groups must be stacked again before new
 * positions hold.
 */
#include "mainwindow/optionspage/PageGeometry.h"

#include <algorithm>
#include <cmath>

namespace PageGeometry {

using OptionGroups::Group;

namespace {

int Round(double value)
{
    return static_cast<int>(std::lround(value));
}

void PutInColumn(Group& group, int column, Stack& stack, double scale)
{
    group.shownColumn = column;
    // The filled height is read before it grows: scaled heights of 100 and 50 give y 0 and 112,
    // and leave 174 filled.
    group.y = stack.filled[column];
    stack.filled[column] += OptionGroups::ScaledHeight(group, scale) + kGroupGap;
}

} // namespace

// Tested from widest to narrowest. Each threshold leaves 24 pixels right of the last column: with
// k = 360, three columns need 1194, start at 30, 420 and 810, and end at 1170.
Columns ColumnsFor(int width, int k)
{
    if (width >= 5 * k + 174)
        return {5, 30};
    if (width >= 4 * k + 144)
        return {4, 30};
    if (width >= 3 * k + 114)
        return {3, 30};
    if (width >= 2 * k + 84)
        return {2, 30};
    if (width >= 2 * k + 52)
        return {2, 14};
    return {1, 14};
}

Stack StackGroups(QList<Group>& groups, int width, int height, double scale, double scaleX)
{
    Stack stack;
    stack.columnWidth = Round(kDesignColumn * scaleX);
    const Columns columns = ColumnsFor(width, stack.columnWidth);
    for (int c = 0; c < columns.count; ++c) {
        stack.columnX.append(columns.gap + c * (stack.columnWidth + columns.gap));
        stack.filled.append(0);
    }
    QList<int> leftOver;
    for (int k = 0; k < OptionGroups::kSavedColumns; ++k) {
        for (int i : OptionGroups::Column(groups, k)) {
            // Up to three displayed columns keep their saved groups. With four or five, every
            // group is spread by height instead, as are groups whose saved column is not
            // displayed.
            if (columns.count <= 3 && k < columns.count)
                PutInColumn(groups[i], k, stack, scale);
            else
                leftOver.append(i);
        }
    }
    for (int i : leftOver) {
        // Among equally short columns the leftmost wins.
        const auto shortest = std::min_element(stack.filled.cbegin(), stack.filled.cend());
        PutInColumn(groups[i], static_cast<int>(shortest - stack.filled.cbegin()), stack, scale);
    }
    stack.tallest = *std::max_element(stack.filled.cbegin(), stack.filled.cend());
    stack.viewHeight = std::max(100, height - 88);
    // For a height of 700 the view is 612, so a tallest column of 900 scrolls by up to 288.
    stack.scrollMax = std::max(0, stack.tallest - stack.viewHeight);
    stack.pageStep = std::max(25, stack.viewHeight - 50);
    return stack;
}

QRect ControlRect(const OptionGroups::Offset& offset, const Group& group, const Stack& stack, double scale,
    double scaleX, int scroll, const QRect& current)
{
    const int top = group.y + kTop + Round(offset.y * scale) - scroll;
    const int left = stack.columnX.value(group.shownColumn) + Round(offset.x * scaleX);
    const int w = offset.w >= 1 ? Round(offset.w * scaleX) : current.width();
    const int h = offset.h >= 1 ? Round(offset.h * scale) : current.height();
    return {left, top, w, h};
}

QRect CaptionRect(QRect rect, double scale, int lineHeight)
{
    // The label centres its text in its own height, so the label itself is centred on the box's row.
    const int rowTop = rect.top() - Round(2 * scale);
    if (rect.height() < lineHeight + 2)
        rect.setHeight(lineHeight + 2);
    // At scale 1, a box top of 100 and a height of 20 give a row top of 98 and a caption top of
    // 99.
    rect.moveTop(rowTop + (Round(22 * scale) - rect.height()) / 2);
    return rect;
}

bool InView(const QRect& rect, int height)
{
    return rect.top() > 52 && rect.top() + rect.height() <= height - 29;
}

QList<bool> InViewByRows(const QList<QRect>& rects, int height)
{
    QList<bool> shown;
    shown.reserve(rects.size());
    for (const QRect& rect : rects) {
        bool visible = InView(rect, height);
        for (const QRect& other : rects) {
            // QRect's bottom is top + height - 1, so rectangles that merely touch are not on one
            // row.
            const bool sameRow = other.top() <= rect.bottom() && other.bottom() >= rect.top();
            visible = visible && (!sameRow || InView(other, height));
        }
        shown.append(visible);
    }
    return shown;
}

int WheelScroll(int value, int maximum, int steps)
{
    // The inner max keeps the upper bound from falling below 0, which std::clamp does not allow.
    return std::clamp(value + 25 * steps, 0, std::max(0, maximum));
}

DropTarget TargetAt(
    const QList<Group>& groups, const Stack& stack, double scale, int x, int y, int scroll, int dragging)
{
    DropTarget target;
    for (int c = 0; c < stack.columnX.size(); ++c) {
        if (stack.columnX[c] - 15 <= x)
            target.column = c;
    }
    // Undoes the offset and scroll that ControlRect applies.
    const int contentY = y - kTop + scroll;
    int best = -1;
    for (int j = 0; j < groups.size(); ++j) {
        const Group& g = groups[j];
        if (j == dragging || g.shownColumn != target.column)
            continue;
        // Picks the topmost group whose middle lies below the point; with none, before stays -1,
        // the column's end.
        if (contentY < g.y + OptionGroups::ScaledHeight(g, scale) / 2 && (best < 0 || g.y < groups[best].y))
            best = j;
    }
    target.before = best;
    return target;
}

QRect MarkRect(
    const QList<Group>& groups, const Stack& stack, const DropTarget& target, double scaleX, int scroll)
{
    const int y = target.before >= 0 ? groups[target.before].y : stack.filled.value(target.column);
    // With y 112 and no scroll the mark starts at 161, inside the 12-pixel gap from 156 to 168.
    const int top = std::max(52, y + kTop - scroll - 7);
    return {stack.columnX.value(target.column), top, Round(kDesignColumn * std::max(1.0, scaleX)), 4};
}

bool Drop(QList<Group>& groups, int dragged, const DropTarget& target, int shownColumns)
{
    if (dragged < 0 || dragged >= groups.size() || target.before == dragged)
        return false;
    Group& moved = groups[dragged];
    if (target.before >= 0) {
        moved.column = groups[target.before].column;
        // Dropping before rank 30 gives 25, which lands behind a neighbour of rank 20.
        moved.rank = groups[target.before].rank - 5;
    } else {
        int rank = 0;
        int last = -1;
        for (int j = 0; j < groups.size(); ++j) {
            if (j == dragged || groups[j].shownColumn != target.column)
                continue;
            rank = std::max(rank, groups[j].rank);
            last = j;
        }
        moved.rank = rank + 10;
        // An empty displayed column has no group to copy a saved column from, so its own index is
        // used, capped at the last saved one.
        if (last < 0 || shownColumns == 3)
            moved.column = std::min(target.column, OptionGroups::kSavedColumns - 1);
        else
            moved.column = groups[last].column;
    }
    OptionGroups::Renumber(groups);
    return true;
}

} // namespace PageGeometry
