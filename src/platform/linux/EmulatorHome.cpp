#include "platform/linux/UserDirs.h"
#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Platform {

namespace {

const QString kBaseName = QStringLiteral("FS-UAE");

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

// The documents folder the user's folder settings name (`XDG_DOCUMENTS_DIR`), when it exists; none when
// they name none: FS-UAE does not guess one.
QString DocumentsFolder()
{
    const QString named = UserDirsFolder(QStringLiteral("XDG_DOCUMENTS_DIR"));
    if (!QDir::isAbsolutePath(named) || !QFileInfo(named).isDir())
        return {};
    return QDir::cleanPath(named);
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
    const QString documents = DocumentsFolder();
    return documents.isEmpty() ? inHome : documents + QLatin1Char('/') + kBaseName;
}

} // namespace Platform
