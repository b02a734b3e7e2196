/*
 * Turns requests into blocking calls. The fixed requests differ in method, body type and time-out,
 * and all end in `SendSync`, which checks them and picks curl or the platform's client. The latter
 * is asynchronous, so a local event loop runs until an answer, a failure, the guard timer or the
 * program's end stops it.
 */
#include "core/Net.h"

#include "core/Curl.h"
#include "core/HttpConn.h"
#include "core/NetTimings.h"
#include "platform/platform.h"

#include <QEventLoop>
#include <QTimer>

namespace Net {

namespace {

const QByteArray kFormType = "application/x-www-form-urlencoded";

// Waits in a local event loop; the connection's own limit ends the request, and the guard ends
// the wait should that limit not. The system's request to end the program ends it at once.
QByteArray PlatformSync(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& contentType, const HeaderSet& headers, int timeoutSeconds, int& status)
{
    // Declared before the loop, so it is destroyed after it: by then the connections to the loop
    // are gone, and no late signal can write to the locals captured below.
    HttpConn conn;
    QEventLoop loop;
    QByteArray reply;
    QObject::connect(&conn, &HttpConn::ContentReceived, &loop,
        [&](const QString&, int answered, const QByteArray& content) {
            status = answered;
            reply = content;
            loop.quit();
        });
    // A failure touches neither `status` nor `reply`, so the caller's 0 and an empty body stand.
    // The guard and the end check finish the same way.
    QObject::connect(&conn, &HttpConn::Failed, &loop, &QEventLoop::quit);
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, &loop, &QEventLoop::quit);
    QTimer endCheck;
    QObject::connect(&endCheck, &QTimer::timeout, &loop, [&loop] {
        if (Platform::EndRequested())
            loop.quit();
    });
    conn.Send(method, url, headers, body, contentType, QString(), timeoutSeconds, Timing().replyLimit);
    // With the default grace, a 15 s request is given up here after 25 s.
    guard.start(TimeoutMs(timeoutSeconds + Timing().curlGraceSeconds));
    endCheck.start(EndCheckMs);
    // Clicks and keys wait until the loop ends, but timers and other events still run, so other
    // code of the program can run before this returns.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return reply;
}

} // namespace

QByteArray SendSync(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& contentType, const QByteArray& authorization, int timeoutSeconds, int& status)
{
    // Set first, so that every early return below reports no answer.
    status = 0;
    if (Platform::EndRequested())
        return {};
    HeaderSet headers{{"Accept-Encoding", "identity"}};
    if (!authorization.isEmpty())
        headers.append({"Authorization", authorization});
    // Tested before the choice of client, so both get only web addresses and valid methods.
    if (!IsWebAddress(url) || !IsMethod(method))
        return {};
    if (UseCurl())
        return CurlSync(method, url, body, contentType, headers, timeoutSeconds, status);
    return PlatformSync(method, url, body, contentType, headers, timeoutSeconds, status);
}

QByteArray Fetch(const QString& url, int& status)
{
    return SendSync("GET", url, {}, {}, {}, FetchTimeout, status);
}

QByteArray Post(const QString& url, int& status)
{
    return SendSync("POST", url, {}, {}, {}, PostTimeout, status);
}

QByteArray PostForm(const QString& url, const QByteArray& body, int& status)
{
    return SendSync("POST", url, body, body.isEmpty() ? QByteArray() : kFormType, {}, PostTimeout, status);
}

QString Request(const QByteArray& method, const QString& url, const QByteArray& body,
    const QByteArray& authorization, int& status)
{
    const QByteArray type = body.isEmpty() ? QByteArray() : kFormType;
    return QString::fromUtf8(SendSync(method, url, body, type, authorization, RequestTimeout, status));
}

QByteArray Upload(const QString& url, const QString& fieldName, const QString& fileName,
    const QByteArray& file, int& status)
{
    return UploadAuth(url, fieldName, fileName, file, {}, status);
}

QByteArray UploadAuth(const QString& url, const QString& fieldName, const QString& fileName,
    const QByteArray& file, const QByteArray& authorization, int& status)
{
    // Made once, because the body and the content type must name the same boundary.
    const QByteArray boundary = NewBoundary();
    return SendSync("POST", url, MultipartBody(boundary, fieldName, fileName, file),
        "multipart/form-data; boundary=" + boundary, authorization, UploadTimeout, status);
}

} // namespace Net
