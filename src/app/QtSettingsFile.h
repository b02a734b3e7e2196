#pragma once

// Qt keeps settings of its own (the file chooser's recent folders, view and side bar) in
// "QtProject.conf", which it opens with an open that waits on a FIFO and then reads whole. They are
// kept in the program's data folder instead of the user's configuration folder, in a file that is
// checked before Qt reads it. User-interface thread, before anything makes a file chooser.

#include <QString>

// Points Qt's user settings at the folder, first readying there "QtProject.conf" and its lock file as
// the program's own files are: a link at the name (Qt would read and write through it) is removed, and
// a FIFO, socket, device, folder or file larger than 1 MB is set aside. Qt then starts a new file.
void KeepQtSettingsIn(const QString& folder);
