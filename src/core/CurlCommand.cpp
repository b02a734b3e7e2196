#include "core/Curl.h"

#include "core/NetTimings.h"

#include <QFileInfo>
#include <QUrl>

namespace Net {

namespace {

// "-m" takes seconds with a fraction, so shortened test timings reach curl too.
QString MaxSeconds(int timeoutSeconds)
{
    return QString::number(TimeoutMs(timeoutSeconds) / 1000.0);
}

QByteArray HeaderLines(const CurlRequest& request)
{
    QByteArray lines;
    const auto add = [&lines](const QByteArray& name, const QByteArray& value) {
        const auto [cleanName, cleanValue] = CleanHeader(name, value);
        lines += cleanName + ": " + cleanValue + '\n';
    };
    for (const auto& [name, value] : request.headers)
        add(name, value);
    if (!request.body.isEmpty() && !request.contentType.isEmpty())
        add("Content-Type", request.contentType);
    return lines;
}

// A file handed to curl by name ("@file"); false when it could not be written.
bool AddFileArgument(
    QStringList& arguments, const QString& option, const QString& tag, const QByteArray& data, QString& file)
{
    file = TempFile(tag);
    arguments << option << QLatin1Char('@') + file;
    return WritePrivateFile(file, data);
}

} // namespace

CurlCommandLine CurlCommand(const CurlRequest& request)
{
    CurlCommandLine command;
    QStringList& arguments = command.arguments;
    // "-q" first: a user's .curlrc cannot change what is sent or turn certificate checks off.
    arguments << QStringLiteral("-q") << QStringLiteral("-sS") << QStringLiteral("-L");
    arguments << QStringLiteral("--proto") << QStringLiteral("=http,https") << QStringLiteral("--proto-redir")
              << QStringLiteral("=http,https") << QStringLiteral("--globoff");
    arguments << QStringLiteral("-m") << MaxSeconds(request.timeoutSeconds);
    arguments << QStringLiteral("-A") << QStringLiteral("Pelloquin") << QStringLiteral("-o")
              << request.replyFile;
    arguments << QStringLiteral("-w") << QStringLiteral("%{http_code}");
    // The reply reaches its file as it arrives, so that what came so far can be counted while it runs.
    arguments << QStringLiteral("--no-buffer");
    command.replyFile = request.replyFile;
    command.replyLimit = request.replyLimit > 0 ? request.replyLimit : Timing().replyLimit;
    arguments << QStringLiteral("--max-filesize") << QString::number(command.replyLimit);
    if (request.method.compare("GET", Qt::CaseInsensitive) != 0)
        arguments << QStringLiteral("-X") << QString::fromLatin1(request.method);
    const QByteArray headerLines = HeaderLines(request);
    if (!headerLines.isEmpty())
        command.ready &= AddFileArgument(
            arguments, QStringLiteral("-H"), QStringLiteral("head"), headerLines, command.headerFile);
    if (!request.body.isEmpty())
        command.ready &= AddFileArgument(arguments, QStringLiteral("--data-binary"), QStringLiteral("body"),
            request.body, command.bodyFile);
    // The address goes in a private file, not on the command line that every user of the computer
    // can read: its query may carry a password or a ticket.
    QByteArray url = QUrl(request.url).toEncoded();
    url.replace('\\', "\\\\").replace('"', "\\\"");
    command.urlFile = TempFile(QStringLiteral("url"));
    arguments << QStringLiteral("-K") << command.urlFile;
    command.ready &= WritePrivateFile(command.urlFile, "url = \"" + url + "\"\n");
    return command;
}

bool CurlReplyTooLong(int exitCode, const QString& replyFile, qint64 limit)
{
    constexpr int kStatedTooLong = 63; // "Maximum file size exceeded"
    return exitCode == kStatedTooLong || (CurlWriteFailed(exitCode) && QFileInfo(replyFile).size() >= limit);
}

bool CurlWriteFailed(int exitCode)
{
    constexpr int kWriteFailed = 23;
    return exitCode == kWriteFailed;
}

int CurlStatus(const QByteArray& output, int exitCode)
{
    if (exitCode != 0)
        return 0;
    QByteArray text = output.trimmed();
    if (text.size() > 3)
        text = text.right(3);
    int status = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            break;
        status = status * 10 + (c - '0');
    }
    return status;
}

} // namespace Net
