#include "Owners.h"

#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>
#include <cstring>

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

// This user's private folder below the base, made when missing; none, with the reason in `why`, when
// it cannot be had.
QString PrivateFolderIn(const QString& base, QString* why = nullptr)
{
    const QString folder = base + QStringLiteral("/pelloquin-") + QString::number(getuid());
    const QByteArray path = QFile::encodeName(folder);
    const auto refuse = [&](const QString& reason) {
        if (why)
            *why = QDir::toNativeSeparators(folder) + QStringLiteral(" ") + reason;
        return QString();
    };
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return refuse(QStringLiteral("cannot be made (%1)").arg(QString::fromLocal8Bit(strerror(errno))));
    struct stat info { };
    // Someone else's folder, or a link planted in a shared folder, is never used.
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode))
        return refuse(QStringLiteral("is not a folder"));
    if (CountedOwner(info) != geteuid())
        return refuse(QStringLiteral("belongs to another user"));
    if ((info.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0)
        return refuse(QStringLiteral("cannot be made private"));
    return folder;
}

// The runtime folder, when the environment names one that is there.
QString RuntimeFolder()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    return runtime.isEmpty() || !QFileInfo(runtime).isDir() ? QString() : runtime;
}

} // namespace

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
