#include "mainwindow/savesync/InputGate.h"

#include "fsuae/SyncProgress.h"
#include "mainwindow/shell/InputHold.h"

#include <QCoreApplication>
#include <QEvent>
#include <QKeyEvent>

namespace {

bool IsInput(QEvent::Type type)
{
    return InputHold::StartsSomething(type) || type == QEvent::ShortcutOverride || type == QEvent::Close;
}

} // namespace

InputGate::InputGate(FSUAE::SyncStop& stop)
    : stop(stop)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InputGate::~InputGate()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InputGate::eventFilter(QObject*, QEvent* event)
{
    // Only what the user does is held back: the program's own events go on.
    if (!event->spontaneous() || !IsInput(event->type()))
        return false;
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
        stop.Stop();
    // A filtered close request is still accepted unless it is ignored.
    event->ignore();
    return true;
}
