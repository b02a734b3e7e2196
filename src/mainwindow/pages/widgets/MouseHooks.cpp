/*
 * Lets plain functions answer a widget's mouse presses and movements without a subclass of the
 * widget. OnDown and OnMove find the widget that really receives the events and install a Hook on
 * it as an event filter. The Hook is also that widget's child, so it goes when the widget goes,
 * and the positions it passes on are whole pixels within that widget.
 */
#include "mainwindow/pages/widgets/MouseHooks.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QMouseEvent>
#include <QObject>
#include <QWidget>

namespace MouseHooks {

namespace {

class Hook : public QObject {
public:
    Hook(QObject* owner, std::function<bool(int, int)> down, std::function<void(int, int)> move)
        : QObject(owner)
        , down(std::move(down))
        , move(std::move(move))
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::MouseButtonPress && down) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // A true answer ends the event here, before the widget sees it; false lets the widget
            // handle the press as usual.
            return down(at.x(), at.y());
        }
        if (event->type() == QEvent::MouseMove && move) {
            const QPoint at = static_cast<QMouseEvent*>(event)->position().toPoint();
            // Movement is only observed: the event still goes on to the widget.
            move(at.x(), at.y());
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool(int, int)> down;
    std::function<void(int, int)> move;
};

// A text area's mouse events arrive at the part that shows its text.
QWidget* Target(QWidget* control)
{
    if (auto* area = qobject_cast<QAbstractScrollArea*>(control))
        return area->viewport();
    return control;
}

} // namespace

void OnDown(QWidget* control, std::function<bool(int x, int y)> down)
{
    QWidget* target = Target(control);
    target->installEventFilter(new Hook(target, std::move(down), {}));
}

void OnMove(QWidget* control, std::function<void(int x, int y)> move)
{
    QWidget* target = Target(control);
    // Without tracking, Qt reports movement only while a button is held.
    target->setMouseTracking(true);
    target->installEventFilter(new Hook(target, {}, std::move(move)));
}

} // namespace MouseHooks
