/*
 * Filters the events of the whole application for as long as the object lives: input is swallowed,
 * the window system's close of the main window is refused and remembered, and the rest passes. The
 * destructor lifts the filter and then repeats a remembered close.
 */
#include "mainwindow/shell/InputHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>
#include <QWidget>

InputHold::InputHold(QWidget* mainWindow)
    : window(mainWindow)
{
    // The application object must already exist, since the filter is installed on it.
    QCoreApplication::instance()->installEventFilter(this);
}

InputHold::~InputHold()
{
    QCoreApplication::instance()->removeEventFilter(this);
    if (closeAsked && window)
        QTimer::singleShot(0, window, [shown = window] {
            if (shown)
                shown->close();
        });
}

bool InputHold::StartsSomething(QEvent::Type type)
{
    switch (type) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonRelease:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
    case QEvent::TabletRelease:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

bool InputHold::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close)
        return StartsSomething(event->type());
    // The program's own closes (File > Exit, the end of a session) go through.
    if (!window || watched != window || !event->spontaneous())
        return false;
    event->ignore();
    // Repeated requests are all refused, but only the first is announced.
    if (!closeAsked) {
        closeAsked = true;
        emit CloseRequested();
    }
    return true;
}
