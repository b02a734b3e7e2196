#include "platform/linux/UserDirs.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>

namespace Platform {

namespace {

// The folder the settings name when it is an absolute one, else the usual one in the home folder.
QString UserFolder(const QString& key, const QString& usual)
{
    const QString named = UserDirsFolder(key);
    if (QDir::isAbsolutePath(named))
        return QDir::cleanPath(named);
    return QDir::homePath() + QLatin1Char('/') + usual;
}

} // namespace

QString ConfigFile(const QString& relative)
{
    // The configuration folder's name alone: Qt reads no file for it.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + relative;
}

QString UserDirsFolder(const QString& key)
{
    QFile file(ConfigFile(QStringLiteral("user-dirs.dirs")));
    if (OpenRegularFile(file) != FileOpening::Opened)
        return {};
    const QString start = key + QLatin1Char('=');
    for (const QString& raw : QString::fromLocal8Bit(file.read(64 * 1024)).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.startsWith(start))
            continue;
        QString value = line.mid(start.size());
        if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
            return {};
        value = value.mid(1, value.size() - 2);
        if (value.startsWith(QLatin1String("$HOME")))
            value = QDir::homePath() + value.mid(5);
        return value;
    }
    return {};
}

QString DesktopFolder()
{
    return UserFolder(QStringLiteral("XDG_DESKTOP_DIR"), QStringLiteral("Desktop"));
}

QString PicturesFolder()
{
    return UserFolder(QStringLiteral("XDG_PICTURES_DIR"), QStringLiteral("Pictures"));
}

} // namespace Platform
