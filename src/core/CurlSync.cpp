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
    const CurlCommandLine command
        = CurlCommand({method, url, body, contentType, headers, timeoutSeconds, replyFile});
    QByteArray reply;
    if (command.ready) {
        QProcess curl;
        curl.start(CurlExe(), command.arguments);
        const bool ended = curl.waitForFinished(TimeoutMs(timeoutSeconds + Timing().curlGraceSeconds));
        if (!ended) {
            curl.kill();
            curl.waitForFinished();
        }
        const bool exited = ended && curl.exitStatus() == QProcess::NormalExit;
        status = CurlStatus(curl.readAllStandardOutput(), exited ? curl.exitCode() : -1);
        reply = ReadFile(replyFile);
    }
    RemoveFile(replyFile);
    RemoveFiles(command);
    return reply;
}

} // namespace Net
