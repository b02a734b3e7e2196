#pragma once

// Pads made in SDL for a test: each records every vibration SDL sends it.

#include <QList>
#include <QString>

#include <SDL.h>

#include <memory>

struct VirtualPad {
    struct Motors {
        Uint16 low;
        Uint16 high;
    };
    int index = -1; // SDL's device index while attached
    QList<Motors> sent;
    bool Still() const { return !sent.isEmpty() && sent.last().low == 0 && sent.last().high == 0; }
    bool Buzzing() const { return !sent.isEmpty() && (sent.last().low != 0 || sent.last().high != 0); }
};

class VirtualPads {
public:
    VirtualPads() = default;
    ~VirtualPads();
    VirtualPads(const VirtualPads&) = delete;
    VirtualPads& operator=(const VirtualPads&) = delete;

    // Attaches a pad with that name (a game controller with two sticks, triggers and 15 buttons).
    VirtualPad& Attach(const QString& name);
    // Presses or releases a button of an attached pad.
    void SetButton(VirtualPad& pad, int button, bool down);

private:
    QList<std::shared_ptr<VirtualPad>> pads;
    QList<QByteArray> names;
};

namespace virtual_pads {

inline int Record(void* userdata, Uint16 low, Uint16 high)
{
    static_cast<VirtualPad*>(userdata)->sent.append({low, high});
    return 0;
}

} // namespace virtual_pads

inline VirtualPads::~VirtualPads()
{
    for (qsizetype i = pads.size() - 1; i >= 0; --i)
        SDL_JoystickDetachVirtual(pads[i]->index);
}

inline VirtualPad& VirtualPads::Attach(const QString& name)
{
    auto pad = std::make_shared<VirtualPad>();
    names.append(name.toUtf8());
    SDL_VirtualJoystickDesc desc;
    SDL_zero(desc);
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = names.last().constData();
    desc.userdata = pad.get();
    desc.Rumble = virtual_pads::Record;
    pad->index = SDL_JoystickAttachVirtualEx(&desc);
    pads.append(pad);
    return *pad;
}

inline void VirtualPads::SetButton(VirtualPad& pad, int button, bool down)
{
    SDL_Joystick* joystick = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(pad.index));
    if (joystick)
        SDL_JoystickSetVirtualButton(joystick, button, down ? 1 : 0);
}
