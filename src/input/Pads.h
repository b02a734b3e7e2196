#pragma once

// The pads on this computer through SDL's joystick layer: their names, GUIDs and order, a short buzz
// of the pad a controller menu row names, timed vibration of a pad, and which pad was used last.
// A pad is named as FS-UAE names it: "X" is the first device called X in SDL's device order, "X #k"
// the k-th one (letter case ignored).
// User-interface thread only: SDL is pumped there, and timed vibration ends by a delayed pump.

#include "input/GamePad.h"

#include <QList>
#include <QString>

namespace Pads {

struct Pad {
    QString name;
    QString guid; // SDL's GUID text, 32 hexadecimal digits
};

// Starts SDL's joystick layer once (events in the background allowed); false when SDL cannot start.
// Every operation below starts it when it first needs it.
bool Start();
// Stops it again; pads still vibrating are quieted.
void Shutdown();

// The pads connected now, in SDL's device order.
QList<Pad> List();

// The device index of the pad the name stands for ("X" or "X #k"); -1 when none is connected.
int Find(const QString& name);

// Both motors of the pad, in percent (0 to 100), for `ms` milliseconds (0: until changed). False when
// there is no such pad or it cannot vibrate.
bool SetMotors(int index, int leftPercent, int rightPercent, int ms);

// The quarter-second buzz that tells the user which pad a name belongs to. False when no pad of that
// name is connected or it cannot vibrate.
bool Buzz(const QString& name);
constexpr int kBuzzSpeed = 40000;
constexpr int kBuzzMs = 250;

// Reads every pad once: a pad whose buttons changed since the last reading (not its first), with a
// trigger or stick pushed far, becomes the pad in use. ForgetActivity starts over.
void WatchActivity();
void ForgetActivity();
// The device index of the pad last seen in use; -1 when none.
int LastActive();

// The state of every pad connected now, for the window's navigation; SDL's device detection runs first,
// so pads plugged in or out since the last reading are counted.
GamePad::Reading ReadAll();

} // namespace Pads
