/*
 * Each call to Handle turns one reading of the pad into calls on the PadActions object. The stick
 * is first folded into the button mask as direction bits, Edges finds the new presses in it, and
 * Scroll moves list areas by the stick's depth. Held directions then repeat by time, and DoubleTap
 * can swap a single step for a page move. While the highlight is hidden, input only wakes it. The
 * stick and tap times kept between polls use 0 for none.
 */
#include "mainwindow/controllers/PadPoll.h"

#include "input/GamePad.h"
#include "platform/platform.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

PadPoll::Times PadPoll::times;
double (*PadPoll::Clock)() = [] { return Platform::MicrosecondClock() / 1000.0; };

namespace {

// Stick deflections, of 32767.
constexpr int kPadStickDirection = 16000; // counts as a direction
constexpr int kPadScrollDeadZone = 7000; // scrolls beyond
constexpr int kPadScrollSpan = 22000; // from the dead zone to the fastest plain rate
constexpr int kPadStickFull = 30500; // full deflection: the ramp
// Rows per second.
constexpr double kPadSlowestRate = 2;
constexpr double kPadRateSpread = 6;
constexpr double kPadFullRate = 10;
constexpr double kPadFullSteps = 5;

} // namespace

const QString& PadPoll::HintText()
{
    static const QString text
        = QStringLiteral("Controller: LB / RB (or triggers) = next area   D-pad = move   "
                         "A = select / open   B = back   Start = start");
    return text;
}

// A bit counts as pressed when it is set now and was clear in the stored mask: 0b0110 after 0b0010
// gives 0b0100. The mask is stored on each call, so asking twice with the same mask gives 0 the
// second time.
qint64 PadPoll::Edges(qint64 buttons)
{
    const qint64 pressed = buttons & ~prev;
    prev = buttons;
    return pressed;
}

double PadPoll::Scroll(double now, double dt, int stickY)
{
    const int depth = std::abs(stickY);
    if (!act.Visible() || !act.InListZone() || depth <= kPadScrollDeadZone) {
        stickSince = 0;
        fullSince = 0;
        return 0;
    }
    if (stickSince == 0) {
        stickSince = now;
        accum = 1; // the first poll moves a row at once
    }
    // The rate rises evenly from 2 rows per second at the dead zone to 8 at a depth of 29000; a
    // depth of 18000 gives 2 + 6 * 0.5 = 5.
    double rate = kPadSlowestRate
        + kPadRateSpread * std::min(1.0, double(depth - kPadScrollDeadZone) / kPadScrollSpan);
    if (depth > kPadStickFull) {
        if (fullSince == 0)
            fullSince = now;
        // With the default times the ramp starts at 10 rows per second, reaches 30 after 2000 ms
        // and stays at 50 from 4000 ms on.
        rate = kPadFullRate * std::min(kPadFullSteps, 1 + (now - fullSince) / times.fullRampMs);
    } else {
        fullSince = 0;
    }
    accum += dt * rate;
    const double rows = std::floor(accum);
    if (rows > 0) {
        // The fraction is kept for the next poll, so slow rates still add up: 1.25 moves one row
        // and leaves 0.25.
        accum -= rows;
        act.Dir(0, stickY > 0 ? -int(rows) : int(rows));
    }
    return rows;
}

void PadPoll::DoubleTap(qint64 pressed, qint64 bit, double now, double& lastTap, int pageSign, qint64& steps)
{
    if (!(pressed & bit) || !act.LeftRightAreas())
        return;
    if (lastTap > 0 && now - lastTap < times.doubleTapMs) {
        act.Dir(0, pageSign * act.PageSize());
        // The page move replaces the second tap's single step. The first tap has already moved one
        // row, so with a page of 10 the pair moves 11.
        steps &= ~bit;
        lastTap = 0;
    } else {
        lastTap = now;
    }
}

void PadPoll::Handle(qint64 buttons, int stickX, int stickY)
{
    const double now = Clock();
    // The limit keeps a long gap between polls, or the first poll with lastTick still 0, from
    // scrolling many rows at once.
    const double dt = std::clamp((now - lastTick) / 1000.0, 0.0, times.longestStepS);
    lastTick = now;
    const bool listZone = act.InListZone();

    qint64 mask = buttons;
    if (stickX < -kPadStickDirection)
        mask |= GamePad::kLeft;
    if (stickX > kPadStickDirection)
        mask |= GamePad::kRight;
    // In a list area the vertical stick belongs to Scroll; a direction bit as well would move the
    // highlight twice.
    if (!listZone && stickY > kPadStickDirection)
        mask |= GamePad::kUp;
    if (!listZone && stickY < -kPadStickDirection)
        mask |= GamePad::kDown;

    qint64 pressed = Edges(mask);
    Scroll(now, dt, stickY);
    // In a list area a vertical push sets no direction bit, and Scroll does nothing while hidden.
    // The down bit stands for either direction here and only triggers the wake-up, which returns
    // before any step is taken.
    if (!act.Visible() && std::abs(stickY) > kPadStickDirection && stickSince == 0)
        pressed |= GamePad::kDown;

    qint64 steps = pressed & GamePad::kDirections;
    if (mask & GamePad::kDirections) {
        if (steps != 0) {
            nextRepeat = now + times.firstRepeatMs;
        } else if (now >= nextRepeat) {
            // Holding a direction steps at 0 ms, again after 380 ms and then about every 110 ms,
            // rounded up to the next poll.
            nextRepeat = now + times.repeatMs;
            steps = mask & GamePad::kDirections;
        }
    }
    if (pressed == 0 && steps == 0 && stickSince == 0)
        return;

    if (!act.Visible()) {
        if (!used) {
            used = true;
            act.Hint(HintText());
        }
        act.Wake();
        return;
    }

    if (pressed & (GamePad::kLB | GamePad::kLT))
        act.MoveZone(-1);
    if (pressed & (GamePad::kRB | GamePad::kRT))
        act.MoveZone(+1);
    DoubleTap(pressed, GamePad::kDown, now, lastTapDown, +1, steps);
    DoubleTap(pressed, GamePad::kUp, now, lastTapUp, -1, steps);
    if (steps & GamePad::kUp)
        act.Dir(0, -1);
    if (steps & GamePad::kDown)
        act.Dir(0, 1);
    if (steps & GamePad::kLeft)
        act.Dir(-1, 0);
    if (steps & GamePad::kRight)
        act.Dir(1, 0);
    if (pressed & GamePad::kA)
        act.A();
    if (pressed & GamePad::kB)
        act.B();
    if (pressed & GamePad::kStart)
        act.Start();
}
