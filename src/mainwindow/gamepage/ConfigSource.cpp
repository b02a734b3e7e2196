#include "mainwindow/gamepage/ConfigSource.h"

#include <QFile>

namespace ConfigSource {

bool ReadOwn(const QString& file, QString& text)
{
    QFile own(file);
    if (!own.open(QIODevice::ReadOnly) || own.size() > kLongest)
        return false;
    text = QString::fromUtf8(own.readAll());
    return true;
}

} // namespace ConfigSource
