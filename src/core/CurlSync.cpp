#include "core/Curl.h"

#include "core/NetTimings.h"

#include <QProcess>

namespace Net {

QByteArray CurlSync(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& contentType, const HeaderSet& headers, int timeoutSeconds, int& status)
{
    status = 0;
    const QString replyFile = TempFile(QStringLiteral("out"));
    if (replyFile.isEmpty())
        return {};
    const CurlCommandLine command = CurlCommand(
        {method, url, body, contentType, headers, timeoutSeconds, replyFile, Timing().replyLimit});
    QByteArray reply;
    if (command.ready) {
        QProcess curl;
        StartCurl(curl, command);
        const bool ended = curl.waitForFinished(TimeoutMs(timeoutSeconds + Timing().curlGraceSeconds));
        if (!ended) {
            curl.kill();
            curl.waitForFinished();
        }
        const int exitCode = ended && curl.exitStatus() == QProcess::NormalExit ? curl.exitCode() : -1;
        status = CurlStatus(curl.readAllStandardOutput(), exitCode);
        if (!CurlReplyTooLong(exitCode, replyFile, command.replyLimit))
            reply = ReadFile(replyFile);
    }
    RemoveFile(replyFile);
    RemoveFiles(command);
    return reply;
}

} // namespace Net
