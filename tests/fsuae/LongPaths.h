#pragma once

// Paths of an exact length in bytes for the cases on FS-UAE's path limits: folders of at most 200
// bytes each, so that every level can be made.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <algorithm>

namespace long_paths {

// `folder`, then levels of "a", then the name (with "x" in front where one byte is left over), the
// whole `bytes` long; `folder` and `name` in ASCII.
inline QString PathOf(const QString& folder, qsizetype bytes, QString name)
{
    QString path = folder;
    for (;;) {
        const qsizetype left = bytes - path.size() - 1 - name.size();
        if (left <= 0)
            break;
        if (left == 1)
            name.prepend(QLatin1Char('x'));
        else
            path += QLatin1Char('/') + QString(std::min<qsizetype>(200, left - 1), QLatin1Char('a'));
    }
    return path + QLatin1Char('/') + name;
}

// Makes the file with that many zero bytes, and its folders.
inline bool MadeFile(const QString& path, qsizetype size)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(QByteArray(size, '\0')) == size;
}

} // namespace long_paths
