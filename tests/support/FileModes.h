#pragma once

// A file's or folder's permission bits (links followed), read and set as the system keeps them.

#include <QFile>
#include <QString>

#include <sys/stat.h>

// The bits, 0 when the item cannot be looked at.
inline unsigned ModeOf(const QString& path)
{
    struct stat info { };
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : 0;
}

inline bool SetModeOf(const QString& path, unsigned mode)
{
    return ::chmod(QFile::encodeName(path).constData(), mode) == 0;
}
