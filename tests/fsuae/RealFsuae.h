#pragma once

// What the cases that run the distribution's FS-UAE share: waiting for it, and reading what it wrote
// about a run: its log, and the settings it took from one configuration file.

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

namespace real_fsuae {

// Runs the event loop until the condition holds; false after the time-out.
inline bool WaitFor(const std::function<bool()>& condition, int ms)
{
    QDeadlineTimer deadline(ms);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        QCoreApplication::processEvents();
        QThread::msleep(50);
    }
    return true;
}

inline QString Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// The settings FS-UAE went by from the file: the first logged of each key that was not passed over.
inline QMap<QString, QString> TakenSettings(const QString& log, const QString& file)
{
    QMap<QString, QString> taken;
    const QStringList lines = log.split(QLatin1Char('\n'));
    const qsizetype header = lines.indexOf(QStringLiteral("config (") + file + QLatin1Char(')'));
    for (qsizetype i = header + 3; header >= 0 && i < lines.size(); ++i) {
        const QString& line = lines[i];
        const qsizetype equals = line.indexOf(QLatin1String(" = "));
        if (line.isEmpty() || line.startsWith(QLatin1String("- ")) || equals < 0)
            break;
        if (!line.endsWith(QLatin1String(" (ignored)")))
            taken.insert(line.left(equals), line.mid(equals + 3));
    }
    return taken;
}

inline bool Within(const QString& path, const QString& folder)
{
    return path == folder || path.startsWith(folder + QLatin1Char('/'));
}

} // namespace real_fsuae
