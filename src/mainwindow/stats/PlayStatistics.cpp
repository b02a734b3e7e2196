/*
 * Keeps one optional table of play counts, filled by a GET and raised by the starts made here.
 * Fetch leads through Answered and PlayCounts::Parse to the table and countsChanged. ReportPlay
 * and ReportHostedPlay post a form through Send and then raise the table through CountHere, which
 * emits playCounted. Until a table has arrived, reads give 0 or an empty text and local starts are
 * reported but not counted.
 */
#include "mainwindow/stats/PlayStatistics.h"

#include "catalogue/CatGame.h"
#include "core/HttpJob.h"
#include "core/WebBase.h"
#include "fsuae/Folders.h"

namespace {

PlayStatistics* gCurrentStats = nullptr;

} // namespace

PlayStatistics::PlayStatistics()
{
    gCurrentStats = this;
}

PlayStatistics::~PlayStatistics()
{
    // If a newer object has registered itself meanwhile, the end of the older one must leave that
    // pointer alone.
    if (gCurrentStats == this)
        gCurrentStats = nullptr;
}

PlayStatistics* PlayStatistics::Current()
{
    return gCurrentStats;
}

void PlayStatistics::Fetch()
{
    // A held getter is the sign of a running fetch. A table that is already loaded does not
    // prevent another one, whose answer then replaces it, local counts included.
    if (getter)
        return;
    getter = std::make_shared<HttpJob>();
    connect(getter.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* job, const QString&, int status, const QByteArray& content) {
            // An answer counts only while its job is still the current getter.
            if (job == getter.get())
                Answered(status, content);
        });
    connect(getter.get(), &HttpJob::Error, this, [this](HttpJob* job, const QString&) {
        if (job == getter.get())
            getter.reset();
    });
    getter->RequestHeader("Accept-Encoding", "identity");
    getter->SetReplyLimit(kReplyLimit);
    getter->Send("GET", Net::ServiceUrl(QStringLiteral("/api/?action=stats&v=1.0.2")), kTimeoutSeconds);
}

void PlayStatistics::Answered(int status, const QByteArray& content)
{
    getter.reset();
    // A refused answer leaves the earlier table in place and emits nothing.
    if (status != 200 || content.isEmpty())
        return;
    auto table = PlayCounts::Parse(content);
    if (!table)
        return;
    counts = std::move(table);
    emit countsChanged();
}

qint64 PlayStatistics::Count(qint64 titleId, int position) const
{
    return PlayCounts::Count(counts ? &*counts : nullptr, titleId, position);
}

qint64 PlayStatistics::PlaysFor(const CatGame& game, int hotMode) const
{
    return Count(game.TitleID, PlayCounts::ColumnPosition(hotMode));
}

// The returned function holds its own table and position and never touches this object. If a title
// stands at 10 plays now and a start raises it to 11, the function still gives 10.
std::function<qint64(const CatGame&)> PlayStatistics::PlaysAsNow(int hotMode) const
{
    // The table is shared until a count changes it.
    return [table = counts, position = PlayCounts::ColumnPosition(hotMode)](const CatGame& game) {
        return PlayCounts::Count(table ? &*table : nullptr, game.TitleID, position);
    };
}

QString PlayStatistics::FactsLine(const CatGame& game) const
{
    return PlayCounts::FactsLine(counts ? &*counts : nullptr, game.TitleID);
}

void PlayStatistics::SetTicketSource(std::function<QString()> source)
{
    ticket = std::move(source);
}

void PlayStatistics::ReportPlay(const CatGame& game)
{
    if (!game.LocalPath.isEmpty())
        return;
    PlayCounts::Report report;
    report.mode = QStringLiteral("offline");
    report.configId = game.ConfigID;
    report.file = game.FileName;
    Send(report);
    CountHere(game.TitleID, false, false);
}

void PlayStatistics::ReportHostedPlay(const CatGame& game, int players, const QString& server, bool broadcast)
{
    PlayCounts::Report report;
    report.mode = QStringLiteral("host");
    report.configId = game.ConfigID;
    report.file = game.FileName;
    report.players = players;
    report.server = server;
    report.broadcast = broadcast;
    Send(report);
    // A broadcast with one player is not online: it raises the on-stream counter, but neither
    // multiplayer nor local. With 2 players it raises multiplayer and on stream; without a
    // broadcast even 1 player counts as multiplayer.
    CountHere(game.TitleID, !(broadcast && players <= 1), broadcast);
}

void PlayStatistics::ReportJoinedPlay(const QString& sessionGame, int players, const QString& server)
{
    PlayCounts::Report report;
    report.mode = QStringLiteral("join");
    report.file = sessionGame;
    // A player count of 0 is reported as 1. Nothing is counted here, since a session's game name
    // brings no title id.
    report.players = std::max(players, 1);
    report.server = server;
    Send(report);
}

void PlayStatistics::Send(const PlayCounts::Report& report)
{
    PlayCounts::Report sent = report;
    // The source is asked at each report, so a ticket obtained since the last one is used.
    if (ticket)
        sent.ticket = ticket();
    auto job = std::make_shared<HttpJob>();
    job->RequestHeader("Accept-Encoding", "identity");
    job->SetReplyLimit(kReplyLimit); // the reply is not read
    job->SetRequestContent(
        Net::Pack(PlayCounts::ReportForm(sent, FSUAE::OSName())), "application/x-www-form-urlencoded");
    // The list keeps the job referenced after this function returns. A seventh report drops the
    // oldest, answered or not.
    senders.append(job);
    while (senders.size() > kHeldReports)
        senders.removeFirst();
    job->Send("POST", Net::ServiceUrl(QStringLiteral("/api/?action=started")), kTimeoutSeconds);
}

void PlayStatistics::CountHere(qint64 titleId, bool online, bool broadcast)
{
    if (!counts || titleId < 1)
        return;
    PlayCounts::Bump(*counts, titleId, online, broadcast);
    emit playCounted(titleId);
}

bool Stats::Loaded()
{
    const PlayStatistics* current = PlayStatistics::Current();
    return current && current->Loaded();
}
