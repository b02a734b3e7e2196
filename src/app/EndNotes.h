#pragma once

// What the program had to tell the person while the system was ending it: nobody is there to answer a
// box then, so each message goes to the log (standard error) and into `end-notes.txt` in the data folder
// (on a full disk, into this user's private temporary folder), for the status line of the next start.
// User-interface thread.

#include <QString>

namespace EndNotes {

// Logs the message and adds it to the notes the next start shows; it is only logged when no file
// takes it.
void Keep(const QString& message);

// The notes kept by earlier runs, one after another on a line, and forgets them; "" when there are none.
QString Take();

} // namespace EndNotes
