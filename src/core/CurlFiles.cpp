#include "core/Curl.h"

#include "platform/platform.h"

#include <QFile>
#include <QRandomGenerator>

namespace Net {

namespace {

constexpr int kNameBytes = 6;

QString RandomHex()
{
    QByteArray random(kNameBytes, Qt::Uninitialized);
    for (char& byte : random)
        byte = char(QRandomGenerator::system()->bounded(256));
    return QString::fromLatin1(random.toHex());
}

} // namespace

QString CurlExe()
{
    return Platform::CurlProgram();
}

QString TempFile(const QString& tag)
{
    const QString folder = Platform::PrivateTempFolder();
    if (folder.isEmpty())
        return {};
    return folder + QStringLiteral("/pelloquin-") + tag + QLatin1Char('-') + RandomHex();
}

QString PartFileBeside(const QString& file)
{
    return file + QLatin1Char('-') + RandomHex() + QStringLiteral(".part");
}

bool WritePrivateFile(const QString& file, const QByteArray& data)
{
    if (file.isEmpty())
        return false;
    QFile out(file);
    if (!out.open(
            QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        return false;
    const bool written = out.write(data) == data.size() && out.flush();
    out.close();
    if (!written)
        out.remove();
    return written;
}

void RemoveFiles(const CurlCommandLine& command)
{
    RemoveFile(command.headerFile);
    RemoveFile(command.bodyFile);
    RemoveFile(command.urlFile);
}

} // namespace Net
