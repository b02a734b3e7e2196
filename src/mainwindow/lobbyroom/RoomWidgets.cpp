/*
 * Turns raw mouse events into callbacks for the owner, who decides what they mean. RoomCanvas
 * starts a drag when its press callback agrees; DragList starts one when a held row has been moved
 * far enough. Both keep their drag state from press to release, and a callback that is not set is
 * skipped.
 */
#include "mainwindow/lobbyroom/RoomWidgets.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

RoomCanvas::RoomCanvas(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events just while a button is held, and MouseMove would
    // never be called.
    setMouseTracking(true);
}

void RoomCanvas::paintEvent(QPaintEvent*)
{
    if (!Paint)
        return;
    QPainter g(this);
    Paint(this, g);
}

void RoomCanvas::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (dragging) {
        if (MouseDrag)
            MouseDrag(this, at.x(), at.y());
    } else if (event->buttons() == Qt::NoButton && MouseMove) {
        MouseMove(this, at.x(), at.y());
    }
}

void RoomCanvas::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    // A left press becomes a drag if MouseDown is set and returns true; otherwise no MouseDrag or
    // MouseUp follows.
    dragging = event->button() == Qt::LeftButton && MouseDown && MouseDown(this, at.x(), at.y());
}

void RoomCanvas::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging)
        return;
    dragging = false;
    const QPoint at = event->position().toPoint();
    if (MouseUp)
        MouseUp(this, at.x(), at.y());
}

DragList::DragList(QWidget* parent)
    : ListBox(parent)
{
}

// Switching off forgets a held row too, so a drag under way ends without a drop.
void DragList::SetDragOn(bool on)
{
    dragOn = on;
    if (!on) {
        pressRow = -1;
        dragging = false;
    }
}

// The base class goes first, so the pressed row is selected before it can be dragged.
void DragList::mousePressEvent(QMouseEvent* event)
{
    ListBox::mousePressEvent(event);
    const QModelIndex index = indexAt(event->position().toPoint());
    pressRow = dragOn && event->button() == Qt::LeftButton && index.isValid() ? index.row() : -1;
    pressAt = event->position().toPoint();
    dragging = false;
}

// Once the start distance is passed the drag stays on until release, even if the pointer returns
// to where it began.
void DragList::mouseMoveEvent(QMouseEvent* event)
{
    if (pressRow < 0) {
        ListBox::mouseMoveEvent(event);
        return;
    }
    // While a row is held the selection stays on it: the move is the drag's, not a new selection.
    if ((event->position().toPoint() - pressAt).manhattanLength() >= QApplication::startDragDistance())
        dragging = true;
}

void DragList::mouseReleaseEvent(QMouseEvent* event)
{
    // Read before the reset below, which has to happen on both paths.
    const bool dropped = dragging && pressRow >= 0;
    pressRow = -1;
    dragging = false;
    if (!dropped) {
        ListBox::mouseReleaseEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const QModelIndex under = indexAt(at);
    int newPosition = 0;
    if (under.isValid()) {
        const QRect rect = visualRect(under);
        // The lower half of a row means the place after it: a drop on row 3 gives 3 in the upper
        // half and 4 in the lower.
        newPosition = under.row() + (at.y() > rect.center().y() ? 1 : 0);
    } else {
        // Off the rows, a drop above the list means the start and any other the end.
        newPosition = at.y() < 0 ? 0 : RowCount();
    }
    if (DragRow)
        DragRow(this, newPosition, under.isValid() ? under.row() : -1);
}
