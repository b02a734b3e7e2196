#pragma once

// The user the program counts as the owner of a file or the user of a process: the system's word,
// except for what a test marks as another user's (`CountAsAnotherUsersForTest`).

#include <QtGlobal>

#include <sys/stat.h>
#include <sys/types.h>

namespace Platform {

// The owner of the file or folder that `info` (its lstat) describes.
uid_t CountedOwner(const struct stat& info);

// The real user of the process with that id, given the one the system names.
uid_t CountedUser(qint64 processId, uid_t user);

} // namespace Platform
