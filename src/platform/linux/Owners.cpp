#include "Owners.h"

#include "platform/platform.h"

#include <QFile>
#include <QList>
#include <QMutex>
#include <QSet>

#include <unistd.h>

namespace Platform {

namespace {

struct FileIdentity {
    dev_t device = 0;
    ino_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};

// What a test marked, read by the census's worker threads too.
QMutex markedLock;
QList<FileIdentity> markedFiles;
QSet<qint64> markedProcesses;

} // namespace

void CountAsAnotherUsersForTest(const QStringList& files, const QList<qint64>& processIds)
{
    const QMutexLocker hold(&markedLock);
    markedFiles.clear();
    for (const QString& file : files) {
        struct stat info { };
        if (::lstat(QFile::encodeName(file).constData(), &info) == 0)
            markedFiles.append({info.st_dev, info.st_ino});
    }
    markedProcesses = QSet<qint64>(processIds.begin(), processIds.end());
}

// A marked entry's owner is taken to be the user after this one: any user but this one would do.
uid_t CountedOwner(const struct stat& info)
{
    const QMutexLocker hold(&markedLock);
    return markedFiles.contains(FileIdentity{info.st_dev, info.st_ino}) ? ::geteuid() + 1 : info.st_uid;
}

uid_t CountedUser(qint64 processId, uid_t user)
{
    const QMutexLocker hold(&markedLock);
    return markedProcesses.contains(processId) ? ::getuid() + 1 : user;
}

} // namespace Platform
