#include "core/BoundedLog.h"

#include "core/LocalDB.h"

#include <QFileInfo>

void AppendBoundedLine(const QString& file, const QString& line, qint64 keepAtMost)
{
    const QFileInfo info(file);
    QByteArray text;
    if (info.exists() && info.size() <= keepAtMost)
        text = LocalDB::ReadAll(file, keepAtMost);
    text += line.toUtf8();
    LocalDB::WriteAll(file, text);
}
