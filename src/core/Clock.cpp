/*
 * Gives times as date-times in one shared zone and formats them as text. AtSeconds, NowDT and
 * FileStamp take the zone from Zone(), which keeps it behind a mutex after the first call.
 * LogStamp converts nothing: it prints the date-time in the zone it already carries.
 */
#include "core/Clock.h"

#include "platform/platform.h"

#include <QFileInfo>
#include <QLocale>
#include <QMutex>

#include <algorithm>
#include <cmath>

namespace Net {

namespace {
QMutex zoneLock;
bool zoneTried = false;
QTimeZone zone;
} // namespace

double UnixNow()
{
    return Platform::UnixNowSeconds();
}

QTimeZone Zone()
{
    QMutexLocker hold(&zoneLock);
    if (zoneTried && zone.isValid())
        return zone;
    zoneTried = true;
    zone = Platform::SystemTimeZone();
    // The fallback is a fixed offset and is kept like a named zone, so it does not follow a later
    // change to or from daylight saving time.
    if (!zone.isValid())
        zone = QTimeZone(Platform::SystemUtcOffsetSeconds());
    return zone;
}

void SetZoneForTest(const QTimeZone& replacement)
{
    QMutexLocker hold(&zoneLock);
    zone = replacement;
    zoneTried = replacement.isValid();
}

QDateTime AtSeconds(double unixSeconds)
{
    // Times from outside may be any number: kept within the years 1 to 9999, none as 1970.
    constexpr double kEarliest = -62'135'596'800;
    constexpr double kLatest = 253'402'300'799;
    // NaN is caught first because std::clamp would pass it on, and converting it to an integer is
    // undefined. 1.5 gives 1500 ms.
    const double seconds = std::isnan(unixSeconds) ? 0.0 : std::clamp(unixSeconds, kEarliest, kLatest);
    const qint64 ms = qint64(seconds * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(ms, Zone());
}

QDateTime NowDT()
{
    return AtSeconds(UnixNow());
}

QString FileStamp(const QString& file, const QString& pattern)
{
    if (file.isEmpty())
        return {};
    const QFileInfo info(file);
    if (!info.exists())
        return {};
    const QDateTime modified = info.lastModified();
    if (!modified.isValid())
        return {};
    const QDateTime local = modified.toTimeZone(Zone());
    const QLocale locale;
    if (pattern.isEmpty())
        return locale.toString(local, QLocale::ShortFormat);
    return locale.toString(local, pattern);
}

QString LogStamp(const QDateTime& when)
{
    return when.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace Net
