/*
 * One shared set of timings; a zero time-out becomes 1 ms.
 */
#include "core/NetTimings.h"

#include <algorithm>

namespace Net {

Timings& Timing()
{
    static Timings timings;
    return timings;
}

int TimeoutMs(int seconds)
{
    return std::max(1, seconds * Timing().msPerSecond);
}

} // namespace Net
