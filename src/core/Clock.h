#pragma once

// The program's notion of "now" and of local time.

#include <QDateTime>
#include <QString>
#include <QTimeZone>

namespace Net {

// Seconds since 1970-01-01 00:00:00 UTC, with the fraction of a second.
double UnixNow();

// The computer's time zone, settled once per run.
QTimeZone Zone();

// The current date-time in Zone().
QDateTime NowDT();

// The date-time of the given Unix seconds in Zone().
QDateTime AtSeconds(double unixSeconds);

// A file's modification time in Zone(), formatted with a date pattern ("yyyy-MM-dd HH-mm") or,
// with an empty pattern, in the locale's short style. Empty without a file or on any failure.
QString FileStamp(const QString& file, const QString& pattern);

// "YYYY-MM-DD HH:MM:SS" of a date-time: the form of every log line.
QString LogStamp(const QDateTime& when);

// Test seam: the zone to use in place of the system's; an invalid zone restores the system's.
void SetZoneForTest(const QTimeZone& zone);

} // namespace Net
