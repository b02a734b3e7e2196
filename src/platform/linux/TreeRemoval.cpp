#include "Owners.h"

#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <optional>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

namespace {

// A folder that others fill while it is emptied is emptied again, this many times at most.
constexpr int kTries = 3;
// Deeper folders stay: each level holds a handle open and a frame on the stack.
constexpr int kDeepest = 256;

bool SameItem(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// Others than its owner may add to the folder (the system's temporary folder).
bool SharedFolder(const struct stat& folder)
{
    return (folder.st_mode & (S_IWGRP | S_IWOTH | S_ISVTX)) != 0;
}

bool Mine(const struct stat& item)
{
    return CountedOwner(item) == ::geteuid();
}

// The open folder, its handle and whether others may add to it.
struct Folder {
    int handle = -1;
    bool shared = false;
};

// `device` is the file system of the item first asked for: another one mounted inside is not entered.
void RemoveEntry(dev_t device, const Folder& parent, const char* name, int depth);

Folder Opened(int handle)
{
    struct stat info { };
    return {handle, ::fstat(handle, &info) == 0 && SharedFolder(info)};
}

std::vector<QByteArray> NamesIn(int folder)
{
    std::vector<QByteArray> names;
    // The listing takes a handle of its own: closing it leaves the folder's open.
    const int listing = ::dup(folder);
    DIR* dir = listing < 0 ? nullptr : ::fdopendir(listing);
    if (!dir) {
        if (listing >= 0)
            ::close(listing);
        return names;
    }
    while (const dirent* entry = ::readdir(dir)) {
        const QByteArray entryName(entry->d_name);
        if (entryName != "." && entryName != "..")
            names.push_back(entryName);
    }
    ::closedir(dir);
    return names;
}

void Empty(dev_t device, int folder, int depth)
{
    const Folder opened = Opened(folder);
    for (const QByteArray& name : NamesIn(folder))
        RemoveEntry(device, opened, name.constData(), depth);
}

// One try at the folder found at the name: emptied through its own handle, then removed. False when
// it is to be tried again (something else took its name, or was put in it meanwhile).
bool RemoveFolder(dev_t device, int parent, const char* name, const struct stat& seen, int depth)
{
    if (seen.st_dev != device || depth >= kDeepest)
        return true;
    const int folder = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (folder < 0)
        return errno != ELOOP && errno != ENOTDIR;
    struct stat opened { };
    const bool same = ::fstat(folder, &opened) == 0 && SameItem(opened, seen);
    if (same)
        Empty(device, folder, depth + 1);
    ::close(folder);
    if (!same)
        return false;
    if (::unlinkat(parent, name, AT_REMOVEDIR) == 0)
        return true;
    return errno != ENOTEMPTY && errno != EEXIST && errno != ENOTDIR;
}

// Removes the item of that name in the open folder: a link or file by its name, a folder through its
// own handle. What another user has put in a shared folder is left alone.
void RemoveEntry(dev_t device, const Folder& parent, const char* name, int depth)
{
    for (int tries = 0; tries < kTries; ++tries) {
        struct stat item { };
        if (::fstatat(parent.handle, name, &item, AT_SYMLINK_NOFOLLOW) != 0 || (parent.shared && !Mine(item)))
            return;
        if (!S_ISDIR(item.st_mode)) {
            if (::unlinkat(parent.handle, name, 0) == 0 || errno != EISDIR)
                return;
        } else if (RemoveFolder(device, parent.handle, name, item, depth)) {
            return;
        }
    }
}

// The content of the regular file of that name in the folder, when it is the one `seen` describes.
std::optional<QByteArray> ContentOf(int folder, const char* name, const struct stat& seen)
{
    const int file = ::openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    struct stat opened { };
    std::optional<QByteArray> content;
    if (::fstat(file, &opened) == 0 && SameItem(opened, seen) && S_ISREG(opened.st_mode)) {
        content = QByteArray(qsizetype(seen.st_size), '\0');
        if (::read(file, content->data(), size_t(content->size())) != content->size())
            content.reset();
    }
    ::close(file);
    return content;
}

int RemoveFilesIn(const Folder& folder, int levels, qint64 most, const FilePick& doomed)
{
    int removed = 0;
    for (const QByteArray& entry : NamesIn(folder.handle)) {
        const char* name = entry.constData();
        struct stat item { };
        if (::fstatat(folder.handle, name, &item, AT_SYMLINK_NOFOLLOW) != 0 || (folder.shared && !Mine(item)))
            continue;
        if (S_ISDIR(item.st_mode) && levels > 0) {
            const int below = ::openat(folder.handle, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (below < 0)
                continue;
            struct stat opened { };
            if (::fstat(below, &opened) == 0 && SameItem(opened, item))
                removed += RemoveFilesIn(Opened(below), levels - 1, most, doomed);
            ::close(below);
        } else if (S_ISREG(item.st_mode)) {
            const std::optional<QByteArray> content
                = item.st_size <= most ? ContentOf(folder.handle, name, item) : QByteArray();
            struct stat now { };
            // Removed only while the name still holds the file that was judged.
            if (content && doomed(item.st_size, *content)
                && ::fstatat(folder.handle, name, &now, AT_SYMLINK_NOFOLLOW) == 0 && SameItem(now, item)
                && ::unlinkat(folder.handle, name, 0) == 0)
                ++removed;
        }
    }
    return removed;
}

} // namespace

int RemoveFilesBelow(const QString& folder, int levels, qint64 most, const FilePick& doomed)
{
    if (folder.isEmpty())
        return 0;
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return 0;
    const int removed = RemoveFilesIn(Opened(handle), std::min(levels, kDeepest), most, doomed);
    ::close(handle);
    return removed;
}

bool RemoveTree(const QString& path)
{
    if (path.isEmpty())
        return true;
    QString named = path;
    while (named.size() > 1 && named.endsWith(QLatin1Char('/')))
        named.chop(1);
    const QFileInfo item(named);
    const QByteArray name = QFile::encodeName(item.fileName());
    if (name.isEmpty() || name == "." || name == "..")
        return false;
    const int parent
        = ::open(QFile::encodeName(item.absolutePath()).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return errno == ENOENT;
    struct stat top { };
    if (::fstatat(parent, name.constData(), &top, AT_SYMLINK_NOFOLLOW) == 0)
        RemoveEntry(top.st_dev, Opened(parent), name.constData(), 0);
    const bool gone = ::fstatat(parent, name.constData(), &top, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
    ::close(parent);
    return gone;
}

} // namespace Platform
