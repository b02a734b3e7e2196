/*
 * Reads the system's wall clock and time zone, which may change between calls.
 */
#include "platform/platform.h"

#include <QDateTime>

#include <ctime>

namespace Platform {

double UnixNowSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return double(now.tv_sec) + double(now.tv_nsec) / 1e9;
}

QTimeZone SystemTimeZone()
{
    return QTimeZone::systemTimeZone();
}

int SystemUtcOffsetSeconds()
{
    const time_t now = time(nullptr);
    tm local{};
    if (!localtime_r(&now, &local))
        return 0;
    // Seconds east of UTC, daylight saving included: 3600 for one hour ahead.
    return int(local.tm_gmtoff);
}

} // namespace Platform
