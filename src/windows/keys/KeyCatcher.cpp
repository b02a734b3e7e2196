/*
 * Turns the key events of one field into two sets that a polling capture reads: a press enters
 * both, a release leaves `down`, and the next poll empties `pressed`.
 */
#include "windows/keys/KeyCatcher.h"

#include "keys/LayoutKeys.h"
#include "platform/platform.h"

#include <QKeyEvent>
#include <QWidget>

KeyCatcher::KeyCatcher(QWidget* field)
    : QObject(field)
{
    field->installEventFilter(this);
}

int KeyCatcher::CodeOf(const QKeyEvent& event)
{
    const int code = Platform::InputKeyCode(event.nativeScanCode());
    // A negative code means the scan code told nothing; the toolkit's key then decides, with the
    // keypad flag separating keys that share a key code.
    if (code >= 0)
        return code;
    return Keys::InputCodeOfQtKey(event.key(), event.modifiers().testFlag(Qt::KeypadModifier));
}

bool KeyCatcher::eventFilter(QObject*, QEvent* event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        event->accept(); // no shortcut of the window fires while the field has the keys
        return true;
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
        const auto* key = static_cast<QKeyEvent*>(event);
        // A held key repeats its presses and releases; taking those would make it look let go.
        if (!key->isAutoRepeat()) {
            const int code = CodeOf(*key);
            if (event->type() == QEvent::KeyPress) {
                down.insert(code);
                pressed.insert(code);
            } else {
                down.remove(code);
            }
        }
        return true;
    }
    case QEvent::FocusOut:
        down.clear(); // its releases go elsewhere
        return false;
    default:
        return false;
    }
}
