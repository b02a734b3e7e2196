// The streamer client switched on and off: its check with the maker's service, its automatic start,
// its messages and its report to the lobby service.

#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/HttpJob.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/broadcast/BroadcastHost.h"
#include "mainwindow/broadcast/StreamerTexts.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"

namespace {

constexpr int kCheckSeconds = 15;

QString On(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

} // namespace

bool Broadcast::IsStreamerClient() const
{
    LAST_STEP("MainController.IsStreamerClient");
    return Prefs::Read(QStringLiteral("streamer_client"), QString()) == QLatin1String("1");
}

// Handles the user's change of the streamer box. The choice is stored in "streamer_auto", which
// StreamerAutoStart reads, so a box left ticked is switched on again at a later start. A failed
// check unticks the box and stores "0".
void Broadcast::OnStreamerChanged()
{
    LAST_STEP("MainController.OnStreamerChanged");
    // SetValue below and in StreamerAutoStart runs inside a BusyScope, so a change made by the
    // program is not taken for the user's.
    if (shell.Busy() || !ui.StreamerCheck)
        return;
    const bool on = ui.StreamerCheck->Value();
    if (on && !StreamerSignInOK()) {
        WindowShell::BusyScope busy(shell);
        ui.StreamerCheck->SetValue(false);
        busy.End();
        Prefs::Write(QStringLiteral("streamer_auto"), On(false));
        return;
    }
    Prefs::Write(QStringLiteral("streamer_auto"), On(on));
    StreamerGo(on);
}

// Switching off only clears streamerAuto and reports the pause; ticks already scheduled are not
// cancelled here.
void Broadcast::StreamerGo(bool on)
{
    LAST_STEP("MainController.StreamerGo");
    streamerAuto = on;
    if (!on) {
        Status(QStringLiteral("Streamer: paused."));
        StreamerReport(QStringLiteral("paused"), QString());
        return;
    }
    watchServer = -1;
    // The flags tell whether a tick is already pending. Without them, switching off and on again
    // quickly would start a second chain of ticks beside the first.
    if (!watchScheduled) {
        watchScheduled = true;
        shell.Later(times.watchFirst, this, &Broadcast::StreamerTick);
    }
    if (!castScheduled) {
        castScheduled = true;
        shell.Later(times.castFirst, this, &Broadcast::CastTick);
    }
}

void Broadcast::StreamerSay(const QString& message)
{
    if (autoStarting)
        Status(QStringLiteral("Streamer: ") + StreamerTexts::OneLineSay(message));
    else
        host.Tell(message);
}

// Resumes the streamer without the user, if this is a streamer client, the box was left ticked and
// it is not running yet. A failed check is tried again after autoStartRetry. The preference is
// read anew each time, so unticking the box ends the retries.
void Broadcast::StreamerAutoStart()
{
    LAST_STEP("MainController.StreamerAutoStart");
    if (!IsStreamerClient() || Prefs::Read(QStringLiteral("streamer_auto"), QString()) != QLatin1String("1")
        || streamerAuto)
        return;
    // Set only around the check: it turns StreamerSay's messages into status lines instead of
    // host.Tell calls, and keeps the check from opening a Twitch sign-in that nobody asked for.
    autoStarting = true;
    const bool ok = StreamerSignInOK();
    autoStarting = false;
    if (!ok) {
        shell.Later(times.autoStartRetry, this, &Broadcast::StreamerAutoStart);
        return;
    }
    if (ui.StreamerCheck) {
        WindowShell::BusyScope busy(shell);
        ui.StreamerCheck->SetValue(true);
    }
    StreamerGo(true);
}

// Checks the client id, then the held sign-in, then asks the service whether this name may stream.
// Only a 200 reply with readable JSON gives true. When the user ticked the box and the sign-in is
// missing or has run out, a new one is begun, but the result is still false: the box has to be
// ticked again afterwards.
bool Broadcast::StreamerSignInOK()
{
    LAST_STEP("MainController.StreamerSignInOK");
    if (TwitchClientID().isEmpty()) {
        StreamerSay(QStringLiteral("Twitch sign-in is not set up on ") + WindowShell::ServiceName()
            + QStringLiteral(" yet."));
        return false;
    }
    if (!Twitch::IsSignedIn() || Twitch::Ticket().isEmpty()) {
        if (autoStarting) {
            StreamerSay(QStringLiteral("waiting for the Twitch sign-in (press Sign in with Twitch)."));
            return false;
        }
        host.Tell(QStringLiteral(
            "The streamer signs in with Twitch first (as the streamer's Twitch name).\n\nTwitch "
            "opens in your browser: press Authorize there, then tick the streamer box again."));
        if (!Twitch::IsSigningIn())
            BeginTwitchSignIn();
        return false;
    }
    // Another blocking request is running. The answer is no without a message; the automatic start
    // simply tries again later.
    if (waiting)
        return false;
    const QString name = Twitch::Name();
    StatusNow(QStringLiteral("Streamer: checking ") + name + QStringLiteral(" with ")
        + WindowShell::ServiceName() + QStringLiteral("..."));
    int status = 0;
    waiting = true;
    const QByteArray body = Net::SendSync("POST", Net::ServiceUrl(QStringLiteral("api/announce.php")),
        "check=1", "application/x-www-form-urlencoded", Twitch::HeldTicketHeader(), kCheckSeconds, status);
    waiting = false;
    const auto json = Twitch::ParseJ(QString::fromUtf8(body));
    if (status == 401) {
        StreamerSay(
            QStringLiteral("The Twitch sign-in has run out: sign in again with the Twitch button, then tick "
                           "the streamer box again."));
        if (!Twitch::IsSigningIn() && !autoStarting)
            BeginTwitchSignIn();
        return false;
    }
    // "chat" is tested for presence and type before it is read, since get<bool> throws on another
    // type. A missing or non-boolean value counts as false and only adds the hint about the chat;
    // the streamer still goes on.
    if (status == 200 && json) {
        const bool chat
            = json->contains("chat") && (*json)["chat"].is_boolean() && (*json)["chat"].get<bool>();
        Status(QStringLiteral("Streamer: on as ") + name
            + (chat ? QStringLiteral(".")
                    : QStringLiteral(
                        ". The Twitch chat messages need the channel connected again in admin > Twitch "
                        "(to allow writing in the chat).")));
        return true;
    }
    if (status == 200) {
        StreamerSay(QStringLiteral("The answer of ") + WindowShell::ServiceName()
            + QStringLiteral(" could not be read, so the streamer stays off."));
        return false;
    }
    // Status keeps its starting value 0 when no HTTP answer came, which separates an unreachable
    // service from one that refused.
    if (status == 0) {
        StreamerSay(QStringLiteral("Could not reach ") + WindowShell::ServiceName()
            + QStringLiteral(" to check ") + name + QLatin1Char('.'));
        return false;
    }
    // For other statuses the service's own "error" text is shown, or the raw body when there is
    // none, put on one line.
    const QString error = Twitch::JStr(json, "error");
    StreamerSay(QStringLiteral("Streamer mode is not allowed for ") + name + QStringLiteral(": ")
        + Twitch::OneLine(error.isEmpty() ? QString::fromUtf8(body) : error));
    return false;
}

// Tells the lobby service the streamer's state without waiting for the answer, which is not read.
// Nothing is sent without a held ticket.
void Broadcast::StreamerReport(const QString& state, const QString& game)
{
    LAST_STEP("MainController.StreamerReport");
    const QByteArray ticket = Twitch::HeldTicketHeader();
    if (ticket.isEmpty())
        return;
    // Restarted before the send, so an attempt that fails counts as a report too.
    reportedAt.start();
    auto job = std::make_shared<HttpJob>();
    job->RequestHeader("Authorization", ticket);
    job->SetRequestContent(Net::FormBody({QStringLiteral("action"), QStringLiteral("streamer"),
                               QStringLiteral("state"), state, QStringLiteral("game"), game}),
        "application/x-www-form-urlencoded");
    // The member keeps the job alive after this method returns. A newer report takes its place.
    reportJob = job;
    try {
        job->Send("POST", LobbyWire::LobbyUrl(), times.castSeconds);
    } catch (const std::exception&) {
        // Not sent: the casts poll reports again shortly.
    }
}
