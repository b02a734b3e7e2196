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

// The one road for a folder kept to this user: made with `most` when missing; then it must be a real
// folder (a link is never followed) of this user's, with no right beyond `most` and every right of
// `least` (set here when not). Empty when it is so; else why not, to follow the folder's name.
QString OwnFolderProblem(const QString& folder, mode_t most, mode_t least)
{
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), most) != 0 && errno != EEXIST)
        return QStringLiteral("cannot be made (%1)").arg(QString::fromLocal8Bit(strerror(errno)));
    // Looked at and changed by its open handle: a name swapped for a link meanwhile changes nothing.
    const int opened = open(path.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (opened < 0)
        return QStringLiteral("is not a folder");
    const auto closing = qScopeGuard([opened] { close(opened); });
    struct stat info { };
    if (fstat(opened, &info) != 0 || !S_ISDIR(info.st_mode))
        return QStringLiteral("is not a folder");
    if (CountedOwner(info) != geteuid())
        return QStringLiteral("belongs to another user");
    const mode_t kept = (info.st_mode & most) | least;
    if ((info.st_mode & 07777) != kept && fchmod(opened, kept) != 0)
        return least == S_IRWXU ? QStringLiteral("cannot be made private")
                                : QStringLiteral("may be written by other users");
    return {};
}

// This user's private folder below the base, made when missing; none, with the reason in `why`, when
// it cannot be had.
QString PrivateFolderIn(const QString& base, QString* why = nullptr)
{
    const QString folder = base + QStringLiteral("/pelloquin-") + QString::number(getuid());
    // Someone else's folder, or a link planted in a shared folder, is never used.
    const QString problem = OwnFolderProblem(folder, S_IRWXU, S_IRWXU);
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

QString OwnDataFolderProblem(const QString& folder)
{
    const QString problem = OwnFolderProblem(folder, S_IRWXU | S_IRGRP | S_IXGRP | S_IROTH | S_IXOTH, 0);
    return problem.isEmpty() ? QString() : QDir::toNativeSeparators(folder) + QLatin1Char(' ') + problem;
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
    for (const QString& base : std::as_const(bases)) {
        if (QFile::encodeName(base + file).size() <= longest)
            return PrivateFolderIn(base, why);
    }
    if (why)
        *why = QStringLiteral("no temporary folder has a path short enough for ") + fileName;
    return {};
}

QString OSName()
{
    return QStringLiteral("Linux");
}

} // namespace Platform
