/*
 * Small file helpers and the failure texts that the web requests share.
 */
#include "core/Net.h"

#include "core/LocalDB.h"

#include <QFile>

namespace Net {

QByteArray ReadFile(const QString& file)
{
    if (file.isEmpty())
        return {};
    QFile in(file);
    if (!LocalDB::OpenToRead(in))
        return {};
    QByteArray content = in.readAll();
    // Checked after the read because `readAll` hands back whatever it got before an error: a file
    // cut short that way gives nothing, just like an empty one.
    return in.error() == QFileDevice::NoError ? content : QByteArray();
}

QString TooLargeMessage(qint64 limit)
{
    return QStringLiteral("the reply is longer than %1 bytes").arg(limit);
}

QString AnswerNote(int status)
{
    return status > 0 ? QStringLiteral("(%1)").arg(status) : QStringLiteral("(no answer from the server)");
}

QString NoDiskSpaceMessage()
{
    return QStringLiteral("not enough disk space");
}

void RemoveFile(const QString& file)
{
    if (!file.isEmpty() && QFile::exists(file))
        QFile::remove(file);
}

} // namespace Net
