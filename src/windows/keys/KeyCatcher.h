#pragma once

// The keys held down while the capture field of the layout window has the focus, learned from the
// field's own key presses and releases: each key by its native scan code, told as a Linux input code,
// or by the toolkit's key code where the system gives no scan code. It swallows every key the field
// gets, so that nothing typed during a capture reaches the window's controls.

#include "keys/KeyCapture.h"

#include <QObject>
#include <QSet>

class QKeyEvent;
class QWidget;

class KeyCatcher : public QObject, public Keys::KeyStates {
    Q_OBJECT
public:
    explicit KeyCatcher(QWidget* field);

    bool Down(int code) const override { return down.contains(code); }

    // The Linux input code of the event's key; -1 when it cannot be told.
    static int CodeOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> down;
};
