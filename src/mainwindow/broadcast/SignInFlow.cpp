// The Twitch sign-in in front of the user: the catalogue's Twitch settings, the device-code start and
// its poll chain, and the account check after a sign-in and after each start.

#include "mainwindow/broadcast/Broadcast.h"

#include "app/App.h"
#include "core/Prefs.h"
#include "core/WebBase.h"
#include "mainwindow/broadcast/BroadcastHost.h"
#include "mainwindow/broadcast/BroadcastTexts.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/broadcast/TwitchJson.h"
#include "mainwindow/shell/Browser.h"
#include "mainwindow/shell/WindowShell.h"

#include <QDialog>
#include <QMainWindow>

// A client id in the loaded catalogue wins over the stored preference, and that over the
// environment variable. Values are trimmed first, so one made of blanks counts as missing and the
// next source is tried. The result can be empty, which callers take as "not set up".
QString Broadcast::TwitchClientID() const
{
    LAST_STEP("MainController.TwitchClientID");
    if (host.CatalogueLoaded()) {
        const QString id = host.CatSetting(QStringLiteral("twitch_client_id"), QString()).trimmed();
        if (!id.isEmpty())
            return id;
    }
    const QString stored = Prefs::Read(QStringLiteral("twitch_client_id"), QString()).trimmed();
    return stored.isEmpty() ? qEnvironmentVariable(Twitch::ClientIdVariable).trimmed() : stored;
}

QString Broadcast::TwitchScopes() const
{
    LAST_STEP("MainController.TwitchScopes");
    if (!host.CatalogueLoaded())
        return {};
    return host.CatSetting(QStringLiteral("twitch_scopes"), QString()).trimmed();
}

bool Broadcast::TwitchRequired() const
{
    LAST_STEP("MainController.TwitchRequired");
    // Until the catalogue is loaded the sign-in counts as required. After that only "0" lifts it:
    // an empty value or "false" still means required.
    if (!host.CatalogueLoaded())
        return true;
    return host.CatSetting(QStringLiteral("twitch_required"), QStringLiteral("1")).trimmed()
        != QLatin1String("0");
}

// Requests a device code, shows it to the user and schedules the first poll. The method returns
// long before the user has authorized; PollTwitch carries the sign-in on from there.
void Broadcast::BeginTwitchSignIn()
{
    LAST_STEP("MainController.BeginTwitchSignIn");
    if (waiting)
        return;
    const QString clientId = TwitchClientID();
    if (clientId.isEmpty()) {
        host.Tell(QStringLiteral("Twitch sign-in is not set up on ") + WindowShell::ServiceName()
            + QStringLiteral(" yet."));
        return;
    }
    StatusNow(QStringLiteral("Contacting Twitch..."));
    Twitch::Started started;
    // Marks a blocking Twitch or service request as running. Timers and clicks can be handled
    // meanwhile, and the methods that make such requests test this flag so that two do not
    // overlap.
    waiting = true;
    const QString message = Twitch::StartSignIn(clientId, TwitchScopes(), started);
    waiting = false;
    if (!message.isEmpty()) {
        Status(message);
        RefreshTwitch();
        return;
    }
    twitchInterval = started.interval;
    // Each started sign-in gets its own number. A poll still scheduled for an earlier one carries
    // the old number and stops at its first check.
    twitchGen++;
    const QString code = Twitch::OneLine(started.userCode);
    const QString address = started.verificationUri;
    const QString thenWait = QStringLiteral(", then press Authorize. Waiting for Twitch...");
    // The address comes from the reply, so it is opened or shown only if MayOpen accepts it.
    // Otherwise the user is given just the code and told to go to the activation page.
    if (Twitch::MayOpen(address) && Browser::Open(address)) {
        Status(QStringLiteral("Twitch opened in your browser: check the code says ") + code + thenWait);
    } else if (Twitch::MayOpen(address)) {
        Status(
            QStringLiteral("No web browser could be opened: open the address shown in one, enter the code ")
            + code + thenWait);
        Browser::ShowUnopened(shell.Win(),
            QStringLiteral(
                "No web browser could be opened. Open this address in a browser, enter the code there "
                "and press Authorize:"),
            address, code);
        codeWindow = Browser::Unopened();
    } else {
        Status(QStringLiteral("Enter the code ") + code + QStringLiteral(" on Twitch's activation page")
            + thenWait);
    }
    RefreshTwitch();
    const int generation = twitchGen;
    shell.Later(twitchInterval * times.second, this, [this, generation] { PollTwitch(generation); });
}

void Broadcast::PollTwitch(int generation)
{
    LAST_STEP("MainController.PollTwitch");
    if (generation != twitchGen || !Twitch::IsSigningIn())
        return;
    // Another request is running: this poll is put off by one second instead of dropped, because
    // dropping it would end the chain and the sign-in would never be noticed.
    if (waiting) {
        shell.Later(times.second, this, [this, generation] { PollTwitch(generation); });
        return;
    }
    QString message;
    waiting = true;
    const int result = Twitch::PollSignIn(TwitchClientID(), TwitchScopes(), message);
    waiting = false;
    // Result 0 keeps the chain going, 1 means signed in, and anything else ends it with the
    // message. The slow-down is added to the interval at each round: an interval of 5 with a
    // slow-down of 5 waits 10 seconds.
    if (result == 0) {
        const int wait = (twitchInterval + Twitch::SlowDownSeconds()) * times.second;
        const int current = twitchGen;
        shell.Later(wait, this, [this, current] { PollTwitch(current); });
        return;
    }
    if (codeWindow)
        codeWindow->close();
    if (result == 1) {
        StatusNow(QStringLiteral("Signed in to Twitch as ") + Twitch::Name()
            + QStringLiteral(". Checking with ") + WindowShell::ServiceName() + QStringLiteral("..."));
        RecheckTwitch(false);
        return;
    }
    Status(message);
    RefreshTwitch();
}

void Broadcast::StartupTwitch()
{
    LAST_STEP("MainController.StartupTwitch");
    RecheckTwitch(true);
}

// Asks the service about the signed-in account. With quiet set, success and failure pass without a
// message, but a ban is still shown because it turns broadcasting off. The display is refreshed on
// each path, also when no check could be made.
void Broadcast::RecheckTwitch(bool quiet)
{
    LAST_STEP("MainController.RecheckTwitch");
    if (!Twitch::IsSignedIn() || waiting) {
        RefreshTwitch();
        return;
    }
    QString message;
    waiting = true;
    const bool checked
        = Twitch::CheckWithServer(Net::ServiceUrl(QStringLiteral("api/")), TwitchClientID(), message);
    waiting = false;
    if (checked && Twitch::Banned())
        Status(QStringLiteral("Twitch: ") + Twitch::Name() + QStringLiteral(" is banned on ")
            + BroadcastTexts::Channel()
            + QStringLiteral(", so broadcasting is off. You can still join games."));
    else if (checked && !quiet)
        Status(QStringLiteral("Twitch: signed in as ") + Twitch::Name()
            + QStringLiteral(". You can broadcast."));
    else if (!checked && !quiet)
        Status(message);
    RefreshTwitch();
}
