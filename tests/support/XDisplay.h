#pragma once

// An X server of the test's own (Xvfb) for programs that need a display, such as the distribution's
// FS-UAE, and for cases that check how windows lie on a real screen under a window manager; ended
// with the object, together with its window manager.

#include <QByteArray>
#include <QProcess>
#include <QTemporaryDir>

class XDisplay {
public:
    // Starts Xvfb with one screen of that size and depth ("<width>x<height>x<depth>"); Started() tells
    // whether it came up within 20 s.
    explicit XDisplay(const QByteArray& screen = "800x600x24");
    ~XDisplay();

    bool Started() const { return !display.isEmpty(); }
    // ":<number>", the value of DISPLAY for its clients.
    QByteArray Name() const { return display; }

    // Starts a window manager (openbox) on the display, with settings of its own in a temporary folder.
    // Returns once it has taken the screen; false when it could not be started.
    bool StartWindowManager();

private:
    // A value of the variable that the server and the manager carry, and every program they start.
    QByteArray mark;
    QProcess server;
    QProcess manager;
    QTemporaryDir managerHome;
    QByteArray display;
};
