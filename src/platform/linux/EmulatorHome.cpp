#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Platform {

namespace {

const QString kBaseName = QStringLiteral("FS-UAE");

QString ConfigFile(const QString& relative)
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + relative;
}

// The first line of a small text file, without the blanks at its end; "" when it cannot be read.
QString FirstLine(const QString& path)
{
    QFile file(path);
    if (OpenRegularFile(file) != FileOpening::Opened)
        return {};
    QString line = QString::fromLocal8Bit(file.read(4096)).section(QLatin1Char('\n'), 0, 0);
    while (!line.isEmpty() && line.back().isSpace())
        line.chop(1);
    return line;
}

// The documents folder the user's folder settings name (`XDG_DOCUMENTS_DIR` in `user-dirs.dirs`),
// when it exists; none when they name none: FS-UAE does not guess one.
QString DocumentsFolder(const QString& home)
{
    QFile file(ConfigFile(QStringLiteral("user-dirs.dirs")));
    if (OpenRegularFile(file) != FileOpening::Opened)
        return {};
    const QString key = QStringLiteral("XDG_DOCUMENTS_DIR=");
    for (const QString& raw : QString::fromLocal8Bit(file.read(64 * 1024)).split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (!line.startsWith(key))
            continue;
        QString value = line.mid(key.size());
        if (value.size() < 2 || !value.startsWith(QLatin1Char('"')) || !value.endsWith(QLatin1Char('"')))
            return {};
        value = value.mid(1, value.size() - 2);
        if (value.startsWith(QLatin1String("$HOME")))
            value = home + value.mid(5);
        if (!QDir::isAbsolutePath(value) || !QFileInfo(value).isDir())
            return {};
        return QDir::cleanPath(value);
    }
    return {};
}

} // namespace

QString EmulatorHomeFolder()
{
    // FS-UAE's own order: its variable, its `base-dir` file, an existing `FS-UAE` in the home folder,
    // then `FS-UAE` in the documents folder, else in the home folder.
    const QString variable = qEnvironmentVariable("FS_UAE_BASE_DIR");
    if (!variable.isEmpty())
        return QDir::cleanPath(variable);
    const QString chosen = FirstLine(ConfigFile(QStringLiteral("fs-uae/base-dir")));
    if (QDir::isAbsolutePath(chosen))
        return QDir::cleanPath(chosen);
    const QString home = QDir::homePath();
    const QString inHome = home + QLatin1Char('/') + kBaseName;
    if (QFileInfo::exists(inHome))
        return inHome;
    const QString documents = DocumentsFolder(home);
    return documents.isEmpty() ? inHome : documents + QLatin1Char('/') + kBaseName;
}

} // namespace Platform
