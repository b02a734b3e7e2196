#pragma once

// The pads as the window's navigation reads them: every connected pad joined into one button mask in
// XInput's bits (the triggers as two bits above them) and one left stick, right and up positive.
// Pads are read through a source: SDL's in the program, a fake in tests. A game controller gives its
// buttons and axes by name; a device SDL knows only as a joystick gives hat 0 as the D-pad, axes 0 and 1
// as the stick and buttons 1, 2, 5, 6, 7, 8 and 10 as A, B, LB, RB, LT, RT and Start.
// User-interface thread only.

#include <QList>
#include <QtGlobal>

namespace GamePad {

constexpr qint64 kUp = 1;
constexpr qint64 kDown = 2;
constexpr qint64 kLeft = 4;
constexpr qint64 kRight = 8;
constexpr qint64 kDirections = kUp | kDown | kLeft | kRight;
constexpr qint64 kStart = 16;
constexpr qint64 kBack = 32;
constexpr qint64 kLeftStick = 64;
constexpr qint64 kRightStick = 128;
constexpr qint64 kLB = 256;
constexpr qint64 kRB = 512;
constexpr qint64 kA = 4096;
constexpr qint64 kB = 8192;
constexpr qint64 kX = 16384;
constexpr qint64 kY = 32768;
constexpr qint64 kLT = 65536;
constexpr qint64 kRT = 131072;

// A trigger counts as pressed past 120 of 255 of its way (SDL's triggers run 0 to 32767).
constexpr int kTriggerPressed = 120 * 32767 / 255;

// A game controller as SDL reads it: its buttons as bits by SDL's button numbers, its axes in SDL's
// ranges (the stick's y positive downwards).
struct ControllerState {
    quint32 buttons = 0;
    int leftX = 0;
    int leftY = 0;
    int triggerLeft = 0;
    int triggerRight = 0;
};

// A plain joystick: button n is bit n - 1; the hat in SDL's bits (up 1, right 2, down 4, left 8); axes 0
// and 1 in SDL's range, y positive downwards.
struct JoystickState {
    quint64 buttons = 0;
    int hat = 0;
    int axisX = 0;
    int axisY = 0;
};

struct Reading {
    QList<ControllerState> controllers;
    QList<JoystickState> joysticks;
};

// What one source reads at a poll: every device connected now.
class Source {
public:
    virtual ~Source() = default;
    virtual Reading Read() = 0;
};

// SDL's pads, through the pad layer; devices plugged in or out are seen at the next read.
Source& SdlSource();

// One poll's result.
struct State {
    qint64 buttons = 0;
    int stickX = 0;
    int stickY = 0;
};

qint64 ControllerMask(const ControllerState& pad);
qint64 JoystickMask(const JoystickState& pad);
// Every device joined: the buttons or-ed, each axis the deflection farthest from the centre (on a tie the
// first device's). False when no device answered; the state is then all zero.
bool Join(const Reading& reading, State& state);

} // namespace GamePad
