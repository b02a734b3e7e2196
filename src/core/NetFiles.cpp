#include "core/Net.h"

#include <QFile>

namespace Net {

QByteArray ReadFile(const QString& file)
{
    if (file.isEmpty())
        return {};
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QByteArray content = in.readAll();
    return in.error() == QFileDevice::NoError ? content : QByteArray();
}

void RemoveFile(const QString& file)
{
    if (!file.isEmpty() && QFile::exists(file))
        QFile::remove(file);
}

} // namespace Net
