#include "platform/platform.h"

#include "Owners.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

bool OwnedByThisUser(const QString& path)
{
    struct stat info { };
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    return CountedOwner(info) == ::geteuid();
}

bool FlushToDisk(int fileHandle)
{
    return ::fsync(fileHandle) == 0;
}

void EndProcessNow(int code)
{
    ::_exit(code);
}

} // namespace Platform
