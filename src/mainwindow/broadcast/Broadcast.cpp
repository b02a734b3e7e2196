// The Twitch buttons, the broadcast check box, the caster check and the cast announcement.

#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "app/PlainText.h"
#include "appearance/AmigaCheck.h"
#include "core/HttpJob.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/broadcast/BroadcastHost.h"
#include "mainwindow/broadcast/BroadcastTexts.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLabel>
#include <QPushButton>

Broadcast::Times Broadcast::times;

namespace {

constexpr int kMostCastJobs = 4;
constexpr int kCastSeconds = 15;

QString ApiBase()
{
    return Net::ServiceUrl(QStringLiteral("api/"));
}

} // namespace

Broadcast::Broadcast(
    WindowShell& windowShell, PageSwitch& pageSwitch, PageControls& controls, BroadcastHost& h)
    : shell(windowShell)
    , pages(pageSwitch)
    , ui(controls)
    , host(h)
{
}

Broadcast::~Broadcast() = default;

bool Broadcast::TwitchSignedIn() const
{
    return Twitch::IsSignedIn();
}

QString Broadcast::TwitchUnread() const
{
    return Twitch::Unread();
}

// Empty unless the ticket is valid, whereas HeldTicket asks only for being signed in and may
// return one that no longer passes that test.
QString Broadcast::TwitchTicket() const
{
    return Twitch::HasValidTicket() ? Twitch::Ticket() : QString();
}

QString Broadcast::HeldTicket() const
{
    return Twitch::IsSignedIn() ? Twitch::Ticket() : QString();
}

QString Broadcast::TwitchName() const
{
    return Twitch::Name();
}

QString Broadcast::TwitchLogin() const
{
    Twitch::Load();
    return Twitch::Login();
}

void Broadcast::Status(const QString& text)
{
    shell.ShowStatus(text);
}

void Broadcast::StatusNow(const QString& text)
{
    shell.ShowStatus(text);
    // repaint draws at once instead of waiting for the event loop, so the text is on screen before
    // the account check in EnsureCaster begins.
    if (QLabel* label = shell.StatusLabel())
        label->repaint();
}

void Broadcast::UpdateTwitchUI()
{
    LAST_STEP("MainController.UpdateTwitchUI");
    const QString clientId = TwitchClientID();
    // A ban counts only once the account has been checked.
    const bool banned = Twitch::Checked() && Twitch::Banned();
    BroadcastTexts::ButtonState b;
    b.signingIn = Twitch::IsSigningIn();
    b.signedIn = Twitch::IsSignedIn();
    b.login = Twitch::Login();
    b.name = Twitch::Name();
    b.banned = banned;
    b.hasClientId = !clientId.isEmpty();
    const QString caption = BroadcastTexts::ButtonCaption(b);
    for (QPushButton* button : {ui.TwitchButton.data(), host.OptTwitchButton()}) {
        if (!button)
            continue;
        button->setText(caption);
        button->setEnabled(BroadcastTexts::ButtonEnabled(b));
    }
    if (ui.TwitchButton)
        ui.TwitchButton->setToolTip(PlainToolTip(BroadcastTexts::ButtonTip(b.hasClientId)));
    // Without the Twitch requirement neither a ban nor an absent client ID blocks the check box
    // here.
    const bool blocked = TwitchRequired() && (banned || clientId.isEmpty());
    if (blocked && ui.StreamCheck && ui.StreamCheck->Value()) {
        // While the shell is busy OnStreamChanged returns at once, so clearing the box here is not
        // taken for the person's choice and does not overwrite the `broadcast` setting.
        WindowShell::BusyScope busy(shell);
        ui.StreamCheck->SetValue(false);
    }
    streamBlocked = blocked;
    // In a lobby only its host may change the box; outside one, anyone who is not blocked may.
    if (ui.StreamCheck)
        ui.StreamCheck->setEnabled(!blocked && !(host.InLobby() && !host.LobbyIsHost()));
    const auto tip = BroadcastTexts::StandingTip(banned, b.name, Twitch::State().bannedUntil, blocked,
        host.CatalogueLoaded(),
        host.CatSetting(QStringLiteral("stream_info"), BroadcastTexts::DefaultStreamInfo()));
    // When the result says keep, the earlier base tip stays in place.
    if (!tip.keep)
        streamBaseTip = tip.text;
    ShowStreamerStatus();
}

void Broadcast::RefreshTwitch()
{
    LAST_STEP("MainController.RefreshTwitch");
    const Page page = shell.CurrentPage();
    if (page == Page::Play || page == Page::Host)
        host.SetMode(page);
    else
        UpdateTwitchUI();
    emit twitchChanged();
}

// One button with three meanings: it cancels a sign-in under way, starts one when signed out, and
// opens a choice when signed in.
void Broadcast::OnTwitchPressed()
{
    LAST_STEP("MainController.OnTwitchPressed");
    // Set during the sign-out and the account check in EnsureCaster; a press that arrives
    // meanwhile must not start a second one.
    if (waiting)
        return;
    if (Twitch::IsSigningIn()) {
        Twitch::CancelSignIn();
        twitchGen++;
        Status(QStringLiteral("Twitch sign-in cancelled."));
        RefreshTwitch();
        return;
    }
    if (!Twitch::IsSignedIn()) {
        BeginTwitchSignIn();
        return;
    }
    const bool banned = Twitch::Checked() && Twitch::Banned();
    // The answer is the index in the button list: 0 checks again, 2 signs out, and anything else
    // changes nothing. Reordering the captions means changing the comparisons below.
    const int answer = host.Choose(QStringLiteral("Twitch"),
        QStringLiteral("Signed in to Twitch as ") + Twitch::Name() + QLatin1Char('.'),
        banned ? QStringLiteral("This account is banned on ") + BroadcastTexts::Channel()
                + QStringLiteral(", so you can't start broadcasts. You can still join games.")
               : QStringLiteral("Broadcasts you start show this name as the caster."),
        {QStringLiteral("Check again"), QStringLiteral("Close"), QStringLiteral("Sign out")});
    if (answer == 2) {
        waiting = true;
        Twitch::SignOut(TwitchClientID());
        waiting = false;
        Status(QStringLiteral("Signed out of Twitch."));
        RefreshTwitch();
    } else if (answer == 0) {
        RecheckTwitch(false);
    }
}

void Broadcast::OnStreamChanged()
{
    LAST_STEP("MainController.OnStreamChanged");
    if (shell.Busy() || !ui.StreamCheck)
        return;
    const bool on = ui.StreamCheck->Value();
    // A lobby host's change can be refused, so LobbyBroadcastChange writes the setting itself, and
    // only after its checks.
    if (host.InLobby() && host.LobbyIsHost()) {
        LobbyBroadcastChange(on);
        return;
    }
    Prefs::Write(QStringLiteral("broadcast"), on ? QStringLiteral("1") : QStringLiteral("0"));
    // The box stays on while the sign-in it starts is still under way.
    if (on && !TwitchClientID().isEmpty() && !Twitch::IsSignedIn() && !Twitch::IsSigningIn())
        BeginTwitchSignIn();
    host.SetMode(shell.CurrentPage());
}

// Turning on must pass three checks, turning off only the countdown. EnsureCaster comes last
// because it may contact the server and open messages, which is pointless if an earlier check
// refuses.
void Broadcast::LobbyBroadcastChange(bool on)
{
    LAST_STEP("MainController.LobbyBroadcastChange");
    bool refuse = false;
    // A negative countdown means that none is running.
    if (host.LobbyCountdown() >= 0) {
        host.Tell(QStringLiteral("The countdown is running: cancel it first to change the broadcast."));
        refuse = true;
    } else if (on && host.LobbyGame() && host.BlockAdultBroadcast(host.LobbyGame())) {
        refuse = true;
    } else if (on && !EnsureCaster()) {
        refuse = true;
    }
    if (refuse) {
        if (ui.StreamCheck) {
            WindowShell::BusyScope busy(shell);
            // The box already holds the new value, so a refusal puts back its opposite. The busy
            // scope keeps that from coming back here through OnStreamChanged.
            ui.StreamCheck->SetValue(!on);
        }
        return;
    }
    Prefs::Write(QStringLiteral("broadcast"), on ? QStringLiteral("1") : QStringLiteral("0"));
    host.SetLobbyBroadcast(on);
    // Starts the period during which StreamCheckRecent answers true.
    lobbyBroadcastAt.start();
    host.LobbyPost(
        QStringLiteral("broadcast"), {QStringLiteral("on"), on ? QStringLiteral("1") : QStringLiteral("0")});
    Status(on ? QStringLiteral("The lobby's game will be broadcast to Twitch.")
              : QStringLiteral("The lobby's game will not be broadcast."));
    host.SetMode(shell.CurrentPage());
}

bool Broadcast::StreamCheckRecent() const
{
    // The timer is invalid until the first accepted lobby change, which gives false.
    return lobbyBroadcastAt.isValid() && !lobbyBroadcastAt.hasExpired(times.lobbyFollowMs);
}

// Answers whether a broadcast may start now. Where Twitch is not required, a signed-out person
// passes unchecked and a failed check is forgiven, but a ban found by a successful check refuses
// in either case.
bool Broadcast::EnsureCaster()
{
    LAST_STEP("MainController.EnsureCaster");
    const bool required = TwitchRequired();
    if (!required && !Twitch::IsSignedIn())
        return true;
    if (TwitchClientID().isEmpty()) {
        host.Tell(QStringLiteral("Broadcasting needs a Twitch sign-in, which is not set up on ")
            + WindowShell::ServiceName() + QStringLiteral(" yet."));
        return false;
    }
    // Reached only when Twitch is required. The answer is false even though a sign-in may begin
    // here, so the person has to press again afterwards.
    if (!Twitch::IsSignedIn()) {
        host.Tell(QStringLiteral(
            "Sign in with Twitch first, so the broadcast shows who is casting.\n\nTwitch opens "
            "in your browser: press Authorize there, then press the button here again."));
        if (!Twitch::IsSigningIn())
            BeginTwitchSignIn();
        return false;
    }
    // A check or sign-out is already running: rather than nest another, this passes only if Twitch
    // is optional.
    if (waiting)
        return !required;
    StatusNow(QStringLiteral("Checking your Twitch account..."));
    QString message;
    waiting = true;
    const bool checked = Twitch::CheckWithServer(ApiBase(), TwitchClientID(), message);
    waiting = false;
    // Runs before the result is judged, so the Twitch controls are brought up to date whether the
    // check succeeded or not.
    RefreshTwitch();
    if (!checked && !required)
        return true;
    if (!checked) {
        Status(message);
        host.Tell(message);
        return false;
    }
    if (Twitch::Banned()) {
        Status(QStringLiteral("Broadcasting is off for ") + Twitch::Name() + QLatin1Char('.'));
        host.Tell(QStringLiteral("Your Twitch account ") + Twitch::Name() + QStringLiteral(" is banned on ")
            + BroadcastTexts::Channel()
            + QStringLiteral(
                ", so you can't start a broadcast.\n\nYou can still join games, also ones that are "
                "being broadcast."));
        return false;
    }
    return true;
}

// Sends the announcement without looking at a reply; a failure to send is swallowed and does not
// reach the caller.
void Broadcast::AnnounceCast(const QString& server, const QString& port, const QString& game)
{
    LAST_STEP("MainController.AnnounceCast");
    auto job = std::make_shared<HttpJob>();
    // The list alternates names and values, so a new field has to be added as a pair.
    job->SetRequestContent(Net::FormBody({QStringLiteral("action"), QStringLiteral("cast"),
                               QStringLiteral("server"), server, QStringLiteral("port"), port,
                               QStringLiteral("game"), game, QStringLiteral("name"), host.NameTag()}),
        "application/x-www-form-urlencoded");
    const QByteArray ticket = Twitch::ValidTicketHeader();
    // Without a valid ticket the announcement still goes out, just without this header.
    if (!ticket.isEmpty())
        job->RequestHeader("Authorization", ticket);
    // The list holds a reference to the job after this method returns. A fifth job pushes out the
    // oldest, so at most four are kept.
    castJobs.append(job);
    while (castJobs.size() > kMostCastJobs)
        castJobs.removeFirst();
    try {
        job->Send("POST", LobbyWire::LobbyUrl(), kCastSeconds);
    } catch (const std::exception&) {
        // Not sent: the announcement is not retried.
    }
}
