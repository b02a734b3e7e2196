#include "mainwindow/gamepage/ConfigSource.h"

#include <QFile>

namespace ConfigSource {

bool ReadOwn(const QString& file, QString& text)
{
    // Configurations are a few kilobytes; a huge file is not one.
    constexpr qint64 kLongest = 4 * 1024 * 1024;
    QFile own(file);
    if (!own.open(QIODevice::ReadOnly) || own.size() > kLongest)
        return false;
    text = QString::fromUtf8(own.readAll());
    return true;
}

} // namespace ConfigSource
