/*
 * Runs a search through a single job slot, first for the listing and then for one session file
 * after another, with `at` telling replies and failures which phase they belong to. Answered and
 * Failed either move on through TryNext, which issues the next Get, or end in Finish, which hands
 * the result to the callback.
 */
#include "mainwindow/sessions/SessionSeek.h"

#include "app/App.h"
#include "core/HttpJob.h"
#include "mainwindow/sessions/ServerRequests.h"

SessionSeek::~SessionSeek()
{
    Stop();
}

void SessionSeek::SessionAt(
    const QString& server, const QString& serverName, const QString& gamePort, Found done)
{
    LAST_STEP("MainController.SessionAt");
    Stop();
    base = server.endsWith(QLatin1Char('/')) ? server : server + QLatin1Char('/');
    name = serverName;
    port = gamePort;
    files.clear();
    at = -1;
    found = std::move(done);
    Get(base + QStringLiteral("gameport/") + port + QLatin1Char('/'), ServerRequests::kMostReply);
}

void SessionSeek::Stop()
{
    if (job) {
        // Disconnecting first keeps any signal raised while the job stops from reaching Answered
        // or Failed and moving the search on.
        job->disconnect(this);
        job->Stop();
    }
    job.reset();
    found = nullptr;
}

void SessionSeek::Get(const QString& url, qint64 limit)
{
    if (job)
        job->disconnect(this);
    job = std::make_shared<HttpJob>();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* from, const QString&, int status, const QByteArray& body) {
            Answered(from, status, body);
        });
    connect(job.get(), &HttpJob::Error, this, [this](HttpJob* from) { Failed(from); });
    job->SetReplyLimit(limit);
    try {
        job->Send("GET", url, kRequestSeconds);
    } catch (const std::exception&) {
        // A send that throws counts as a failed request, so the search moves on from inside Get;
        // the nesting is bounded by the number of names kept.
        Failed(job.get());
    }
}

void SessionSeek::Answered(HttpJob* from, int status, const QByteArray& body)
{
    // Only the current job may advance the search; a reply from a replaced one would be matched
    // with the wrong file.
    if (from != job.get())
        return;
    if (at < 0) {
        if (status != 200) {
            Finish({});
            return;
        }
        files = Net::Links(QString::fromUtf8(body), Net::SessionLinkPattern()).mid(0, kMostNames);
        TryNext();
        return;
    }
    if (status == 200) {
        Finish(
            NetSessionPtr::create(Net::ParseSession(name, base, port, files[at], QString::fromUtf8(body))));
        return;
    }
    TryNext();
}

void SessionSeek::Failed(HttpJob* from)
{
    if (from != job.get())
        return;
    if (at < 0)
        Finish({});
    else
        TryNext();
}

void SessionSeek::TryNext()
{
    // The first call takes `at` from -1 to 0, so an empty listing ends here at once with null.
    ++at;
    if (at >= files.size()) {
        Finish({});
        return;
    }
    Get(base + QStringLiteral("gameport/") + port + QLatin1Char('/') + files[at],
        ServerRequests::kMostSessionFile);
}

void SessionSeek::Finish(NetSessionPtr session)
{
    // The job that answered is kept alive by the network layer until its handler returns.
    if (job)
        job->disconnect(this);
    job.reset();
    // The callback is taken out and the job dropped before the call, so `done` may start a new
    // search without this one clearing it afterwards.
    const Found done = std::exchange(found, nullptr);
    if (done)
        done(std::move(session));
}
