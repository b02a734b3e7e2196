/*
 * Reads an own configuration file within the size limit; on failure the caller's text stays
 * unchanged.
 */
#include "mainwindow/gamepage/ConfigSource.h"

#include "core/LocalDB.h"

namespace ConfigSource {

bool ReadOwn(const QString& file, QString& text)
{
    QByteArray content;
    if (!LocalDB::ReadFile(file, content, kLongest))
        return false;
    text = QString::fromUtf8(content);
    return true;
}

} // namespace ConfigSource
