#include "core/Curl.h"

#include "core/NetTimings.h"

#include "platform/platform.h"

#include <QDeadlineTimer>
#include <QProcess>

namespace Net {

namespace {

// Waits for curl to end, within the limit; false when it did not start or still runs. The system's
// request to end the program ends the wait at once.
bool WaitForCurl(QProcess& curl, int limitMs)
{
    QDeadlineTimer limit(limitMs);
    while (!curl.waitForFinished(int(qMin<qint64>(EndCheckMs, limit.remainingTime())))) {
        if (curl.state() == QProcess::NotRunning || limit.hasExpired() || Platform::EndRequested())
            return false;
    }
    return true;
}

} // namespace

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
        const bool ended = WaitForCurl(curl, TimeoutMs(timeoutSeconds + Timing().curlGraceSeconds));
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
