#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <exception>

namespace CrashLog {

// The failure line: type name, ": ", message, " (", error number, ")".
QString FailureLine(const std::exception* failure);

// The call stack where the failure was caught, one entry a line.
QStringList CurrentStack();

// One crash-log entry without its closing empty line, lines joined with CR LF.
QString Entry(
    const QDateTime& now, const QString& failureLine, const QString& lastStep, const QStringList& stack);

// Appends the entry, a line end and an empty line to the crash log; false when it could not, with the
// reason in `failure` when given. The log is the program's own file: a link at its name is replaced by
// a new file, its target untouched, and a FIFO, socket, device or folder there is set aside first,
// never waited on. An entry that cannot be written whole leaves the log as it was.
bool Append(const QString& file, const QString& entry, QString* failure = nullptr);

// The message shown after a failure, naming where the entry was written, or where and why it could not
// be (`failure` not empty).
QString Message(const QString& file, const QString& entry, const QString& failure = {});

} // namespace CrashLog
