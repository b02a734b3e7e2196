#pragma once

#include <QString>

// Appends one line (already ended) to a log file that restarts when it has grown too long:
// the old text is kept only while the file is at most keepAtMost bytes long. The file is rewritten
// in one step. Failures are swallowed: a log never stops the program.
void AppendBoundedLine(const QString& file, const QString& line, qint64 keepAtMost);
