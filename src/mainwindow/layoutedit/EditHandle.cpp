/*
 * Passes painting and mouse input to the owner's callbacks; the dragging flag, set when Down
 * accepts a left press, lets moves and the release through until that release.
 */
#include "mainwindow/layoutedit/EditHandle.h"

#include <QMouseEvent>
#include <QPainter>

EditHandle::EditHandle(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    hide();
    move(-5000, 0);
}

void EditHandle::paintEvent(QPaintEvent*)
{
    if (!Paint)
        return;
    QPainter g(this);
    Paint(this, g);
}

void EditHandle::mousePressEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    dragging = event->button() == Qt::LeftButton && Down && Down(this, at.x(), at.y());
    // A refused press is left unaccepted, so Qt offers it to the parent widget.
    event->setAccepted(dragging);
}

void EditHandle::mouseMoveEvent(QMouseEvent* event)
{
    if (!dragging || !Drag)
        return;
    const QPoint at = event->position().toPoint();
    Drag(this, at.x(), at.y());
}

void EditHandle::mouseReleaseEvent(QMouseEvent* event)
{
    if (!dragging)
        return;
    dragging = false;
    const QPoint at = event->position().toPoint();
    if (Up)
        Up(this, at.x(), at.y());
}
