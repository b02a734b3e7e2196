#include "Owners.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QScopeGuard>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Platform {

QString ProgramFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    const QFileInfo self(QStringLiteral("/proc/self/exe"));
    const QString target = self.symLinkTarget();
    return target.isEmpty() ? QString() : QFileInfo(target).absolutePath();
}

QString AppDataFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
}

QString SystemTempFolder()
{
    return QDir::tempPath();
}

namespace {

// Whether the folder's own rights (its lstat) keep every other user from changing what it holds: it
// is this user's, or the superuser's, and no group or other user may write in it.
bool ClosedToOthers(const struct stat& info)
{
    const uid_t owner = CountedOwner(info);
    return (owner == geteuid() || owner == 0) && (info.st_mode & (S_IWGRP | S_IWOTH)) == 0;
}

// What may stand at a folder's name in place of the folder itself.
enum class AtName {
    FolderOnly, // a link there is refused
    OwnLink, // a link in a folder closed to others is followed
};

// An open handle (O_PATH) on the folder at the path, made with `mode` when `make` and missing; a link at
// the name only as `atName` allows. -1, with why in `why`, when there is none to be had.
int OpenOwnFolderPath(const QByteArray& path, mode_t mode, bool make, AtName atName, QString& why)
{
    if (make && mkdir(path.constData(), mode) != 0 && errno != EEXIST) {
        why = QStringLiteral("cannot be made (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
        return -1;
    }
    why = QStringLiteral("is not a folder");
    const QByteArray parentPath = QFile::encodeName(QFileInfo(QFile::decodeName(path)).absolutePath());
    const QByteArray name = QFile::encodeName(QFileInfo(QFile::decodeName(path)).fileName());
    const int parent = open(parentPath.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (parent < 0)
        return -1;
    const auto closing = qScopeGuard([parent] { close(parent); });
    // Handles that need no right to read: another user's closed folder is still told for what it is.
    const int item = openat(parent, name.constData(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
    struct stat info { };
    if (item < 0 || fstat(item, &info) != 0 || !S_ISLNK(info.st_mode))
        return item;
    close(item);
    // Only this user can have put the link there, or change it now.
    struct stat holder { };
    if (atName != AtName::OwnLink || fstat(parent, &holder) != 0)
        return -1;
    if (!ClosedToOthers(holder) || CountedOwner(holder) != geteuid()) {
        why = QStringLiteral("is a link in a folder other users may change");
        return -1;
    }
    return openat(parent, name.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
}

// The one road for a folder kept to this user: made with `most` when `make` and missing; then it must
// be a real folder (a link only as `atName` allows) of this user's, with no right beyond `most` and
// every right of `least` (set here when not). Empty when it is so; else why not, to follow the folder's
// name.
QString OwnFolderProblem(const QString& folder, mode_t most, mode_t least, bool make, AtName atName)
{
    QString why;
    const int opened = OpenOwnFolderPath(QFile::encodeName(folder), most, make, atName, why);
    if (opened < 0)
        return why;
    // Looked at and changed by its open handle: a name swapped for a link meanwhile changes nothing.
    const auto closing = qScopeGuard([opened] { close(opened); });
    struct stat info { };
    if (fstat(opened, &info) != 0 || !S_ISDIR(info.st_mode))
        return QStringLiteral("is not a folder");
    if (CountedOwner(info) != geteuid())
        return QStringLiteral("belongs to another user");
    const mode_t kept = (info.st_mode & most) | least;
    const QByteArray handle = "/proc/self/fd/" + QByteArray::number(opened);
    if ((info.st_mode & 07777) != kept && chmod(handle.constData(), kept) != 0)
        return (most & (S_IRWXG | S_IRWXO)) == 0 ? QStringLiteral("cannot be made private")
                                                 : QStringLiteral("may be written by other users");
    return {};
}

// This user's private folder below the base, made when missing; none, with the reason in `why`, when
// it cannot be had.
QString PrivateFolderIn(const QString& base, QString* why = nullptr)
{
    const QString folder = base + QStringLiteral("/pelloquin-") + QString::number(getuid());
    // Someone else's folder, or a link planted in a shared folder, is never used.
    const QString problem = OwnFolderProblem(folder, S_IRWXU, S_IRWXU, true, AtName::FolderOnly);
    if (problem.isEmpty())
        return folder;
    if (why)
        *why = QDir::toNativeSeparators(folder) + QLatin1Char(' ') + problem;
    return {};
}

// The runtime folder, when the environment names one that is there.
QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() || !QFileInfo(runtime).isDir() ? QString() : runtime;
}

} // namespace

QString OwnDataFolderProblem(const QString& folder, bool throughOwnLink)
{
    const QString problem
        = OwnFolderProblem(folder, S_IRWXU, 0, true, throughOwnLink ? AtName::OwnLink : AtName::FolderOnly);
    return problem.isEmpty() ? QString() : QDir::toNativeSeparators(folder) + QLatin1Char(' ') + problem;
}

QString OwnSharedFolderProblem(const QString& folder)
{
    const QString problem = OwnFolderProblem(
        folder, S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH, 0, false, AtName::OwnLink);
    return problem.isEmpty() ? QString() : QDir::toNativeSeparators(folder) + QLatin1Char(' ') + problem;
}

QString OthersCanReplace(const QString& item, const QString& within)
{
    const QString real = QFileInfo(item).canonicalFilePath();
    if (real.isEmpty())
        return QDir::toNativeSeparators(item) + QStringLiteral(" cannot be found");
    const QString top = QFileInfo(within).canonicalFilePath();
    // From the item up to the folder it was taken from, or to the root when a link led out of it.
    for (QString level = real;; level = QFileInfo(level).path()) {
        struct stat info { };
        if (lstat(QFile::encodeName(level).constData(), &info) != 0)
            return QDir::toNativeSeparators(level) + QStringLiteral(" cannot be found");
        const uid_t owner = CountedOwner(info);
        if (owner != geteuid() && owner != 0)
            return QDir::toNativeSeparators(level) + QStringLiteral(" belongs to another user");
        if (!ClosedToOthers(info))
            return QDir::toNativeSeparators(level) + QStringLiteral(" may be written by other users");
        if (level == top || level == QLatin1String("/"))
            return {};
    }
}

QString PrivateTempFolder()
{
    const QString runtime = RuntimeFolder();
    return PrivateFolderIn(runtime.isEmpty() ? QDir::tempPath() : runtime);
}

QString ShortPrivateTempFolder(const QString& fileName, qsizetype longest, QString* why)
{
    QStringList bases{RuntimeFolder(), QDir::tempPath(), QStringLiteral("/tmp")};
    bases.removeAll(QString());
    bases.removeDuplicates();
    const QString file
        = QStringLiteral("/pelloquin-") + QString::number(getuid()) + QLatin1Char('/') + fileName;
    // One that another user took is passed over as one too long is: every copy passes it alike.
    QStringList taken;
    for (const QString& base : std::as_const(bases)) {
        QString problem;
        if (QFile::encodeName(base + file).size() > longest)
            continue;
        if (const QString folder = PrivateFolderIn(base, &problem); !folder.isEmpty())
            return folder;
        taken << problem;
    }
    if (why)
        *why = taken.isEmpty() ? QStringLiteral("no temporary folder has a path short enough for ") + fileName
                               : taken.join(QStringLiteral(", and "));
    return {};
}

QString OSName()
{
    return QStringLiteral("Linux");
}

} // namespace Platform
