#include "platform/platform.h"

#include <QFile>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace Platform {

FileOpening OpenRegularFile(QFile& file)
{
    const QByteArray name = QFile::encodeName(file.fileName());
    struct stat before { };
    if (name.isEmpty() || ::stat(name.constData(), &before) != 0)
        return FileOpening::Failed;
    // Checked before the open too, so that no device is opened at all (some act on an open).
    if (!S_ISREG(before.st_mode))
        return FileOpening::NotRegular;
    // Without waiting: the name may have been made a FIFO since it was looked at.
    int opened = -1;
    do
        opened = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    while (opened < 0 && errno == EINTR);
    if (opened < 0)
        return errno == ENXIO ? FileOpening::NotRegular : FileOpening::Failed;
    struct stat opening { };
    const bool stated = ::fstat(opened, &opening) == 0;
    if (!stated || !S_ISREG(opening.st_mode)) {
        ::close(opened);
        return stated ? FileOpening::NotRegular : FileOpening::Failed;
    }
    const int flags = ::fcntl(opened, F_GETFL);
    if (flags >= 0)
        ::fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
    if (!file.open(opened, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(opened);
        return FileOpening::Failed;
    }
    return FileOpening::Opened;
}

} // namespace Platform
