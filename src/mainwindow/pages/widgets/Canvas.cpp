/*
 * Turns Qt's paint, mouse, wheel and tooltip events into calls of the handlers the owner has set,
 * with positions in whole pixels. An event whose handler is unset does nothing here or falls back
 * to Qt's handling. For presses and wheel turns the handler's answer decides whether the event is
 * accepted or passes on to the parent.
 */
#include "mainwindow/pages/widgets/Canvas.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWheelEvent>

namespace {

// One notch of a mouse wheel is 120 eighths of a degree: one wheel step.
constexpr int kEighthsPerStep = 120;

} // namespace

Canvas::Canvas(QWidget* parent)
    : QWidget(parent)
{
}

int Canvas::TextWidth(const QPainter& g, const QString& text)
{
    return g.fontMetrics().horizontalAdvance(text);
}

bool Canvas::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip && TipAt) {
        const auto* help = static_cast<QHelpEvent*>(event);
        QRect place;
        const QString tip = TipAt(this, help->pos().x(), help->pos().y(), place);
        if (!tip.isEmpty()) {
            QToolTip::showText(help->globalPos(), tip, this, place);
            return true;
        }
    }
    return QWidget::event(event);
}

void Canvas::paintEvent(QPaintEvent*)
{
    if (!Paint)
        return;
    QPainter g(this);
    Paint(this, g);
}

void Canvas::mousePressEvent(QMouseEvent* event)
{
    // Set before MouseDown runs, so that the handler can ask PressedButton which button it was.
    pressed = event->button();
    const QPoint at = event->position().toPoint();
    if (MouseDown && MouseDown(this, at.x(), at.y()))
        event->accept();
    else
        event->ignore();
}

void Canvas::mouseReleaseEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (MouseUp)
        MouseUp(this, at.x(), at.y());
    // Cleared only after MouseUp, which can still read the button.
    pressed = Qt::NoButton;
}

void Canvas::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QPoint at = event->position().toPoint();
    if (DoublePressed)
        DoublePressed(this, at.x(), at.y());
}

void Canvas::leaveEvent(QEvent*)
{
    if (MouseExit)
        MouseExit(this);
}

void Canvas::wheelEvent(QWheelEvent* event)
{
    const QPoint at = event->position().toPoint();
    // Qt counts a turn away from the user as positive, hence the minus: 120 gives -1. The division
    // rounds, so a turn of 40 gives 0 steps.
    const QPoint steps = -event->angleDelta() / kEighthsPerStep;
    if (MouseWheel && MouseWheel(this, at.x(), at.y(), steps.x(), steps.y()))
        event->accept();
    else
        event->ignore();
}
