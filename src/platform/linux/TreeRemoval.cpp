#include "Owners.h"

#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>
#include <functional>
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

// An item the walk below a folder found: the open folder holding it, its name there, what the system
// told of it (a link not followed) and its path below the walked folder.
struct Found {
    const Folder& folder;
    const char* name;
    const struct stat& item;
    const QString& path;
};

// Answers whether the walk goes into the folder it found; never asked to go into anything else.
using Visit = std::function<bool(const Found&)>;

// Walks the open folder, and the folders `visit` asks for down to `levels` below it, by open handles:
// a folder is entered only while its name still holds the folder that was looked at, never through a
// link, and in a folder others may add to only this user's items are shown.
void Walk(const Folder& folder, const QString& below, int levels, const Visit& visit)
{
    for (const QByteArray& entry : NamesIn(folder.handle)) {
        const char* name = entry.constData();
        struct stat item { };
        if (::fstatat(folder.handle, name, &item, AT_SYMLINK_NOFOLLOW) != 0 || (folder.shared && !Mine(item)))
            continue;
        const QString path = below + QFile::decodeName(entry);
        if (!visit({folder, name, item, path}) || !S_ISDIR(item.st_mode) || levels <= 0)
            continue;
        const int inner = ::openat(folder.handle, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (inner < 0)
            continue;
        struct stat opened { };
        if (::fstat(inner, &opened) == 0 && SameItem(opened, item))
            Walk(Opened(inner), path + QLatin1Char('/'), levels - 1, visit);
        ::close(inner);
    }
}

// Walks the folder at the path as Walk does; a link at the path is not followed: it may lead anywhere.
void WalkFolder(const QString& folder, int levels, const Visit& visit)
{
    if (folder.isEmpty())
        return;
    const int handle
        = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (handle < 0)
        return;
    Walk(Opened(handle), QString(), std::min(levels, kDeepest), visit);
    ::close(handle);
}

// Whether the name in the folder still holds the item that was looked at.
bool StillThere(const Found& found)
{
    struct stat now { };
    return ::fstatat(found.folder.handle, found.name, &now, AT_SYMLINK_NOFOLLOW) == 0
        && SameItem(now, found.item);
}

// The content of the regular file found, when its name still holds it.
std::optional<QByteArray> ContentOf(const Found& found)
{
    const int file = ::openat(
        found.folder.handle, found.name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (file < 0)
        return std::nullopt;
    struct stat opened { };
    std::optional<QByteArray> content;
    if (::fstat(file, &opened) == 0 && SameItem(opened, found.item) && S_ISREG(opened.st_mode)) {
        content = QByteArray(qsizetype(found.item.st_size), '\0');
        if (::read(file, content->data(), size_t(content->size())) != content->size())
            content.reset();
    }
    ::close(file);
    return content;
}

// Removes the regular file found when `doomed` picks it: true when it went.
bool RemovePickedFile(const Found& found, qint64 most, const FilePick& doomed)
{
    const qint64 size = found.item.st_size;
    const std::optional<QByteArray> content = size <= most ? ContentOf(found) : QByteArray();
    // Removed only while the name still holds the file that was judged.
    return content && doomed(size, *content) && StillThere(found)
        && ::unlinkat(found.folder.handle, found.name, 0) == 0;
}

// Removes the item of that name in the open folder, as first seen, with everything in it: true when
// nothing is left at the name.
bool RemoveWhole(const Folder& folder, const char* name, const struct stat& seen)
{
    RemoveEntry(seen.st_dev, folder, name, 0);
    struct stat now { };
    return ::fstatat(folder.handle, name, &now, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT;
}

// Removes the item found with everything in it, while its name still holds it: true when it went.
bool RemoveFound(const Found& found)
{
    return StillThere(found) && RemoveWhole(found.folder, found.name, found.item);
}

} // namespace

int RemoveFilesBelow(const QString& folder, int levels, qint64 most, const FilePick& doomed)
{
    int removed = 0;
    WalkFolder(folder, levels, [&](const Found& found) {
        if (S_ISREG(found.item.st_mode) && RemovePickedFile(found, most, doomed))
            ++removed;
        return S_ISDIR(found.item.st_mode);
    });
    return removed;
}

int RemoveEntriesBelow(const QString& folder, int levels, const EntryPick& pick)
{
    int removed = 0;
    WalkFolder(folder, levels, [&](const Found& found) {
        const bool isFolder = S_ISDIR(found.item.st_mode);
        switch (pick(found.path, isFolder, qint64(found.item.st_size))) {
        case EntryChoice::Enter:
            return isFolder;
        case EntryChoice::Remove:
            removed += RemoveFound(found) ? 1 : 0;
            return false;
        case EntryChoice::Keep:
            break;
        }
        return false;
    });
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
    const bool gone = ::fstatat(parent, name.constData(), &top, AT_SYMLINK_NOFOLLOW) == 0
        ? RemoveWhole(Opened(parent), name.constData(), top)
        : errno == ENOENT;
    ::close(parent);
    return gone;
}

} // namespace Platform
