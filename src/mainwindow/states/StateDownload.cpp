#include "mainwindow/states/StateDownload.h"

#include "core/HttpJob.h"
#include "core/NetTimings.h"
#include "mainwindow/states/StateLog.h"

#include <utility>

StateDownload::StateDownload(QStringList addressList, qint64 most, int boundTime)
    : addresses(std::move(addressList))
    , mostBytes(most)
    , boundMs(boundTime)
{
    bound.setSingleShot(true);
    connect(&bound, &QTimer::timeout, this, [this] { Answered(0, {}); });
}

StateDownload::~StateDownload()
{
    if (job)
        job->Stop();
}

void StateDownload::Start()
{
    bound.start(boundMs);
    TryNext();
}

void StateDownload::TryNext()
{
    if (next >= addresses.size()) {
        Finish();
        return;
    }
    job = std::make_shared<HttpJob>();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob*, const QString&, int answered, const QByteArray& content) {
            Answered(answered, content);
        });
    connect(job.get(), &HttpJob::Error, this, [this] { Answered(0, {}); });
    job->RequestHeader("Accept-Encoding", "identity");
    job->SetReplyLimit(mostBytes);
    job->PreferCurl();
    job->Send("GET", addresses[next], Net::FetchTimeout);
}

// One address's reply, or the end of the bound while it was asked.
void StateDownload::Answered(int answered, const QByteArray& content)
{
    if (done)
        return;
    if (const std::shared_ptr<HttpJob> asked = std::exchange(job, {})) {
        asked->disconnect(this);
        asked->Stop();
    }
    status = answered;
    StateLog::Write(QStringLiteral("GET ") + addresses.value(next) + QStringLiteral(" -> ")
        + QString::number(status) + QStringLiteral(", ") + QString::number(content.size())
        + QStringLiteral(" bytes"));
    ++next;
    if (status == 200 && !content.isEmpty()) {
        data = content;
        Finish();
        return;
    }
    if (!bound.isActive()) {
        Finish();
        return;
    }
    TryNext();
}

void StateDownload::Finish()
{
    bound.stop();
    done = true;
    emit Finished();
}
