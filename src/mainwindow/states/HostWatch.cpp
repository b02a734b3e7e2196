/*
 * Polls a game server for one hosted game and reports who has joined. Start reads the port and
 * sets a timer; Tick sets the next one and calls Ask, whose answer comes back to OnContent or
 * OnError. The file member holds the stage: while empty, Ask fetches the port's listing, and once
 * a link fills it, the session file. The job member marks the one request whose answer still
 * counts.
 */
#include "mainwindow/states/HostWatch.h"

#include "app/App.h"
#include "core/Clock.h"
#include "core/HttpJob.h"
#include "mainwindow/sessions/NetSession.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/shell/WindowShell.h"

#include <QRegularExpression>

HostWatch::Times HostWatch::times;

HostWatch::HostWatch(WindowShell& windowShell)
    : shell(windowShell)
{
}

HostWatch::~HostWatch() = default;

void HostWatch::Start(
    const QString& serverBase, const QString& serverName, const QString& configText, const QString& gameName)
{
    LAST_STEP("MainController.StartHostWatch");
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QString found;
    // The loop runs to the end, so the last netplay_port line wins.
    for (const QString& raw : configText.split(lineEnd)) {
        const QString line = raw.trimmed();
        if (line.left(12).toLower() == QLatin1String("netplay_port") && line.contains(QLatin1Char('=')))
            found = line.mid(line.indexOf(QLatin1Char('=')) + 1).trimmed();
    }
    // Text that is no number gives 0 and so ends here, before the running watch is touched.
    const qint64 number = found.toLongLong();
    if (number <= 0)
        return;
    base = serverBase;
    server = serverName;
    port = QString::number(number);
    game = gameName;
    until = Net::UnixNow() + times.lifetimeS;
    last.clear();
    file.clear();
    job.reset();
    active = true;
    // A timer left from an earlier watch serves the new one; a second would double the polling.
    if (scheduled)
        return;
    scheduled = true;
    shell.Later(times.tickMs, this, &HostWatch::Tick);
}

void HostWatch::Stop()
{
    LAST_STEP("MainController.StopHostWatch");
    // The pending timer is not cancelled: its Tick finds the watch inactive and sets no other.
    active = false;
    job.reset();
}

void HostWatch::Tick()
{
    LAST_STEP("MainController.WatchTick");
    scheduled = false;
    if (!active)
        return;
    if (Net::UnixNow() > until) {
        Stop();
        return;
    }
    scheduled = true;
    shell.Later(times.tickMs, this, &HostWatch::Tick);
    Ask();
}

void HostWatch::Ask()
{
    LAST_STEP("MainController.AskWatch");
    // A slow request makes this round pass without a new one.
    if (job)
        return;
    job = std::make_shared<HttpJob>();
    HttpJob* id = job.get();
    connect(id, &HttpJob::ContentReceived, this,
        [this](HttpJob* answered, const QString&, int status, const QByteArray& body) {
            OnContent(answered, status, body);
        });
    connect(id, &HttpJob::Error, this, [this](HttpJob* failed) { OnError(failed); });
    const bool session = !file.isEmpty();
    job->SetReplyLimit(session ? ServerRequests::kMostSessionFile : ServerRequests::kMostReply);
    try {
        job->Send("GET", base + QStringLiteral("gameport/") + port + QLatin1Char('/') + file,
            times.requestTimeoutS);
    } catch (const std::exception&) {
        // A request that could not be sent is dropped, or it would block all later rounds.
        job.reset();
    }
}

void HostWatch::OnError(HttpJob* failed)
{
    LAST_STEP("MainController.OnWatchError");
    if (job && failed == job.get())
        job.reset();
}

void HostWatch::OnContent(HttpJob* answered, int status, const QByteArray& body)
{
    LAST_STEP("MainController.OnWatchContent");
    if (!job || answered != job.get())
        return;
    // Released first, because Ask below does nothing while a job is held.
    job.reset();
    if (!file.isEmpty()) {
        if (status != 200) {
            // The session file is gone or failed, so the next tick starts from the listing again.
            file.clear();
            return;
        }
        const NetSession session = Net::ParseSession(server, base, port, file, QString::fromUtf8(body));
        const QString names = session.Players.isEmpty() ? QStringLiteral("nobody yet") : session.Players;
        QString text = QStringLiteral("Hosting ") + game + QStringLiteral(" on ") + server
            + QStringLiteral(": ") + QString::number(session.PlayersJoined) + QStringLiteral(" of ")
            + QString::number(session.PlayerSpots()) + QStringLiteral(" joined (") + names + QLatin1Char(')');
        // The check for at least one place keeps 0 of 0 from counting as a full game.
        if (session.PlayersJoined >= session.PlayerSpots() && session.PlayerSpots() >= 1) {
            text = QStringLiteral("Everyone has joined ") + game + QStringLiteral(" (") + names
                + QStringLiteral(").");
            Stop();
        }
        Show(text);
        return;
    }
    const QStringList links
        = status == 200 ? Net::Links(QString::fromUtf8(body), Net::SessionLinkPattern()) : QStringList();
    if (!links.isEmpty()) {
        file = links.first();
        // Asks for the session file at once instead of waiting for the next tick.
        Ask();
        return;
    }
    // Nothing shown yet means the game may not be listed so far, so the watch goes on.
    if (last.isEmpty())
        return;
    shell.ShowStatus(
        QStringLiteral("Your game ") + game + QStringLiteral(" is no longer waiting for players."));
    Stop();
}

void HostWatch::Show(const QString& text)
{
    // Only a changed text alerts, not each poll.
    if (text == last)
        return;
    last = text;
    shell.ShowStatus(text);
    shell.Alert();
}
