#pragma once

// The user's folder settings of the desktop (`user-dirs.dirs` in the configuration folder), read here
// and never by Qt's own reader, which waits on a FIFO put in the file's place.

#include <QString>

namespace Platform {

// A file in the user's configuration folder, by its path there ("fs-uae/base-dir").
QString ConfigFile(const QString& relative);

// The folder the settings give for the key ("XDG_DESKTOP_DIR"), "$HOME" taken as the home folder, as
// written; empty when they give none in quotes, or when the file is not a regular one or unreadable.
QString UserDirsFolder(const QString& key);

} // namespace Platform
