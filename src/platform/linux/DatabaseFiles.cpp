/*
 * Puts a check in front of the open call of SQLite's default VFS, so that only regular files and
 * folders get opened. GuardDatabaseFiles swaps the call once per process, and GuardedOpen then
 * hands each request on to the call it replaced. It must run before the first database is opened
 * for that opening to be covered.
 */
#include "platform/platform.h"

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <mutex>
#include <string_view>

namespace Platform {

namespace {

using OpenCall = int (*)(const char*, int, int);
std::atomic<OpenCall> systemOpen{nullptr};

// Folders must pass, since SQLite opens them to sync a directory.
bool Usable(const struct stat& info)
{
    return S_ISREG(info.st_mode) || S_ISDIR(info.st_mode);
}

// A file SQLite keeps beside a database: its own, never one a link leads to.
bool SideFile(std::string_view path)
{
    return path.ends_with("-journal") || path.ends_with("-wal") || path.ends_with("-shm");
}

// SQLite's every opening: its databases, journals, write-ahead logs and their folders.
int GuardedOpen(const char* path, int flags, int mode)
{
    const OpenCall open = systemOpen.load();
    // SQLite seeds its random numbers from this device.
    if (std::strcmp(path, "/dev/urandom") == 0)
        return open(path, flags, mode);
    const bool side = SideFile(path);
    struct stat before { };
    // Looked at before opening, as opening a pipe or device can itself block or have effects. A
    // missing path passes, so that SQLite can create the file.
    if ((side ? ::lstat(path, &before) : ::stat(path, &before)) == 0 && !Usable(before)) {
        errno = ENXIO;
        return -1;
    }
    // O_NONBLOCK keeps the open from waiting on a pipe that took the name since the check; fstat
    // below then judges what was really opened.
    const int opened = open(path, flags | O_NONBLOCK | (side ? O_NOFOLLOW : 0), mode);
    if (opened < 0)
        return opened;
    struct stat opening { };
    if (::fstat(opened, &opening) != 0 || !Usable(opening)) {
        ::close(opened);
        errno = ENXIO;
        return -1;
    }
    // Restores the blocking mode SQLite asked for.
    if (!(flags & O_NONBLOCK))
        ::fcntl(opened, F_SETFL, ::fcntl(opened, F_GETFL) & ~O_NONBLOCK);
    return opened;
}

} // namespace

void GuardDatabaseFiles()
{
    static std::once_flag guarded;
    std::call_once(guarded, [] {
        sqlite3_vfs* files = sqlite3_vfs_find(nullptr);
        if (!files || files->iVersion < 3 || !files->xGetSystemCall || !files->xSetSystemCall)
            return;
        const auto open = reinterpret_cast<OpenCall>(files->xGetSystemCall(files, "open"));
        if (!open)
            return;
        // Stored before the swap, so that GuardedOpen never finds it null.
        systemOpen = open;
        files->xSetSystemCall(files, "open", reinterpret_cast<sqlite3_syscall_ptr>(&GuardedOpen));
    });
}

} // namespace Platform
