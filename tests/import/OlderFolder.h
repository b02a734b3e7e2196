#pragma once

// A small folder tree made by a test, with the hostile entries an older installation may hold.

#include <QByteArray>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/stat.h>

class OlderFolder {
public:
    QString Path() const { return dir.path(); }
    QString File(const QString& relative) const { return dir.filePath(relative); }

    // Writes the file, with its folders, and gives it the modification time (seconds since 1970) when set.
    QString Write(const QString& relative, const QByteArray& content, qint64 time = 0) const
    {
        const QString path = File(relative);
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile out(path);
        if (out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            out.write(content);
            out.flush();
            if (time > 0)
                out.setFileTime(QDateTime::fromSecsSinceEpoch(time), QFileDevice::FileModificationTime);
        }
        return path;
    }
    void Folder(const QString& relative) const { QDir().mkpath(File(relative)); }
    void Link(const QString& relative, const QString& target) const
    {
        QDir().mkpath(QFileInfo(File(relative)).absolutePath());
        QFile::link(target, File(relative));
    }
    void Pipe(const QString& relative) const
    {
        QDir().mkpath(QFileInfo(File(relative)).absolutePath());
        ::mkfifo(QFile::encodeName(File(relative)).constData(), 0600);
    }
    // Folders nested `levels` deep below `relative`, named d1, d2, ..., with a file "f" in the last.
    QString Deep(const QString& relative, int levels, const QByteArray& content) const
    {
        QString path = relative;
        for (int i = 1; i <= levels; ++i)
            path += QStringLiteral("/d") + QString::number(i);
        return Write(path + QStringLiteral("/f"), content);
    }
    QByteArray Read(const QString& relative) const
    {
        QFile in(File(relative));
        return in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
    }
    qint64 Time(const QString& relative) const
    {
        return QFileInfo(File(relative)).lastModified().toSecsSinceEpoch();
    }

private:
    QTemporaryDir dir;
};
