#include "platform/platform.h"

#include <ctime>

namespace Platform {

double MicrosecondClock()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return double(now.tv_sec) * 1e6 + double(now.tv_nsec) / 1e3;
}

} // namespace Platform
