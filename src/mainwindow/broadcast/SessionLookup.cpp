/*
 * Looks up the open session on one port by a chain of requests, with one in flight at a time. Ask
 * creates the object and requests the port folder's listing; OnAnswer takes the session file names
 * from it and has Get request them in turn until one comes back with status 200. The index next
 * carries the state: -1 for the listing, then the place in files. Finish ends each chain, with a
 * session or with null.
 */
#include "mainwindow/broadcast/SessionLookup.h"

#include "core/HttpJob.h"
#include "mainwindow/sessions/ServerRequests.h"

void SessionLookup::Ask(QObject* owner, const QString& server, const QString& serverName, const QString& port,
    int timeoutSeconds, Done done)
{
    auto* lookup = new SessionLookup(owner, std::move(done));
    lookup->server = server;
    lookup->serverName = serverName;
    lookup->port = port;
    lookup->timeout = timeoutSeconds;
    lookup->Get(server + QStringLiteral("gameport/") + port + QLatin1Char('/'));
}

SessionLookup::SessionLookup(QObject* owner, Done whenDone)
    : QObject(owner)
    , done(std::move(whenDone))
{
}

void SessionLookup::Get(const QString& url)
{
    job = std::make_shared<HttpJob>();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob*, const QString&, int status, const QByteArray& body) { OnAnswer(status, body); });
    connect(job.get(), &HttpJob::Error, this, [this](HttpJob*) { OnAnswer(0, {}); });
    job->SetReplyLimit(next < 0 ? ServerRequests::kMostReply : ServerRequests::kMostSessionFile);
    try {
        job->Send("GET", url, timeout);
    } catch (const std::exception&) {
        // Queued, so that a throwing send neither calls Done from inside Ask nor nests Get and
        // OnAnswer deeper with each file.
        QMetaObject::invokeMethod(
            this, [this] { OnAnswer(0, {}); }, Qt::QueuedConnection);
    }
}

void SessionLookup::OnAnswer(int status, const QByteArray& body)
{
    const QString folder = server + QStringLiteral("gameport/") + port + QLatin1Char('/');
    if (next < 0) {
        if (status != 200) {
            Finish({});
            return;
        }
        files = Net::Links(QString::fromUtf8(body), Net::SessionLinkPattern())
                    .mid(0, ServerRequests::kMostFilesPerPort);
    } else if (status == 200) {
        Finish(NetSessionPtr::create(
            Net::ParseSession(serverName, server, port, files.at(next), QString::fromUtf8(body))));
        return;
    }
    // From -1 this gives 0, the first file. An empty listing therefore ends here with null, and
    // two failing files end it when next reaches 2.
    next++;
    if (next >= files.size()) {
        Finish({});
        return;
    }
    Get(folder + files.at(next));
}

void SessionLookup::Finish(const NetSessionPtr& session)
{
    Done call = std::move(done);
    job.reset();
    deleteLater();
    if (call)
        call(session);
}
