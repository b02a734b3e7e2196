#pragma once

// Writing an update's files on a disk that may fill.

#include <QFile>

namespace Updater {

// Writes all of the data to a file opened unbuffered. A write that a full disk cuts short carries no
// reason, so the rest is tried once more: that write fails with the system's reason in the file's
// error string.
bool WriteWhole(QFile& out, const char* data, qint64 size);

} // namespace Updater
