#include "platform/platform.h"

namespace Platform {

int InputKeyCode(quint32 nativeScanCode)
{
    // X11 and Wayland number keys as the kernel does, plus 8.
    constexpr quint32 kOffset = 8;
    return nativeScanCode > kOffset ? int(nativeScanCode - kOffset) : -1;
}

} // namespace Platform
