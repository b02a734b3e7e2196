// The streamer client's two roads to a broadcast game: the casts that hosts announced, asked every so
// often, and the watch that visits one game server after another. Each looks its games up one at a time
// and joins at most one per reply or run.

#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "core/Clock.h"
#include "core/HttpJob.h"
#include "core/JsonRead.h"
#include "core/Prefs.h"
#include "mainwindow/broadcast/BroadcastHost.h"
#include "mainwindow/broadcast/CastsWalk.h"
#include "mainwindow/broadcast/SessionLookup.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLabel>

#include <nlohmann/json.hpp>

namespace {

// Seconds allowed for one session look-up and for fetching a server's port list.
constexpr int kLookupSeconds = 15;
constexpr double kDaySeconds = 86'400;
constexpr int kThumbDays = 30;

} // namespace

// The state of one walk, shared by the look-up callbacks that carry it on. next is the candidate
// to ask for next; fromCasts decides whether keys go into castsDone and whether the end is told on
// the status line.
struct Broadcast::CastWalk {
    QList<CastsWalk::Candidate> look;
    qsizetype next = 0;
    bool fromCasts = true;
    QString serverName; // the server the watch visits
};

// One beat of the casts poll: it reports the streamer's state when that is due, then asks for the
// announced casts if nothing else is going on. Once streamerAuto is off the chain ends with
// castScheduled false.
void Broadcast::CastTick()
{
    LAST_STEP("MainController.CastTick");
    castScheduled = false;
    if (!streamerAuto)
        return;
    castScheduled = true;
    // The next beat is arranged before the early returns below, so that none of them ends the
    // poll.
    shell.Later(times.castTick, this, &Broadcast::CastTick);
    const bool emu = host.EmuBusy();
    const bool hooks = host.HooksBusy();
    if (!emu && !hooks)
        nowGame.clear();
    // A timer never started counts as due, so the first report does not wait. The report stands
    // before the busy test below, because the playing and busy states must go out even when no
    // casts are asked for.
    if (!reportedAt.isValid() || reportedAt.hasExpired(times.reportEveryMs)) {
        if (emu)
            StreamerReport(QStringLiteral("playing"), nowGame);
        else if (host.InLobby() || host.UpdateBusy() || hooks)
            StreamerReport(QStringLiteral("busy"), QString());
        else
            StreamerReport(QStringLiteral("free"), QString());
    }
    if (castAsking || watching || joining || emu || host.InLobby() || host.UpdateBusy() || hooks)
        return;
    // Held until the answer, an error or a failed start. Left set, it would make every later beat
    // return at the test above.
    castAsking = true;
    auto job = std::make_shared<HttpJob>();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* answered, const QString&, int status, const QByteArray& body) {
            OnCasts(answered, status, body);
        });
    // An error from a job that castJob no longer holds must not release the flag of the newer
    // request.
    connect(job.get(), &HttpJob::Error, this, [this](HttpJob* failed) {
        if (castJob.get() == failed)
            castAsking = false;
    });
    job->SetReplyLimit(ServerRequests::kMostReply);
    // Stored before Send, since both handlers recognise the current request by comparing with
    // castJob.
    castJob = job;
    try {
        job->Send("GET", LobbyWire::LobbyUrl() + QStringLiteral("?action=casts"), times.castSeconds);
    } catch (const std::exception&) {
        castAsking = false;
    }
}

void Broadcast::OnCasts(HttpJob* job, int status, const QByteArray& body)
{
    LAST_STEP("MainController.OnCasts");
    if (castJob.get() != job)
        return;
    // Released before the status is tested, so a refused request still lets the next beat ask
    // again.
    castAsking = false;
    // The state is tested again because a game, a lobby or the watch may have begun while the
    // request was out.
    if (status != 200 || !streamerAuto || host.EmuBusy() || host.InLobby() || watching || joining)
        return;
    // The oldest keys go first. A dropped key that the reply still carries counts as new again.
    while (castsDone.size() > CastsWalk::kMostDone)
        castsDone.removeFirst();
    const nlohmann::ordered_json reply = JsonRead::Parse(body.toStdString());
    const CastsWalk::Plan plan = CastsWalk::Read(reply, castsDone, host.ServerUrls(), host.ServerNames());
    castsDone += plan.record;
    auto walk = std::make_shared<CastWalk>();
    walk->look = plan.look;
    WalkCasts(walk);
}

// Takes one candidate per call; the look-up's callback calls it again for the next, so look-ups
// never overlap within a walk. The walk ends when the list is used up, streamerAuto goes off, or a
// join is made. An empty list ends at once.
void Broadcast::WalkCasts(std::shared_ptr<CastWalk> walk)
{
    if (walk->next >= walk->look.size() || !streamerAuto) {
        watching = false;
        if (streamerAuto && !walk->fromCasts)
            Status(QStringLiteral("Streamer: waiting for a broadcast game (") + walk->serverName
                + QStringLiteral(" checked)."));
        return;
    }
    watching = true;
    // The candidate is copied for the callback, and next moves on before the look-up, so the
    // following call takes the one after it.
    const CastsWalk::Candidate c = walk->look.at(walk->next++);
    SessionLookup::Ask(
        this, c.server, c.serverName, c.port, kLookupSeconds, [this, walk, c](const NetSessionPtr& s) {
            if (joining || host.EmuBusy() || host.InLobby()) {
                // A game began while the look-up ran: the announcement is looked at again later.
                watching = false;
                return;
            }
            const CastsWalk::Verdict verdict = CastsWalk::Judge(s.data());
            // A taken spectator slot settles the announcement. A verdict of Later records nothing,
            // so the next reply brings the cast up again, for instance once the missing players
            // have joined.
            if (verdict == CastsWalk::Verdict::Taken && walk->fromCasts)
                castsDone.append(c.key);
            // Judge answers Later for a null session, so s can be dereferenced from here on.
            if (verdict != CastsWalk::Verdict::Ready || !streamerAuto) {
                WalkCasts(walk);
                return;
            }
            const QString joinKey = CastsWalk::JoinKey(c.server, c.port, *s);
            // Recorded before the join, so this announcement is not tried again whatever the
            // join's outcome.
            if (walk->fromCasts)
                castsDone.append(c.key);
            if (joinKey.compare(lastKey, Qt::CaseInsensitive) == 0) {
                WalkCasts(walk);
                return;
            }
            // watching stays set until the join returns, which keeps both ticks from starting
            // another search. The remaining candidates are dropped.
            StreamerJoin(s, joinKey, CastsWalk::NamesFor(c.names, *s));
            watching = false;
        });
}

// One beat of the watch: starts the picture update when a day has passed, then visits the next
// game server and walks its ports.
void Broadcast::StreamerTick()
{
    LAST_STEP("MainController.StreamerTick");
    watchScheduled = false;
    if (!streamerAuto)
        return;
    watchScheduled = true;
    shell.Later(times.watchTick, this, &Broadcast::StreamerTick);
    if (!host.EmuBusy() && !host.PrefetchRunning() && host.CatalogueLoaded()) {
        const double now = Net::UnixNow();
        const double last = Prefs::Read(QStringLiteral("thumbs_auto_at"), QString()).toDouble();
        if (now - last > kDaySeconds) {
            // The time is saved before the update starts, so the next beat does not start it
            // again. A missing setting reads as 0 and makes the update due at once.
            Prefs::Write(QStringLiteral("thumbs_auto_at"), QString::number(static_cast<qint64>(now)));
            host.StartThumbUpdate(kThumbDays, true);
        }
    }
    if (host.EmuBusy() || host.InLobby() || host.UpdateBusy() || host.LobbyLaunching() || watching || joining)
        return;
    const QStringList urls = host.ServerUrls();
    if (urls.isEmpty())
        return;
    if (host.HooksBusy()) {
        Status(QStringLiteral("Streamer: waiting for the scripts to finish..."));
        return;
    }
    // Starting from -1, three servers are visited as 0, 1, 2, 0. The remainder also keeps the
    // index in range when the list has become shorter.
    watchServer = (watchServer + 1) % int(urls.size());
    QString base = urls.at(watchServer);
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    const QString name = host.ServerNames().value(watchServer);
    StatusNow(QStringLiteral("Streamer: checking ") + name + QStringLiteral("..."));
    watching = true;
    auto job = std::make_shared<HttpJob>();
    job->SetReplyLimit(ServerRequests::kMostReply);
    // The handlers share this holder, which keeps the job alive after the function returns; each
    // empties it when the request ends.
    auto held = std::make_shared<std::shared_ptr<HttpJob>>(job);
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this, base, name, held](HttpJob*, const QString&, int status, const QByteArray& body) {
            held->reset();
            if (status != 200 || !streamerAuto) {
                watching = false;
                return;
            }
            auto walk = std::make_shared<CastWalk>();
            walk->fromCasts = false;
            walk->serverName = name;
            const QStringList ports = Net::Links(QString::fromUtf8(body), Net::PortLinkPattern())
                                          .mid(0, ServerRequests::kMostPorts);
            // Watch candidates carry no key and no names, as no announcement stands behind them.
            for (const QString& port : ports)
                if (CastsWalk::IsPort(port))
                    walk->look.append({base, name, port, QString(), {}});
            WalkCasts(walk);
        });
    connect(job.get(), &HttpJob::Error, this, [this, held](HttpJob*) {
        held->reset();
        watching = false;
    });
    try {
        job->Send("GET", base + QStringLiteral("gameport/"), kLookupSeconds);
    } catch (const std::exception&) {
        // Without this release every later beat would stop at the watching test.
        held->reset();
        watching = false;
    }
}
