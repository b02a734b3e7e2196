#pragma once

// The processes the tests start, found again by their environment: a process started detached loses
// its parent, but keeps the variables it was given, and so does everything it starts in turn.

#include "platform/platform.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace TestProcesses {

// Gives this test program a mark of its own that every process it starts inherits; once, first
// thing in main.
void MarkThisProgram();

// The running processes other than this one whose environment sets the variable to the value.
QList<Platform::ProcessHandle> WithVariable(const char* name, const QByteArray& value);

// The running processes that carry this program's mark.
QList<Platform::ProcessHandle> Marked();

// Ends the processes and every process they started, asking first and then at once; returns once
// all of them are gone.
void End(const QList<Platform::ProcessHandle>& processes);

// Ends every process whose environment sets the variable to the value, looking again after each
// round, as a process being ended may just have started another.
void EndWithVariable(const char* name, const QByteArray& value);

// "<id> <command line>" of each process, one a line, for a failure message.
QString Describe(const QList<Platform::ProcessHandle>& processes);

} // namespace TestProcesses
