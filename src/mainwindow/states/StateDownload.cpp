#include "mainwindow/states/StateDownload.h"

#include "core/HttpJob.h"
#include "core/NetTimings.h"
#include "mainwindow/states/StateLog.h"

#include <QLocale>

#include <utility>

StateDownload::StateDownload(QStringList addressList, qint64 most, int boundTime)
    : addresses(std::move(addressList))
    , mostBytes(most)
    , boundMs(boundTime)
{
    bound.setSingleShot(true);
    // A reply still coming in when the time is up was too slow; one that never began gave no answer.
    connect(&bound, &QTimer::timeout, this,
        [this] { Answered(0, {}, job && job->Arrived() > 0 ? TooSlow(boundMs / 1000.0) : QString()); });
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
    connect(job.get(), &HttpJob::Error, this,
        [this](HttpJob*, const QString& message) { Answered(0, {}, FailureOf(message)); });
    job->RequestHeader("Accept-Encoding", "identity");
    job->SetReplyLimit(mostBytes);
    job->PreferCurl();
    asking.start();
    job->Send("GET", addresses[next], Net::FetchTimeout);
}

// What a failed request can tell of its server: a reply larger than a state, or one that had begun and
// then ran out of time or broke off; nothing when no byte came.
QString StateDownload::FailureOf(const QString& message) const
{
    if (message == Net::TooLargeMessage(mostBytes))
        return QStringLiteral("larger than ")
            + QLocale::c().formattedDataSize(mostBytes, 0, QLocale::DataSizeTraditionalFormat);
    if (!job || job->Arrived() <= 0)
        return {};
    if (asking.elapsed() >= Net::TimeoutMs(Net::FetchTimeout))
        return TooSlow(Net::FetchTimeout);
    return QStringLiteral("cut off");
}

QString StateDownload::TooSlow(double seconds)
{
    return QStringLiteral("too slow: cut after %1 s").arg(seconds);
}

QString StateDownload::Note() const
{
    if (status > 0 || failure.isEmpty())
        return Net::AnswerNote(status);
    return QLatin1Char('(') + failure + QLatin1Char(')');
}

// One address's reply, or the end of the bound while it was asked.
void StateDownload::Answered(int answered, const QByteArray& content, const QString& why)
{
    if (done)
        return;
    failure = why;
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
