#pragma once

// A wait on the window's thread that keeps the windows drawing and the timers running while what the
// person types, clicks or drops goes nowhere, so that no second start begins inside the one waiting.
// The window system's request to close the main window is not lost with the rest: it is refused while
// the hold lives and announced (CloseRequested), and the window is asked to close again once the hold
// has gone, after the waiting code has returned. User-interface thread only.

#include <QEvent>
#include <QObject>
#include <QPointer>

class QWidget;

class InputHold : public QObject {
    Q_OBJECT
public:
    // Holds the input of every window; `window` is the main window (none: every close goes through).
    explicit InputHold(QWidget* window);
    ~InputHold() override;
    InputHold(const InputHold&) = delete;
    InputHold& operator=(const InputHold&) = delete;

    // Whether the window system asked to close the main window while held.
    bool CloseAsked() const { return closeAsked; }

    // Whether events of the type are what a person does that could start something: keys and their
    // shortcuts, clicks, the wheel, touches, pens and drops. Pointer moves only draw.
    static bool StartsSomething(QEvent::Type type);

signals:
    void CloseRequested();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window;
    bool closeAsked = false;
};
