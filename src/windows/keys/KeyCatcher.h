#pragma once

// The keys held down while the capture field of the layout window has the focus, learned from the
// field's own key presses and releases: each key by its native scan code, told as a Linux input code,
// or by the toolkit's key code where the system gives no scan code. A key pressed and released
// between two polls still counts as down at the next one. It swallows every key the field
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

    bool Down(int code) const override { return down.contains(code) || pressed.contains(code); }
    void Polled() override { pressed.clear(); }

    // The Linux input code of the event's key; -1 when it cannot be told.
    static int CodeOf(const QKeyEvent& event);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QSet<int> down;
    QSet<int> pressed; // since the last poll, kept after their release
};
