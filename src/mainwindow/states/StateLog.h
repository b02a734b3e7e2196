#pragma once

// The saved-state log, `states-log.txt` in the user data folder: one line per step of a saved
// state's way between computers, dated, ended with CR LF. A file that reached kLogLimit bytes is
// begun anew with the next entry. Entries never hold the game password or a ticket; text from a
// server goes in as plain text. Failures are swallowed. User-interface thread.

#include <QDateTime>
#include <QString>

namespace StateLog {

inline constexpr qint64 kLogLimit = 200'000;
// The most characters of a server's reply that go into an entry.
inline constexpr qsizetype kReplyExcerpt = 160;

// The line of an entry: the SQL date and time, two blanks, the text with each line break as " | ",
// and CR LF.
QString Line(const QDateTime& when, const QString& text);

// A server's reply as an entry shows it: its first kReplyExcerpt characters, hidden characters
// other than line breaks replaced.
QString Excerpt(const QByteArray& reply);

// Appends an entry dated now.
void Write(const QString& text);

// The log file.
QString File();

} // namespace StateLog
