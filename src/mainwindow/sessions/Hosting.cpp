// Hosting a network game: the checks and questions, where it runs, the hand-over to a lobby, the
// netplay server on this computer, the creation request, and FS-UAE started as the host. A netplay
// server started here for a hosting that then stops is ended at that stop.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Net.h"
#include "core/Prefs.h"
#include "fsuae/BootRom.h"
#include "fsuae/ConfigText.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/Folders.h"
#include "fsuae/LocalHost.h"
#include "fsuae/OptionLines.h"
#include "fsuae/PortLines.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/HostWatch.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/states/StateLog.h"
#include "mainwindow/states/StatesHost.h"

#include <QComboBox>
#include <QLabel>
#include <QScopeGuard>

// One hosting attempt, living on the stack of HostSessionWith and handed by reference through the
// checks, the local server start and the creation. CreateGame sets created once FS-UAE runs; that
// flag is both the result returned to the caller and what keeps a server started here alive.
struct GameServers::Hosting {
    CatGamePtr game;
    int players = 0;
    bool broadcast = false;
    bool launching = false; // the lobby's launch: its game, server, seat and here
    // Index into urls and names; -1 when there is no server menu to read.
    int server = -1;
    bool here = false;
    QString slot;
    ServerRequests::Creation creation;
    SavedStates::HostState state;
    bool created = false; // FS-UAE was started on the created game
};

namespace {

// A blocking request to a game server, bounded: a longer reply counts as none.
QString ServerPost(const QString& address, const QByteArray& form, int& status)
{
    const QByteArray reply = Net::PostForm(address, form, status);
    if (reply.size() > ServerRequests::kMostReply) {
        // The status is cleared along with the text, so a reply that is too long but came with 200
        // still fails the caller's status test.
        status = 0;
        return {};
    }
    return QString::fromUtf8(reply);
}

} // namespace

void GameServers::HostSession()
{
    LAST_STEP("MainController.HostSession");
    if (!ui.PlayersMenu || ui.PlayersMenu->currentIndex() < 0)
        return;
    HostSessionWith(PlayersChosen(), ui.StreamCheck && ui.StreamCheck->Value());
}

// True means FS-UAE was started on a created game. Opening a lobby or playing without a server
// also ends in false, although nothing went wrong.
bool GameServers::HostSessionWith(int players, bool broadcast)
{
    LAST_STEP("MainController.HostSessionWith");
    Hosting h;
    h.launching = host.Lobby().Launching();
    h.game = h.launching && host.Lobby().Game() ? host.Lobby().Game() : host.CurrentGame();
    if (!h.game) {
        // A lobby launch without a game returns false silently; the prompt is for a user who hosts
        // directly.
        if (!h.launching)
            host.Tell(QStringLiteral("Pick a game to host first."));
        return false;
    }
    if (!h.launching && host.Running().LocalOnlyRefused(h.game.get()))
        return false;
    h.players = players;
    h.broadcast = broadcast;
    HostSessionWork(h);
    return h.created;
}

// With the lobby in use this runs twice: the first pass does the checks, opens the lobby and
// returns; the pass made while the lobby is launching skips the questions and goes on to create
// the game.
void GameServers::HostSessionWork(Hosting& h)
{
    LAST_STEP("MainController.HostSessionWork");
    // Cleared first, so a hosting that stops early does not leave the port of the previous game
    // behind.
    lastHostPort.clear();
    if (HostNoServer() && !h.launching) {
        PlayHereWithoutServer();
        return;
    }
    h.server = ui.HostServerMenu ? ui.HostServerMenu->currentIndex() : -1;
    h.here = HostHere();
    // The row for this computer lies past the listed servers: with three names it is row 3, which
    // is no index into urls. The game still has to be created on a listed server, so ListingServer
    // supplies one.
    if (h.here && h.server >= names.size())
        h.server = ListingServer();
    // A launch takes the server the lobby was opened with, whatever the menu shows by now.
    if (h.launching) {
        h.server = host.Lobby().LobbyServerIndex();
        h.here = HereOptionTakes() || host.Lobby().LobbyHere();
    }
    // Stops -1 and rows beyond the listed servers, before the index is used for an address or a
    // name.
    if (h.server < 0 || h.server >= urls.size()) {
        host.Tell(QStringLiteral("Pick a server first."));
        return;
    }
    // A netplay server this computer cannot run is said before a lobby opens and counts down.
    const QString hereProblem = h.here && !h.launching ? FSUAE::LocalHostProblem() : QString();
    if (!hereProblem.isEmpty()) {
        host.Tell(hereProblem);
        return;
    }
    if (!HostChecks(h))
        return;
    // On unless the user turned it off. HostChecks has run by now, so the lobby gets h.broadcast
    // as the answers left it.
    if (!h.launching && Prefs::IsOn(QStringLiteral("use_lobby"), true)) {
        host.Lobby().SetLobbyServer(h.server, h.here);
        host.Lobby().OpenLobby(h.players, h.broadcast, h.server);
        return;
    }
    ServerRequests::Creation& c = h.creation;
    c.password = FSUAE::GamePassword();
    c.waiting = ServerRequests::WaitingTime(
        Prefs::Read(QStringLiteral("timeout"), QStringLiteral("Auto")), h.players);
    c.tag = host.NameTag();
    h.slot = h.launching ? host.Lobby().MySlot() : SelectedSlot();
    c.slot = h.slot;
    c.base = ServerBase(h.server);
    c.fileName = h.game->FileName;
    c.folder = h.game->Folder;
    // The streamer takes a computer of its own: eight players with a broadcast make 9 and pass,
    // nine with a broadcast make 10 and are refused.
    c.computers = h.players + (h.broadcast ? 1 : 0);
    if (c.computers > ServerRequests::kMostComputers) {
        host.Tell(QStringLiteral("FS-UAE netplay takes at most 9 computers")
            + (h.broadcast ? QStringLiteral(" (the streamer is one of them)") : QString())
            + QStringLiteral(
                ".\n\nChoose fewer players, or host with the lobby (Options > Lobby before hosting): "
                "players on the same PC share one computer there."));
        return;
    }
    c.os = FSUAE::OSName();
    c.broadcast = h.broadcast;
    // IsNTSC fetches the game's configuration and falls back to "(ntsc)" in the file name when
    // that fails. It has to be known before StartHere, which passes it to the local server.
    c.ntsc = IsNTSC(h.game);
    if (h.broadcast && !host.TwitchTicket().isEmpty()) {
        c.casterLogin = host.TwitchLogin();
        c.casterTicket = host.TwitchTicket();
    }
    // A netplay server started below does not outlive a hosting that stops.
    bool startedHere = false;
    const auto endServer = qScopeGuard([&] {
        // Covers each return below, including those inside CreateGame. If StartHere itself fails,
        // startedHere is still false and nothing is stopped.
        if (startedHere && !h.created)
            StopHostedServer();
    });
    if (h.here) {
        if (!StartHere(h))
            return;
        startedHere = true;
    }
    const qint64 choice = h.launching ? host.Lobby().StartState() : states->SelectedState();
    // Handed over as a function, so the configuration is requested when it is called for; an
    // answer other than 200 becomes an empty text.
    const auto gameConfig = [&] {
        int status = 0;
        const QString text = host.Running().FetchConfig(*h.game, status);
        return status == 200 ? text : QString();
    };
    // Fills h.state, whose fields CreateGame appends to the creation address, so it must come
    // first.
    if (!states->SendHostState(choice, FSUAE::ConfigBase(h.game->FileName, h.game->Name), c.base,
            names.value(h.server), gameConfig, h.state))
        return;
    CreateGame(h);
}

// Returns whether to go on, and may turn h.broadcast off on the way. A launch passes straight
// through because the questions were put before the lobby opened.
bool GameServers::HostChecks(Hosting& h)
{
    if (h.launching)
        return true;
    if (h.broadcast && host.TwitchRequired() && !host.TwitchSignedIn()) {
        const int answer = host.Choose(QStringLiteral("Broadcast to Twitch"),
            QStringLiteral("You are not signed in with Twitch."),
            QStringLiteral(
                "Broadcasts show who is casting, so they need a Twitch sign-in. You can host this game "
                "without a broadcast."),
            {QStringLiteral("Host without broadcasting"),
                QStringLiteral("Sign in with Twitch (then press Host game again)"),
                QStringLiteral("Cancel")});
        if (answer == 1)
            host.BeginTwitchSignIn();
        // Answer 0 goes on without the broadcast. Signing in (1) ends this attempt too, since the
        // user then has to press Host game again.
        if (answer != 0)
            return false;
        h.broadcast = false;
        if (ui.StreamCheck) {
            WindowShell::BusyScope busy(host.Shell());
            ui.StreamCheck->SetValue(false);
        }
        Prefs::Write(QStringLiteral("broadcast"), QStringLiteral("0"));
        host.SetMode(host.Shell().CurrentPage());
    }
    if (h.broadcast && !host.EnsureCaster()) {
        if (!host.Ask(QStringLiteral("Host this game without broadcasting?"),
                QStringLiteral("Host without broadcasting"), QStringLiteral("Cancel")))
            return false;
        // Dropped for this hosting alone: unlike the choice above, the check box and the stored
        // setting are left as they are.
        h.broadcast = false;
    }
    if (h.broadcast && host.Running().BlockAdultBroadcast(h.game.get()))
        return false;
    const QString checking = QStringLiteral("Checking the game's files...");
    host.Shell().ShowStatus(checking);
    const bool blocked = host.Running().BlockMissingGame(h.game.get());
    // The check is over: its line does not outlast it into what comes next.
    if (host.Shell().StatusText() == checking)
        host.Shell().ShowStatus(QString());
    return !blocked;
}

// Needs the computers, password, waiting time and NTSC flag already set in h.creation, and leaves
// the port there for the creation request.
bool GameServers::StartHere(Hosting& h)
{
    ServerRequests::Creation& c = h.creation;
    c.localPort = FSUAE::HostPort();
    const QString problem = FSUAE::StartLocalHost(c.localPort, c.computers, c.password, c.waiting, c.ntsc);
    if (!problem.isEmpty()) {
        host.Tell(problem);
        return false;
    }
    return true;
}

// Asks the server for the game, filters its answer, prepares the saved states and starts FS-UAE.
// Each failure returns with h.created still false, which makes the guard in HostSessionWork stop a
// server started here.
void GameServers::CreateGame(Hosting& h)
{
    const QString serverName = names.value(h.server);
    host.Shell().ShowStatus(QStringLiteral("Creating the game on ") + serverName + QStringLiteral("..."));
    // The request below blocks this thread, so the label is painted now; otherwise the message
    // would not show until the wait was over.
    if (QLabel* status = host.Shell().StatusLabel())
        status->repaint();
    Prefs::Write(QStringLiteral("host_server"), serverName);
    int status = 0;
    const QString answer = ServerPost(ServerRequests::SendAddress(h.creation) + h.state.fields,
        ServerRequests::SendForm(h.creation), status);
    if (!states->CreatedWithState(h.state, status, answer, serverName))
        return;
    QString reason;
    // Tested ahead of the status, so the server's own reason is shown rather than the general
    // message below.
    if (ServerRequests::Refused(answer, reason)) {
        host.Shell().ShowStatus(QStringLiteral("The server did not create the game."));
        host.Tell(reason);
        return;
    }
    if (status != 200 || answer.trimmed().isEmpty()) {
        host.Shell().ShowStatus(QStringLiteral("The server could not create the game %1. Try another server.")
                                    .arg(Net::AnswerNote(status)));
        return;
    }
    // Everything below reads the settings FS-UAE is given, never the server's lines.
    FSUAE::LeftOut dropped;
    const QString reply = FSUAE::ServerSettings(answer, dropped);
    for (const QString& entry : ServerRequests::DroppedEntries(dropped, serverName))
        StateLog::Write(entry);
    // Empty when the reply has no such entry. A lobby launch cannot go on without a port; a direct
    // hosting does, and merely skips the announcement at the end.
    const QString port = FSUAE::ConfigValues(reply, QStringLiteral("netplay_port")).value(0).trimmed();
    if (h.launching && port.isEmpty()) {
        host.Shell().ShowStatus(
            QStringLiteral("The server could not create the game (no netplay port). Try another server."));
        return;
    }
    QStringList lines = AddedLines(reply, h.slot, h.game, QString(), h.here);
    if (h.launching)
        lines += host.Lobby().LocalLines();
    const QString base = FSUAE::ConfigBase(h.game->FileName, h.game->Name);
    // Judged on the composed configuration, because the user's and the lobby's lines count as well
    // as the server's.
    const bool bootRom = FSUAE::BootRomMapped(FSUAE::ComposeConfig(base, reply, lines, true));
    // Both steps must finish before FS-UAE starts. They run left to right, so a failed fetch means
    // no backup is made.
    if (!states->FetchServerStates(base, reply, bootRom) || !states->BackUpOnlineSlots(base, bootRom))
        return;
    lastHostPort = port;
    RunGames& running = host.Running();
    running.RunGame(base, reply, lines, host.States().ShowName(h.game->Name));
    if (!running.LastRunOK())
        return;
    // From here on the guard in HostSessionWork leaves the local netplay server running for the
    // game.
    h.created = true;
    // A seat that is not empty marks a network game in progress; NetworkGameEnded tests it and
    // clears it.
    playingSeat = h.slot;
    host.ReportHosted(*h.game, h.players, serverName, h.broadcast);
    host.RefreshFacts(h.game);
    QString created = QStringLiteral("Game created on ") + serverName;
    if (h.players == 1 && !h.broadcast)
        created
            += QStringLiteral(". Note: a 1-player network session introduces unnecessary network latency.");
    else
        created += QStringLiteral(". Others can now join it from the Join a game tab.");
    // Added when a state slot was chosen and the boot ROM is mapped, as the host then has to know
    // what joiners will not load.
    if (bootRom && h.state.slot > 0)
        created += QLatin1Char(' ') + SavedStates::NotLoadedByJoiners();
    const QString note = ServerRequests::DroppedNote(dropped);
    host.Shell().ShowStatus(note.isEmpty() ? created : created + QLatin1Char(' ') + note);
    watch->Start(h.creation.base, serverName, reply, host.States().ShowName(h.game->Name));
    if (h.broadcast && !lastHostPort.isEmpty())
        host.AnnounceCast(h.creation.base, lastHostPort, FSUAE::ConfigBase(h.game->FileName, h.game->Name));
}

// Builds the lines added to the server's settings: the user's own first, then the server address,
// then the ports, which depend on the seat and on the given configuration.
QStringList GameServers::AddedLines(
    const QString& config, const QString& slot, const CatGamePtr& game, const QString& name, bool here)
{
    QStringList lines = FSUAE::UserSettingLines(true);
    // FS-UAE runs on the same computer as the netplay server here, so it connects over loopback.
    if (here)
        lines << QStringLiteral("netplay_server=127.0.0.1");
    lines += FSUAE::PortLines(config, host.SelectedController(), slot, PortMouse(), GameMaxOf(game, name),
        GameHotseatOf(game, name));
    return lines;
}

void GameServers::StopHostedServer()
{
    LAST_STEP("MainController.StopHostedServer");
    FSUAE::StopLocalHost();
}
