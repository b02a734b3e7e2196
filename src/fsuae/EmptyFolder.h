#pragma once

// The working folder the system's FS-UAE starts in. FS-UAE looks for a relative file name in its working
// folder first, and for its own files one level above it, so a game's names must find nothing there:
// `FS-UAE Working Folder/Empty` in the user data folder, a real folder (never a link) that holds nothing
// and that FS-UAE cannot write into, inside a folder that holds only it.

#include <QString>

namespace FSUAE {

// The empty working folder, made afresh when it is missing, a link, not a folder or not empty. None
// when it cannot be had empty, with the folder's path in `tried` when given.
QString EmptyWorkFolder(QString* tried = nullptr);

} // namespace FSUAE
