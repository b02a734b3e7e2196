#include "platform/platform.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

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

QString PrivateFolderIn(const QString& base)
{
    const QString folder = base + QStringLiteral("/pelloquin-") + QString::number(getuid());
    const QByteArray path = QFile::encodeName(folder);
    if (mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return {};
    struct stat info { };
    // Someone else's folder, or a link planted in a shared folder, is never used.
    if (lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != getuid())
        return {};
    if ((info.st_mode & 0777) != 0700 && chmod(path.constData(), 0700) != 0)
        return {};
    return folder;
}

} // namespace

QString PrivateTempFolder()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (base.isEmpty() || !QFileInfo(base).isDir())
        base = QDir::tempPath();
    return PrivateFolderIn(base);
}

QString ShortPrivateTempFolder()
{
    return PrivateFolderIn(QStringLiteral("/tmp"));
}

QString OSName()
{
    return QStringLiteral("Linux");
}

} // namespace Platform
