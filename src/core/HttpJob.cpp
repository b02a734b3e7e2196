/*
 * Runs one HTTP request at a time for a job held by a shared_ptr, through either an HttpConn or
 * curl. Both forms of Send meet in Start, which ends the previous request, checks the address,
 * method and target file, and then picks the transport. Results from the connection come back
 * through ConnContent, ConnFile or ConnError, which pass them to the Event_ methods that emit the
 * signals. Headers, body and reply limit must be set before Send, since the connection is given
 * them there.
 */
#include "core/HttpJob.h"

#include "core/HttpConn.h"
#include "core/LocalDB.h"
#include "core/NetTimings.h"

#include <QFileInfo>
#include <QTimer>

#include <stdexcept>
#include <utility>

HttpJob::HttpJob() = default;

HttpJob::~HttpJob()
{
    StopRunning();
}

void HttpJob::RequestHeader(const QByteArray& name, const QByteArray& value)
{
    Net::SetHeader(Headers, name, value);
}

void HttpJob::SetRequestContent(const QByteArray& body, const QByteArray& type)
{
    Body = body;
    BodyType = type;
}

void HttpJob::SetReplyLimit(qint64 bytes)
{
    mReplyLimit = bytes;
}

// A limit of zero or less means the job has none of its own, and the general one from the timings
// applies.
qint64 HttpJob::ReplyLimit() const
{
    return mReplyLimit > 0 ? mReplyLimit : Net::Timing().replyLimit;
}

void HttpJob::Send(const QByteArray& method, const QString& url, int timeoutSeconds)
{
    Start(method, url, QString(), timeoutSeconds);
}

void HttpJob::Send(const QByteArray& method, const QString& url, const QString& file, int timeoutSeconds)
{
    Start(method, url, file, timeoutSeconds);
}

void HttpJob::Start(const QByteArray& method, const QString& url, const QString& file, int timeoutSeconds)
{
    // Tested before anything changes, so a throw leaves a running request as it was.
    if (weak_from_this().expired())
        throw std::logic_error("an HttpJob is sent only while a std::shared_ptr holds it");
    // Stopping a curl run lets go of the job's hold on itself; the send goes on all the same.
    const std::shared_ptr<HttpJob> self = shared_from_this();
    // This comes before the checks below, so even a refused send ends the earlier request.
    StopRunning();
    ++mSends;
    mArrived = 0;
    mUrl = url;
    mTarget = file;
    if (!Net::IsWebAddress(url) || !Net::IsMethod(method)) {
        ErrorLater(QStringLiteral("not a web address or method: ") + QString::fromLatin1(method)
            + QLatin1Char(' ') + url);
        return;
    }
    // The reply takes the place of a regular file only, never of a device or FIFO nor one at a link's end.
    if (QString refused; !file.isEmpty() && !LocalDB::Replaceable(file, &refused)) {
        ErrorLater(QStringLiteral("could not write ") + file + QStringLiteral(": ") + refused);
        return;
    }
    // A job that prefers curl still goes through HttpConn when curl cannot run.
    if (mPreferCurl ? Net::CurlCanRun() : Net::UseCurl())
        StartShell(method, url, timeoutSeconds);
    else
        StartConn(method, url, timeoutSeconds);
}

void HttpJob::StartConn(const QByteArray& method, const QString& url, int timeoutSeconds)
{
    mConn = new HttpConn(this);
    connect(mConn, &HttpConn::ContentReceived, this, &HttpJob::ConnContent);
    connect(mConn, &HttpConn::FileReceived, this, &HttpJob::ConnFile);
    connect(mConn, &HttpConn::Failed, this, &HttpJob::ConnError);
    mConn->Send(method, url, Headers, Body, BodyType, mTarget, timeoutSeconds, ReplyLimit());
}

qint64 HttpJob::Arrived() const
{
    if (mConn)
        return mConn->Received();
    // While curl runs, the size of its output file is the count.
    return mShell ? QFileInfo(mOut).size() : mArrived;
}

// Ends a request still running, without an event; the connection may be inside its own signal.
void HttpJob::StopRunning()
{
    if (mConn) {
        // The old connection lives on until the event loop deletes it; disconnected, it cannot
        // report into the next send.
        mConn->disconnect(this);
        mConn->deleteLater();
        mConn = nullptr;
    }
    StopShell();
}

void HttpJob::ErrorLater(const QString& message)
{
    // The number ties the error to its send: if send 4 is refused and send 5 starts before the
    // timer fires, 4 no longer equals mSends and the error is dropped.
    const quint64 send = mSends;
    QTimer::singleShot(0, this, [this, send, message] {
        if (send == mSends)
            ConnError(message);
    });
}

void HttpJob::ConnContent(const QString& url, int status, const QByteArray& content)
{
    Net::KeepAlive(shared_from_this());
    Event_ContentReceived(url, status, content);
}

void HttpJob::ConnFile(const QString& url, int status, const QString& file)
{
    Net::KeepAlive(shared_from_this());
    Event_FileReceived(url, status, file);
}

void HttpJob::ConnError(const QString& message)
{
    Net::KeepAlive(shared_from_this());
    Event_Error(message);
}

void HttpJob::Event_ContentReceived(const QString& url, int status, const QByteArray& content)
{
    emit ContentReceived(this, url, status, content);
}

void HttpJob::Event_FileReceived(const QString& url, int status, const QString& file)
{
    emit FileReceived(this, url, status, file);
}

void HttpJob::Event_Error(const QString& message)
{
    emit Error(this, message);
}
