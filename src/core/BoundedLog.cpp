#include "core/BoundedLog.h"

#include "core/LocalDB.h"
#include "platform/platform.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Adds the text at the file's end, or in place of its old text when `restart`; the file is made when
// missing. A link at its name (made since room was made) is refused, never written through.
bool WriteInPlace(const QString& file, const QByteArray& text, bool restart)
{
    QFile out(file);
    const QIODevice::OpenMode mode
        = QIODevice::WriteOnly | (restart ? QIODevice::Truncate : QIODevice::Append);
    if (Platform::OpenOwnFile(out, mode) != Platform::FileOpening::Opened)
        return false;
    return out.write(text) == text.size() && out.flush();
}

} // namespace

void AppendBoundedLine(const QString& file, const QString& line, qint64 keepAtMost)
{
    if (!LocalDB::MakeRoomForOwnFile(file, 2 * keepAtMost))
        return;
    WriteInPlace(file, line.toUtf8(), QFileInfo(file).size() > keepAtMost);
}

bool AppendWithin(const QString& file, const QByteArray& text, qint64 most)
{
    return text.size() <= most && LocalDB::MakeRoomForOwnFile(file, most - text.size())
        && WriteInPlace(file, text, false);
}
