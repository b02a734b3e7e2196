/*
 * Reduces the devices of one reading to a single state. Join takes each device's buttons through
 * the mask function for its kind, ors the results, and passes the stick axes through a clamp and a
 * farther-wins comparison. The mask functions walk small tables pairing a device's button or hat
 * value with a bit of the shared mask. Nothing is remembered between polls; the source object only
 * forwards to the pad layer.
 */
#include "input/GamePad.h"

#include "input/Pads.h"

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace GamePad {

namespace {

// SDL's controller buttons in XInput's bits.
struct ButtonBit {
    // Its meaning depends on the table: SDL's button number for controllers, a number counted from
    // 1 for joysticks, a hat bit for hats.
    int button;
    qint64 bit;
};
constexpr ButtonBit kControllerBits[] = {
    {SDL_CONTROLLER_BUTTON_A, kA},
    {SDL_CONTROLLER_BUTTON_B, kB},
    {SDL_CONTROLLER_BUTTON_X, kX},
    {SDL_CONTROLLER_BUTTON_Y, kY},
    {SDL_CONTROLLER_BUTTON_BACK, kBack},
    {SDL_CONTROLLER_BUTTON_START, kStart},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, kLeftStick},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, kRightStick},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, kLB},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, kRB},
    {SDL_CONTROLLER_BUTTON_DPAD_UP, kUp},
    {SDL_CONTROLLER_BUTTON_DPAD_DOWN, kDown},
    {SDL_CONTROLLER_BUTTON_DPAD_LEFT, kLeft},
    {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, kRight},
};

// A joystick's buttons, counted from 1, as the older joystick interface gives them.
constexpr ButtonBit kJoystickBits[]
    = {{1, kA}, {2, kB}, {5, kLB}, {6, kRB}, {7, kLT}, {8, kRT}, {10, kStart}};

constexpr ButtonBit kHatBits[]
    = {{SDL_HAT_UP, kUp}, {SDL_HAT_RIGHT, kRight}, {SDL_HAT_DOWN, kDown}, {SDL_HAT_LEFT, kLeft}};

// SDL's axes reach -32768 on one side but 32767 on the other; the limit makes both directions
// equally long.
constexpr int kPadStickLimit = 32767;

int StickAcross(int x)
{
    return std::clamp(x, -kPadStickLimit, kPadStickLimit);
}

// SDL's y grows downwards; ours upwards.
int StickUpwards(int y)
{
    // Negated as an int, so -32768 becomes 32768 without overflow and is then cut to 32767.
    return std::clamp(-y, -kPadStickLimit, kPadStickLimit);
}

void KeepFartherAxis(int& kept, int value)
{
    if (std::abs(value) > std::abs(kept))
        kept = value;
}

class SdlPadSource : public Source {
public:
    Reading Read() override { return Pads::ReadAll(); }
};

} // namespace

Source& SdlSource()
{
    static SdlPadSource source;
    return source;
}

qint64 ControllerMask(const ControllerState& pad)
{
    qint64 mask = 0;
    for (const ButtonBit& b : kControllerBits)
        if (pad.buttons & (quint32(1) << b.button))
            mask |= b.bit;
    // The threshold works out as 15419, so a trigger at 15420 is the first to count.
    if (pad.triggerLeft > kTriggerPressed)
        mask |= kLT;
    if (pad.triggerRight > kTriggerPressed)
        mask |= kRT;
    return mask;
}

qint64 JoystickMask(const JoystickState& pad)
{
    qint64 mask = 0;
    // Numbers start at 1 and bits at 0: Start, button 10, is tested at bit 9.
    for (const ButtonBit& b : kJoystickBits)
        if (pad.buttons & (quint64(1) << (b.button - 1)))
            mask |= b.bit;
    // A diagonal sets two hat bits: up and right together are 3 and give kUp | kRight.
    for (const ButtonBit& b : kHatBits)
        if (pad.hat & b.button)
            mask |= b.bit;
    return mask;
}

bool Join(const Reading& reading, State& state)
{
    // Cleared first, so nothing from the caller's previous poll is or-ed into this one.
    state = State();
    for (const ControllerState& pad : reading.controllers) {
        state.buttons |= ControllerMask(pad);
        KeepFartherAxis(state.stickX, StickAcross(pad.leftX));
        KeepFartherAxis(state.stickY, StickUpwards(pad.leftY));
    }
    for (const JoystickState& pad : reading.joysticks) {
        state.buttons |= JoystickMask(pad);
        KeepFartherAxis(state.stickX, StickAcross(pad.axisX));
        KeepFartherAxis(state.stickY, StickUpwards(pad.axisY));
    }
    return !reading.controllers.isEmpty() || !reading.joysticks.isEmpty();
}

} // namespace GamePad
