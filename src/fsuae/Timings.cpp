/*
 * Holds the one Timings object that callers of Timing share.
 */
#include "fsuae/Timings.h"

namespace FSUAE {

Timings& Timing()
{
    static Timings timings;
    return timings;
}

} // namespace FSUAE
