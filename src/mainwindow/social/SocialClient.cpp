/*
 * Keeps the person's state and the social service in step over HTTP POST. Tick queues its own next
 * run while the person is signed in; each run passes the ticket gate, sends a waiting invitation
 * and polls, unless a poll is in flight. OnPoll hands a parsed reply to the host, while requests
 * made by Act wait in a map until OnAct or OnActError shows the outcome on the page they came
 * from. The answer handlers ignore a job that is not on record, so a job is stored before it is
 * sent. A signed-out run ends the chain, and Soon has to start it again.
 */
#include "mainwindow/social/SocialClient.h"

#include "app/App.h"
#include "core/HiddenChars.h"
#include "core/HttpJob.h"
#include "core/JsonRead.h"
#include "core/Net.h"
#include "core/WebBase.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/social/SocialHost.h"
#include "mainwindow/social/SocialReply.h"

SocialClient::Times SocialClient::times;

namespace {

// The most a social reply may hold: a poll lists at most a thousand people per list and 200 messages.
constexpr qint64 kMaxReplyBytes = 4 * 1024 * 1024;

} // namespace

SocialClient::SocialClient(SocialHost& host)
    : host(host)
{
}

SocialClient::~SocialClient()
{
    if (pollJob)
        pollJob->Stop();
    for (const auto& act : std::as_const(acts))
        act.job->Stop();
}

QString SocialClient::Url()
{
    return Net::ServiceUrl(QStringLiteral("api/social.php"));
}

// A running game wins over a lobby. With the title "Lobby: Fun" and the id 42 the result is "In a
// lobby: Fun|42"; with a title that lacks the "Lobby: " prefix it is "In a lobby|42".
QString SocialClient::StatusText(bool gameRunning, const QString& game, bool inLobby, const QString& lobbyId,
    const std::optional<QString>& lobbyTitle)
{
    if (gameRunning && !game.isEmpty())
        return QStringLiteral("Playing ") + game;
    if (!inLobby || lobbyId.isEmpty())
        return {};
    const QLatin1String titleWord("Lobby: ");
    QString text = QStringLiteral("In a lobby");
    if (lobbyTitle && lobbyTitle->startsWith(titleWord))
        text = QStringLiteral("In a lobby: ") + lobbyTitle->mid(titleWord.size());
    // The cut comes before the bar and the id are added, so a long title can't push the id off the
    // end.
    return text.left(100) + QLatin1Char('|') + lobbyId;
}

void SocialClient::Soon()
{
    LAST_STEP("MainController.SocialSoon");
    if (pollJob || scheduled)
        return;
    // Set before the run is queued, so that a second call to Soon doesn't start a second chain
    // beside the first.
    scheduled = true;
    host.Shell().Later(times.soonMs, this, &SocialClient::Tick);
}

void SocialClient::Tick()
{
    LAST_STEP("MainController.SocialTick");
    scheduled = false;
    // Returning before the next run is queued is what stops the chain. The waiting invitation goes
    // too, so it isn't sent after a later sign-in.
    if (!host.SignedIn()) {
        pendingInvite.clear();
        return;
    }
    // The next run is queued before the checks below, so a missing ticket or a slow poll skips one
    // turn without ending the chain.
    scheduled = true;
    host.Shell().Later(host.Shell().CurrentPage() == Page::Friends ? times.friendsPageMs : times.elsewhereMs,
        this, &SocialClient::Tick);
    if (pollJob || !TicketOK())
        return;
    SendPendingInvite();
    Poll();
}

QString SocialClient::StatusNow() const
{
    return StatusText(
        host.GameRunning(), host.SocialGame(), host.InLobby(), host.LobbyId(), host.LobbyTitle());
}

void SocialClient::StatusMayHaveChanged()
{
    LAST_STEP("MainController.SocialStatusChanged");
    // A chain that isn't running has no poll to bring forward, and an unchanged status needs none.
    if (!scheduled || StatusNow() == statusSent)
        return;
    // Friends see it now, not at the chain's next run: a poll in flight is followed by another. The
    // account is never checked here (that waits); without a valid ticket the chain's run does it.
    if (pollJob)
        statusAgain = true;
    else if (host.SignedIn() && host.HasValidTicket())
        Poll();
}

void SocialClient::Poll()
{
    statusAgain = false;
    // Recorded when the poll is sent, not when it is answered, so a change made while it is in
    // flight still differs from it.
    statusSent = StatusNow();
    QStringList fields{QStringLiteral("action"), QStringLiteral("poll"), QStringLiteral("status"), statusSent,
        QStringLiteral("avail"), host.AvailText()};
    // Chat is asked for only while its page shows; "since" carries the host's newest message.
    if (host.Shell().CurrentPage() == Page::Friends)
        fields << QStringLiteral("chat") << QStringLiteral("1") << QStringLiteral("since")
               << QString::number(host.ChatSince());
    pollJob = NewJob();
    connect(pollJob.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* job, const QString&, int status, const QByteArray& content) {
            OnPoll(job, status, content);
        });
    connect(pollJob.get(), &HttpJob::Error, this, [this](HttpJob* job, const QString&) { OnPollError(job); });
    pollJob->SetRequestContent(Net::FormBody(fields), "application/x-www-form-urlencoded");
    pollJob->Send("POST", Url(), times.requestSeconds);
}

void SocialClient::SendPendingInvite()
{
    if (pendingInvite.isEmpty())
        return;
    // The age is checked before the lobby, so an old invitation is dropped even when a lobby is
    // open by now.
    if (pendingSince.hasExpired(qint64(times.pendingInviteSeconds) * 1000)) {
        pendingInvite.clear();
        return;
    }
    if (!host.InLobby() || host.LobbyId().isEmpty())
        return;
    const QString login = pendingInvite;
    // Cleared before the host is called, so one request leads to one invitation.
    pendingInvite.clear();
    host.InviteFriend(login);
    host.Shell().ShowStatus(QStringLiteral("Invited ") + login + QStringLiteral(" to your lobby."));
}

bool SocialClient::TicketOK()
{
    LAST_STEP("MainController.SocialTicketOK");
    if (!host.SignedIn())
        return false;
    if (host.HasValidTicket())
        return true;
    // An invalid timer means that no check has been made yet or that OnPoll has reset it after a
    // 401; then the account is checked without waiting.
    if (ticketTry.isValid() && !ticketTry.hasExpired(qint64(times.ticketRetrySeconds) * 1000))
        return false;
    // Started before the check, so a failed attempt also counts against the retry interval.
    ticketTry.start();
    host.CheckAccount();
    return host.HasValidTicket();
}

void SocialClient::Act(const QString& action, const QStringList& pairs)
{
    LAST_STEP("MainController.SocialAct");
    if (!TicketOK()) {
        host.Shell().ShowStatus(QStringLiteral("Sign in with Twitch first (Friends tab)."));
        return;
    }
    const std::shared_ptr<HttpJob> job = NewJob();
    connect(job.get(), &HttpJob::ContentReceived, this,
        [this](HttpJob* done, const QString&, int status, const QByteArray& content) {
            OnAct(done, status, content);
        });
    connect(job.get(), &HttpJob::Error, this, [this](HttpJob* done, const QString&) { OnActError(done); });
    job->SetRequestContent(Net::FormBody(QStringList{QStringLiteral("action"), action} + pairs),
        "application/x-www-form-urlencoded");
    // The map's shared pointer keeps the job alive while it waits. The page is noted now because
    // the person may have moved to another by the time the answer comes.
    acts.insert(job.get(), {action, job, host.Shell().CurrentPage()});
    job->Send("POST", Url(), times.requestSeconds);
}

void SocialClient::SetPendingInvite(const QString& login)
{
    pendingInvite = login;
    pendingSince.start();
}

std::shared_ptr<HttpJob> SocialClient::NewJob()
{
    auto job = std::make_shared<HttpJob>();
    job->RequestHeader("Authorization", "Pelloquin-Ticket " + host.Ticket().toUtf8());
    job->SetReplyLimit(kMaxReplyBytes);
    return job;
}

void SocialClient::OnPoll(HttpJob* job, int status, const QByteArray& content)
{
    LAST_STEP("MainController.OnSocialPoll");
    if (job != pollJob.get())
        return;
    pollJob.reset();
    // Queued rather than called, so it runs after this reply has been dealt with. It compares the
    // statuses again, so a change that was undone meanwhile causes no poll.
    if (statusAgain)
        host.Shell().Later(0, this, &SocialClient::StatusMayHaveChanged);
    if (status == 401) {
        host.TicketRefused();
        // Lets TicketOK check the account at its next call instead of waiting out the rest of the
        // retry interval.
        ticketTry.invalidate();
        return;
    }
    if (status != 200)
        return;
    const nlohmann::ordered_json reply = JsonRead::Parse(content.toStdString());
    if (reply.is_object())
        host.ApplySocial(reply);
}

void SocialClient::OnPollError(HttpJob* job)
{
    if (job != pollJob.get())
        return;
    pollJob.reset();
    // The service may not have received the status, so it no longer counts as sent: the next
    // StatusMayHaveChanged sends a status that isn't empty even if it is the same one.
    statusSent.clear();
}

void SocialClient::OnAct(HttpJob* job, int status, const QByteArray& content)
{
    LAST_STEP("MainController.OnSocialAct");
    const auto found = acts.find(job);
    if (found == acts.end())
        return;
    const QString action = found->action;
    // Erasing the entry drops the map's reference; this one keeps the job alive until the handler
    // returns.
    const std::shared_ptr<HttpJob> keep = found->job;
    const Page page = found->page;
    acts.erase(found);
    const nlohmann::ordered_json reply = JsonRead::Parse(content.toStdString());
    // The body is looked at before the HTTP status, so a refusal that comes with a JSON
    // explanation shows the service's own words. The general "did not answer" line is for a failed
    // status without a JSON object.
    if (reply.is_object()) {
        const auto text = [&](const char* key) {
            const auto at = reply.find(key);
            return at != reply.end() && at->is_string()
                ? std::optional(QString::fromStdString(at->get<std::string>()))
                : std::nullopt;
        };
        // An error comes before a message, and either replaces the invite wording below. An answer
        // to another action with neither shows nothing.
        if (const auto error = text("error")) {
            Show(page, *error);
        } else if (const auto message = text("message")) {
            Show(page, *message);
        } else if (action == QLatin1String("invite")) {
            const auto sent = reply.find("sent");
            // A missing, non-numeric or zero "sent" all count as not sent.
            const bool any = sent != reply.end() && sent->is_number() && sent->get<double>() > 0;
            host.Shell().ShowStatusOn(page,
                any ? QStringLiteral("Invite sent.")
                    : QStringLiteral("Not sent: that friend doesn't take invites right now."));
        }
    } else if (status != 200) {
        host.Shell().ShowStatusOn(page,
            QStringLiteral("Friends: ") + WindowShell::ServiceName() + QStringLiteral(" did not answer ")
                + Net::AnswerNote(status) + QLatin1Char('.'));
    }
    // Restarts the chain if it has stopped; a chain already running keeps its timing.
    Soon();
}

void SocialClient::OnActError(HttpJob* job)
{
    const auto found = acts.find(job);
    if (found == acts.end())
        return;
    const Page page = found->page;
    acts.erase(found);
    host.Shell().ShowStatusOn(page,
        QStringLiteral("Friends: ") + WindowShell::ServiceName() + QStringLiteral(" did not answer ")
            + Net::AnswerNote(0) + QLatin1Char('.'));
}

void SocialClient::Show(Page page, const QString& outsideText)
{
    // Text from the service goes through PlainLine, limited to kTextMax, before it reaches the
    // status line.
    host.Shell().ShowStatusOn(page, PlainLine(outsideText, Social::kTextMax));
}
