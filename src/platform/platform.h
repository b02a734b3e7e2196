#pragma once

// The operating-system layer: every call into the host system goes through one function here.
// Each platform has its own source folder (src/platform/linux/ for this one).

#include <QString>
#include <QTimeZone>

namespace Platform {

// The folder that holds the running executable; empty when it cannot be told.
QString ProgramFolder();

// The folder under which per-user application data lives (XDG data home on Linux).
QString AppDataFolder();

// The system's shared temporary folder.
QString SystemTempFolder();

// A temporary folder of this user alone (mode 0700), created when missing; for files holding
// request bodies, replies and secrets. Empty when it cannot be made.
QString PrivateTempFolder();

// Seconds since 1970-01-01 00:00:00 UTC, with the fraction of a second.
double UnixNowSeconds();

// The computer's time zone; invalid when the system cannot tell.
QTimeZone SystemTimeZone();

// The fixed offset from UTC in seconds that the system's clock uses now, daylight saving included;
// the fallback when the time zone itself cannot be told.
int SystemUtcOffsetSeconds();

// The word for this operating system in file names and requests ("Linux" here).
QString OSName();

} // namespace Platform
