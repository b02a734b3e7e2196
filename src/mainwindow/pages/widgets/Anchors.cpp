/*
 * Moves or stretches a page's controls by the difference between the page's new size and the size
 * last followed. Resize events reach Follow through the event filter, and CatchUp takes the same
 * step on demand. Since Follow stores each new size, a resize event that comes after CatchUp moves
 * nothing twice.
 */
#include "mainwindow/pages/widgets/Anchors.h"

#include <QEvent>
#include <QWidget>

Anchors::Anchors(QWidget* page, QSize designSize)
    : QObject(page)
    , page(page)
    , size(designSize)
{
    page->installEventFilter(this);
}

void Anchors::Set(QWidget* control, Locks wanted)
{
    // Connected once per control: its entry goes when it is destroyed, so Follow is not left with
    // a dangling pointer.
    if (!locks.contains(control))
        connect(control, &QObject::destroyed, this, [this, control] { locks.remove(control); });
    locks[control] = wanted;
}

void Anchors::SetTop(QWidget* control, bool on)
{
    Locks changed = Of(control);
    changed.top = on;
    Set(control, changed);
}

void Anchors::SetBottom(QWidget* control, bool on)
{
    Locks changed = Of(control);
    changed.bottom = on;
    Set(control, changed);
}

void Anchors::CatchUp()
{
    if (page)
        Follow(page->size());
}

bool Anchors::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == page && event->type() == QEvent::Resize) {
        Follow(page->size());
        if (Resized)
            Resized();
    }
    return QObject::eventFilter(watched, event);
}

void Anchors::Follow(QSize now)
{
    // From 800 to 900 wide, dw is 100: locked right only, a control moves by 100; locked left and
    // right, it widens by 100.
    const int dw = now.width() - size.width();
    const int dh = now.height() - size.height();
    size = now;
    if (dw == 0 && dh == 0)
        return;
    for (auto it = locks.cbegin(); it != locks.cend(); ++it) {
        QWidget* control = it.key();
        const Locks& lock = it.value();
        QRect rect = control->geometry();
        if (lock.left && lock.right)
            rect.setWidth(std::max(0, rect.width() + dw));
        else if (lock.right)
            rect.moveLeft(rect.left() + dw);
        if (lock.top && lock.bottom)
            rect.setHeight(std::max(0, rect.height() + dh));
        else if (lock.bottom)
            rect.moveTop(rect.top() + dh);
        if (rect != control->geometry())
            control->setGeometry(rect);
    }
}
