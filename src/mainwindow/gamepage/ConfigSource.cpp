#include "mainwindow/gamepage/ConfigSource.h"

#include "core/LocalDB.h"

#include <QFile>

namespace ConfigSource {

bool ReadOwn(const QString& file, QString& text)
{
    QFile own(file);
    if (!LocalDB::OpenToRead(own) || own.size() > kLongest)
        return false;
    text = QString::fromUtf8(own.readAll());
    return true;
}

} // namespace ConfigSource
