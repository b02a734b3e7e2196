#include "platform/platform.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

namespace {

enum class Links { Followed, Refused };

int OpenFlags(QIODevice::OpenMode mode, Links links)
{
    // Without waiting: the name may have been made a FIFO since it was looked at.
    const int always = O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (links == Links::Refused ? O_NOFOLLOW : 0);
    if (!(mode & QIODevice::WriteOnly))
        return O_RDONLY | always;
    return O_WRONLY | O_CREAT | (mode & QIODevice::Append ? O_APPEND : 0) | always;
}

FileOpening Open(QFile& file, QIODevice::OpenMode mode, Links links)
{
    const bool writing = mode & QIODevice::WriteOnly;
    const QByteArray name = QFile::encodeName(file.fileName());
    if (name.isEmpty())
        return FileOpening::Failed;
    struct stat before { };
    const int looked
        = links == Links::Followed ? ::stat(name.constData(), &before) : ::lstat(name.constData(), &before);
    if (looked != 0) {
        if (!writing || errno != ENOENT)
            return FileOpening::Failed;
    } else if (!S_ISREG(before.st_mode)) {
        // Checked before the open too, so that no device is opened at all (some act on an open).
        return FileOpening::NotRegular;
    }
    int opened = -1;
    do
        opened = ::open(name.constData(), OpenFlags(mode, links), links == Links::Refused ? 0600 : 0666);
    while (opened < 0 && errno == EINTR);
    if (opened < 0)
        return errno == ENXIO || errno == ELOOP ? FileOpening::NotRegular : FileOpening::Failed;
    struct stat opening { };
    const bool stated = ::fstat(opened, &opening) == 0;
    if (!stated || !S_ISREG(opening.st_mode)) {
        ::close(opened);
        return stated ? FileOpening::NotRegular : FileOpening::Failed;
    }
    // Cut only once it is known to be a regular file.
    const bool cut = !writing || !(mode & QIODevice::Truncate) || ::ftruncate(opened, 0) == 0;
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags >= 0)
        ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
    if (!cut || !file.open(opened, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle)) {
        ::close(opened);
        return FileOpening::Failed;
    }
    return FileOpening::Opened;
}

} // namespace

FileOpening OpenRegularFile(QFile& file, QIODevice::OpenMode mode)
{
    return Open(file, mode, Links::Followed);
}

FileOpening OpenOwnFile(QFile& file, QIODevice::OpenMode mode)
{
    return Open(file, mode, Links::Refused);
}

QString ReopenableName(const QFile& file)
{
    return file.handle() < 0 ? QString() : QStringLiteral("/proc/self/fd/%1").arg(file.handle());
}

} // namespace Platform
