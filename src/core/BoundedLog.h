#pragma once

#include <QString>

// Lines added to the program's own logs and notes in the data folder, in place: the old text is never
// read or rewritten. What stands at the name is taken as `LocalDB::MakeRoomForOwnFile` takes it: a link
// there is replaced by a new file (its target untouched), and a FIFO, socket, device or folder, or a
// file larger than the log grows, is set aside under a new name first, so that nothing earlier is lost.

// A line that cannot be written whole (a full disk) leaves the file as it was.

// Appends one line (already ended) to a log that restarts when it has grown too long: the old text is
// kept only while the file is at most keepAtMost bytes; a longer one, as the log's own lines make it
// (at most twice that), is replaced by the new line alone, in one step. Failures are swallowed: a log
// never stops the program.
void AppendBoundedLine(const QString& file, const QString& line, qint64 keepAtMost);

// Appends the text to a file that is read whole later with the limit `most`: a file the text would take
// past it is set aside first. False when the text was not written.
bool AppendWithin(const QString& file, const QByteArray& text, qint64 most);
