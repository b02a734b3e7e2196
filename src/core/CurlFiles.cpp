#include "core/Curl.h"

#include "platform/platform.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>

#include <functional>

namespace Net {

namespace {

constexpr int kNameBytes = 6;

// The run that names a file: its process id and start, so that a later run tells its own files from
// those of an earlier run that is gone, whatever process has the id by then.
QString RunMark()
{
    static const QString mark = [] {
        const Platform::ProcessHandle self = Platform::ProcessHandleOf(Platform::ProcessId());
        return QStringLiteral("%1-%2").arg(self.id).arg(self.started);
    }();
    return mark;
}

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
    return folder + QStringLiteral("/pelloquin-") + tag + QLatin1Char('-') + RunMark() + QLatin1Char('-')
        + RandomHex();
}

namespace {

// Removes the request files of the private temporary folder whose run (process id and start) the
// test picks; the number removed.
int RemoveRequestFiles(const std::function<bool(const QString& id, const QString& started)>& whose)
{
    const QString folder = Platform::PrivateTempFolder();
    if (folder.isEmpty())
        return 0;
    static const QRegularExpression name(QStringLiteral("^pelloquin-[a-z]+-(\\d+)-(\\d+)-[0-9a-f]{12}$"));
    int removed = 0;
    for (const QString& file : QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System)) {
        const QRegularExpressionMatch match = name.match(file);
        if (match.hasMatch() && whose(match.captured(1), match.captured(2)))
            removed += QFile::remove(folder + QLatin1Char('/') + file) ? 1 : 0;
    }
    return removed;
}

} // namespace

int RemoveLeftovers()
{
    return RemoveRequestFiles([](const QString& id, const QString& started) {
        return !Platform::ProcessRunning({id.toLongLong(), started.toULongLong()});
    });
}

void RemoveOwnRequestFiles()
{
    RemoveRequestFiles([](const QString& id, const QString& started) {
        return id + QLatin1Char('-') + started == RunMark();
    });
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
