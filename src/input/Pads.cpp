/*
 * Reaches pads through SDL and keeps them open between calls. Listing, finding and reading start
 * SDL when needed and pump it before looking at devices. A device index is turned into an open pad
 * by OpenAt, which files it under SDL's instance id, while CloseGone drops pads that were
 * unplugged. WatchActivity compares each pad's buttons with those stored at the last reading to
 * decide which pad is in use. The state is shared at file level without locks, so calls must stay
 * on one thread.
 */
#include "input/Pads.h"

#include <QHash>
#include <QRegularExpression>
#include <QTimer>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>

namespace Pads {

namespace {

// A pad counts as used with a trigger beyond about a quarter of its way, or a stick beyond 12000.
constexpr int kTriggerUsed = 7710;
constexpr int kStickUsed = 12000;
// Makes the delayed pump come just after the vibration has run out, not just before.
constexpr int kPumpSlackMs = 10;
// SDL cuts a timed vibration at this length.
constexpr int kLongestMs = 0xFFFF;

// With a controller set, the joystick handle is borrowed from it and only the controller is
// closed; otherwise the joystick is closed itself.
struct Opened {
    SDL_Joystick* joystick = nullptr;
    SDL_GameController* controller = nullptr; // when SDL knows the pad's layout
    bool read = false; // its buttons were read once
    quint64 buttons = 0;
};

bool started = false;
// Keyed by instance id, because device indexes shift when another pad is unplugged.
QHash<SDL_JoystickID, Opened> opened;
int lastActive = -1;

void Pump()
{
    // The delayed pump of a vibration may arrive after Shutdown; the check turns it into nothing.
    if (started)
        SDL_JoystickUpdate();
}

void CloseGone()
{
    // The iterator moves on either by ++ or by erase's return value; doing both would skip a pad.
    for (auto it = opened.begin(); it != opened.end();) {
        if (SDL_JoystickGetAttached(it->joystick)) {
            ++it;
            continue;
        }
        if (it->controller)
            SDL_GameControllerClose(it->controller);
        else
            SDL_JoystickClose(it->joystick);
        it = opened.erase(it);
    }
}

// The pad at the device index, opened once and kept open: closing a pad would cut its vibration short.
Opened* OpenAt(int index)
{
    if (!Start() || index < 0 || index >= SDL_NumJoysticks())
        return nullptr;
    const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(index);
    auto it = opened.find(id);
    // The pointer leads into the hash, so it is good only until a pad is added or removed; callers
    // use it at once.
    if (it != opened.end())
        return &*it;
    Opened pad;
    if (SDL_IsGameController(index)) {
        pad.controller = SDL_GameControllerOpen(index);
        // A controller that fails to open leaves the joystick null, which the check below catches.
        pad.joystick = pad.controller ? SDL_GameControllerGetJoystick(pad.controller) : nullptr;
    } else {
        pad.joystick = SDL_JoystickOpen(index);
    }
    if (!pad.joystick)
        return nullptr;
    return &*opened.insert(id, pad);
}

QString DeviceName(int index)
{
    const char* name = SDL_JoystickNameForIndex(index);
    return name ? QString::fromUtf8(name) : QString();
}

quint64 ButtonMask(const Opened& pad)
{
    // Buttons take bits 0 to 47 and four hats four bits each above them: left (8) on the second
    // hat is bit 48 + 4 + 3 = 55. The caps keep the shifts within 64 bits.
    quint64 mask = 0;
    const int buttons = std::min(SDL_JoystickNumButtons(pad.joystick), 48);
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(pad.joystick, b))
            mask |= quint64(1) << b;
    const int hats = std::min(SDL_JoystickNumHats(pad.joystick), 4);
    for (int h = 0; h < hats; ++h)
        mask |= quint64(SDL_JoystickGetHat(pad.joystick, h) & 0xF) << (48 + 4 * h);
    return mask;
}

bool Pushed(const Opened& pad)
{
    // Without a known layout nothing tells triggers from sticks, so a plain joystick counts as
    // used through its buttons and hats alone.
    if (!pad.controller)
        return false;
    for (auto trigger : {SDL_CONTROLLER_AXIS_TRIGGERLEFT, SDL_CONTROLLER_AXIS_TRIGGERRIGHT})
        if (SDL_GameControllerGetAxis(pad.controller, trigger) > kTriggerUsed)
            return true;
    for (auto stick : {SDL_CONTROLLER_AXIS_LEFTX, SDL_CONTROLLER_AXIS_LEFTY, SDL_CONTROLLER_AXIS_RIGHTX,
             SDL_CONTROLLER_AXIS_RIGHTY})
        if (std::abs(int(SDL_GameControllerGetAxis(pad.controller, stick))) > kStickUsed)
            return true;
    return false;
}

GamePad::ControllerState ReadController(SDL_GameController* controller)
{
    GamePad::ControllerState state;
    // Bit b stands for SDL's button b, the numbering GamePad::ControllerMask tests.
    for (int b = 0; b < SDL_CONTROLLER_BUTTON_MAX; ++b)
        if (SDL_GameControllerGetButton(controller, SDL_GameControllerButton(b)))
            state.buttons |= quint32(1) << b;
    state.leftX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    state.leftY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    state.triggerLeft = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERLEFT);
    state.triggerRight = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
    return state;
}

GamePad::JoystickState ReadJoystick(SDL_Joystick* joystick)
{
    GamePad::JoystickState state;
    // The mask has 64 bits; buttons beyond that are left out.
    const int buttons = std::min(SDL_JoystickNumButtons(joystick), 64);
    for (int b = 0; b < buttons; ++b)
        if (SDL_JoystickGetButton(joystick, b))
            state.buttons |= quint64(1) << b;
    if (SDL_JoystickNumHats(joystick) > 0)
        state.hat = SDL_JoystickGetHat(joystick, 0);
    // A device with a single axis reports a centred stick.
    if (SDL_JoystickNumAxes(joystick) > 1) {
        state.axisX = SDL_JoystickGetAxis(joystick, 0);
        state.axisY = SDL_JoystickGetAxis(joystick, 1);
    }
    return state;
}

Uint16 Speed(int percent)
{
    // Scales percent to SDL's 16-bit range: 50 gives 50 * 65535 / 100 = 32767. Clamping first
    // keeps the product within int and the result within Uint16.
    return Uint16(std::clamp(percent, 0, 100) * 65535 / 100);
}

bool Rumble(int index, Uint16 low, Uint16 high, int ms)
{
    // Only here are unplugged pads dropped on the vibration path, which does not pump SDL first.
    CloseGone();
    Opened* pad = OpenAt(index);
    if (!pad)
        return false;
    const int duration = std::clamp(ms, 0, kLongestMs);
    if (SDL_JoystickRumble(pad->joystick, low, high, Uint32(duration)) != 0)
        return false;
    // SDL ends a timed vibration when it is next pumped.
    if (duration > 0)
        QTimer::singleShot(duration + kPumpSlackMs, [] { Pump(); });
    return true;
}

} // namespace

bool Start()
{
    if (started)
        return true;
    // SDL's own answer to SIGINT and SIGTERM would take the program's (Platform::OnEndRequest).
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Pads must keep reporting while another window, such as the emulator's, has the focus.
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        return false;
    // Nobody drains SDL's event queue: the state is read directly.
    SDL_JoystickEventState(SDL_IGNORE);
    SDL_GameControllerEventState(SDL_IGNORE);
    // Set only after SDL came up, so a failed start is tried again at the next call.
    started = true;
    return true;
}

void Shutdown()
{
    if (!started)
        return;
    for (const Opened& pad : std::as_const(opened)) {
        // Quieted before closing, while the handle is still valid.
        SDL_JoystickRumble(pad.joystick, 0, 0, 0);
        if (pad.controller)
            SDL_GameControllerClose(pad.controller);
        else
            SDL_JoystickClose(pad.joystick);
    }
    // The handles are closed by now; leaving them would let a later Start hand out dead pads.
    opened.clear();
    lastActive = -1;
    SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    started = false;
}

QList<Pad> List()
{
    QList<Pad> pads;
    if (!Start())
        return pads;
    // Pumping lets SDL notice pads plugged in or out before they are counted.
    Pump();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // 32 hexadecimal digits and the closing zero.
        char guid[33] = {};
        SDL_JoystickGetGUIDString(SDL_JoystickGetDeviceGUID(i), guid, sizeof guid);
        pads.append({DeviceName(i), QString::fromLatin1(guid)});
    }
    return pads;
}

int Find(const QString& name)
{
    // "Stick #2" splits into "Stick" and 2; a name without such an ending keeps the default of 1.
    // A number too large for int converts to 0 and is turned down below.
    static const QRegularExpression numbered(QStringLiteral("^(.*) #(\\d+)$"));
    QString base = name;
    int wanted = 1;
    const QRegularExpressionMatch match = numbered.match(name);
    if (match.hasMatch()) {
        base = match.captured(1);
        wanted = match.captured(2).toInt();
    }
    if (base.isEmpty() || wanted < 1 || !Start())
        return -1;
    Pump();
    int seen = 0;
    const int count = SDL_NumJoysticks();
    // The counter rises only for devices whose name matches, since && stops before it otherwise.
    for (int i = 0; i < count; ++i)
        if (DeviceName(i).compare(base, Qt::CaseInsensitive) == 0 && ++seen == wanted)
            return i;
    return -1;
}

bool SetMotors(int index, int leftPercent, int rightPercent, int ms)
{
    return Rumble(index, Speed(leftPercent), Speed(rightPercent), ms);
}

bool Buzz(const QString& name)
{
    // An unknown name gives -1, which OpenAt rejects, so the buzz returns false.
    return Rumble(Find(name), kBuzzSpeed, kBuzzSpeed, kBuzzMs);
}

void WatchActivity()
{
    if (!Start())
        return;
    Pump();
    CloseGone();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        Opened* pad = OpenAt(i);
        if (!pad)
            continue;
        const quint64 buttons = ButtonMask(*pad);
        // The first reading only sets the baseline, so a button already held then does not count,
        // though a pushed stick or trigger does. Letting a button go is a change too. When several
        // pads are used in one reading, the highest index wins.
        if ((pad->read && buttons != pad->buttons) || Pushed(*pad))
            lastActive = i;
        pad->read = true;
        pad->buttons = buttons;
    }
}

void ForgetActivity()
{
    lastActive = -1;
    // The pads stay open; only their next button reading becomes a new baseline.
    for (Opened& pad : opened)
        pad.read = false;
}

int LastActive()
{
    return lastActive;
}

GamePad::Reading ReadAll()
{
    GamePad::Reading reading;
    if (!Start())
        return reading;
    Pump();
    CloseGone();
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        const Opened* pad = OpenAt(i);
        if (!pad)
            continue;
        // Each device lands in exactly one list, so its input is not joined twice.
        if (pad->controller)
            reading.controllers.append(ReadController(pad->controller));
        else
            reading.joysticks.append(ReadJoystick(pad->joystick));
    }
    return reading;
}

} // namespace Pads
