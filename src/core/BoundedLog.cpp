#include "core/BoundedLog.h"

#include "core/LocalDB.h"

#include <QFileInfo>

void AppendBoundedLine(const QString& file, const QString& line, qint64 keepAtMost)
{
    const qint64 most = 2 * keepAtMost;
    if (!LocalDB::MakeRoomForOwnFile(file, most))
        return;
    // A restart is written beside and put in place: a full disk leaves the old text, never an empty log.
    if (QFileInfo(file).size() > keepAtMost)
        LocalDB::WriteOwnFile(file, line.toUtf8(), most);
    else
        LocalDB::AppendToOwnFile(file, line.toUtf8());
}

bool AppendWithin(const QString& file, const QByteArray& text, qint64 most)
{
    return text.size() <= most && LocalDB::MakeRoomForOwnFile(file, most - text.size())
        && LocalDB::AppendToOwnFile(file, text);
}
