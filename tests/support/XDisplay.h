#pragma once

// An X server of the test's own (Xvfb) for programs that need a display, such as the distribution's
// FS-UAE; ended with the object.

#include <QByteArray>
#include <QProcess>

class XDisplay {
public:
    // Starts Xvfb; Started() tells whether it came up within 20 s.
    XDisplay();
    ~XDisplay();

    bool Started() const { return !display.isEmpty(); }
    // ":<number>", the value of DISPLAY for its clients.
    QByteArray Name() const { return display; }

    // True when fs-uae and Xvfb are both installed.
    static bool FsuaeCanRun();

private:
    QProcess server;
    QByteArray display;
};
