#pragma once

// What the fake FS-UAE programs share: the log folder a test names in FAKE_FSUAE_LOG, records of
// how each program was started, and waits a test sets.

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

namespace Fake {

using Json = nlohmann::ordered_json;

// A record of this process: its id, program, arguments, working folder and what that folder holds,
// and the variables FS-UAE's programs are given.
Json StartRecord();

// The variable's value, or null when it is not set.
Json Variable(const char* name);

// Writes "<kind>-<process id><ending>" into the log folder in one step, so that a reader never
// sees half a file; nothing without a log folder.
void WriteLog(const QString& kind, const QString& ending, const QByteArray& content);

// Stays for the milliseconds the variable names, or until ended when it is not set.
void Linger(const char* variable);

// Sleeps for the milliseconds.
void Pause(int ms);

} // namespace Fake
