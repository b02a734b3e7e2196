#include "core/HttpConn.h"

#include "core/NetTimings.h"

#include <QNetworkReply>
#include <QNetworkRequest>
#include <QUrl>

#include <utility>

namespace {

constexpr qint64 kReadAhead = 256 * 1024;

// Network-layer and proxy errors mean that no reply came; the codes above them come with an
// HTTP status and are replies.
bool IsMissingAnswer(QNetworkReply::NetworkError error, int status)
{
    return status == 0 || (error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied);
}

} // namespace

HttpConn::HttpConn(QObject* parent)
    : QObject(parent)
{
    limit.setSingleShot(true);
    connect(&limit, &QTimer::timeout, this, [this] {
        timedOut = true;
        if (reply)
            reply->abort();
    });
}

HttpConn::~HttpConn()
{
    if (reply) {
        reply->disconnect(this);
        reply->abort();
    }
}

void HttpConn::Send(const QByteArray& method, const QString& url, const Net::HeaderSet& headers,
    const QByteArray& body, const QByteArray& bodyType, const QString& file, int timeoutSeconds,
    qint64 mostBytes)
{
    if (!Net::IsWebAddress(url) || !Net::IsMethod(method)) {
        FailLater(QStringLiteral("not a web address or method: ") + QString::fromLatin1(method)
            + QLatin1Char(' ') + url);
        return;
    }
    if (!file.isEmpty()) {
        target = std::make_unique<QSaveFile>(file);
        if (!target->open(QIODevice::WriteOnly)) {
            FailLater(
                QStringLiteral("could not write ") + file + QStringLiteral(": ") + target->errorString());
            target.reset();
            return;
        }
    }
    QNetworkRequest request{QUrl(url)};
    for (const auto& [name, value] : headers) {
        const auto [cleanName, cleanValue] = Net::CleanHeader(name, value);
        request.setRawHeader(cleanName, cleanValue);
    }
    // The connection carries this request alone: the server closes it with its answer rather than
    // keep it, and a slot of its own, waiting for a request that never comes while this job is kept.
    if (!request.hasRawHeader("Connection"))
        request.setRawHeader("Connection", "close");
    if (body.isEmpty()) {
        reply = manager.sendCustomRequest(request, method);
    } else {
        if (!bodyType.isEmpty())
            request.setRawHeader("Content-Type", Net::CleanHeader("Content-Type", bodyType).second);
        reply = manager.sendCustomRequest(request, method, body);
    }
    replyLimit = mostBytes;
    // Bytes wait in the network layer only this far ahead of us: a fast endless reply is refused as it
    // passes the limit, not after it has filled the memory.
    reply->setReadBufferSize(kReadAhead);
    connect(reply, &QNetworkReply::metaDataChanged, this, &HttpConn::CheckStatedLength);
    connect(reply, &QNetworkReply::readyRead, this, &HttpConn::TakeArrived);
    connect(reply, &QNetworkReply::finished, this, &HttpConn::Finish);
    limitSeconds = timeoutSeconds;
    limit.start(Net::TimeoutMs(timeoutSeconds));
}

void HttpConn::FailLater(const QString& message)
{
    QTimer::singleShot(0, this, [this, message] { emit Failed(message); });
}

void HttpConn::CheckStatedLength()
{
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (length.isValid() && length.toLongLong() > replyLimit)
        Refuse();
}

void HttpConn::TakeArrived()
{
    if (tooLong || cutShort)
        return;
    const QByteArray arrived = reply->readAll();
    received += arrived.size();
    if (received > replyLimit) {
        Refuse();
        return;
    }
    if (!target)
        content += arrived;
    else if (target->write(arrived) != arrived.size())
        WriteFailed();
}

// Ends the request; its end reports the refusal.
void HttpConn::Refuse()
{
    tooLong = true;
    content.clear();
    reply->abort();
}

// A full disk or a file-size limit: the request ends, and its end reports it.
void HttpConn::WriteFailed()
{
    cutShort = true;
    reply->abort();
}

// The commit renames whatever reached the disk and does not see a failed flush of the buffer, so the
// flush comes first: a reply cut short must not take the file's place.
bool HttpConn::TargetWhole()
{
    return target->flush() && target->error() == QFileDevice::NoError;
}

void HttpConn::Finish()
{
    limit.stop();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QString url = reply->url().toString();
    if (!tooLong && !IsMissingAnswer(reply->error(), status)) {
        TakeArrived();
        cutShort = cutShort || (target && !TargetWhole());
    }
    if (cutShort) {
        target->cancelWriting();
        emit Failed(Net::NoDiskSpaceMessage());
        return;
    }
    if (tooLong || IsMissingAnswer(reply->error(), status)) {
        if (target)
            target->cancelWriting();
        emit Failed(tooLong ? Net::TooLargeMessage(replyLimit)
                : timedOut  ? QStringLiteral("no answer within %1 s").arg(limitSeconds)
                            : reply->errorString());
        return;
    }
    if (!target) {
        emit ContentReceived(url, status, std::exchange(content, {}));
        return;
    }
    if (!target->commit()) {
        emit Failed(QStringLiteral("could not save ") + target->fileName() + QStringLiteral(": ")
            + target->errorString());
        return;
    }
    emit FileReceived(url, status, target->fileName());
}
