// Joining an open game: the seat asked of the server, the configuration it answers, the user's own
// lines added, and FS-UAE started. The listed game's name names nothing on this computer until it
// passed the safe-name rule.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "core/Net.h"
#include "fsuae/BootRom.h"
#include "fsuae/ConfigWriter.h"
#include "fsuae/OptionLines.h"
#include "fsuae/PortLines.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/SeatRules.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/SavedStates.h"
#include "mainwindow/states/StateLog.h"

#include <QLabel>
#include <QScopedValueRollback>

void GameServers::JoinSession()
{
    LAST_STEP("MainController.JoinSession");
    if (!current) {
        host.Tell(QStringLiteral("Pick an open game from the list first."));
        return;
    }
    if (!current->LobbyId.isEmpty()) {
        LobbyClient& lobby = host.Lobby();
        if (lobby.InLobby() && current->LobbyId.compare(lobby.LobbyId(), Qt::CaseInsensitive) == 0) {
            host.SetMode(lobby.Tab());
            return;
        }
        // This computer's own lobby, left open, still holds it under its name tag: joining it again would
        // be refused; closing it is what can be done.
        if (current->LobbyMine && !lobby.InLobby()) {
            host.Shell().ShowStatus(QStringLiteral(
                "This is your own lobby, left open: right-click it and pick Close this lobby, then host "
                "the game again."));
            return;
        }
        lobby.JoinLobby(current->LobbyId, current->GameName, current->LobbyHost);
        return;
    }
    JoinSessionWith(current, SelectedSlot(), host.SelectedController(), {});
}

bool GameServers::JoinSessionWith(
    const NetSessionPtr& session, const QString& slot, const QString& controller, const QStringList& extra)
{
    LAST_STEP("MainController.JoinSessionWith");
    if (!session || joining)
        return false;
    const QScopedValueRollback<bool> oneAtATime(joining, true);
    const bool spectator = slot.compare(Seats::kSpectator, Qt::CaseInsensitive) == 0;
    LobbyClient& lobby = host.Lobby();
    RunGames& running = host.Running();
    if (!spectator && !session->Config.isEmpty() && running.BlockMissing(session->Config)) {
        if (lobby.InLobby()) {
            lobby.LobbyPost(QStringLiteral("leave"), {});
            lobby.ExitLobby(QString());
        }
        return false;
    }
    const QString address = ServerRequests::JoinAddress(
        session->ServerUrl, session->GameName, session->Port, slot, host.NameTag());
    host.Shell().ShowStatus(
        QStringLiteral("Joining ") + ShownGame(session->GameName) + QStringLiteral("..."));
    if (QLabel* status = host.Shell().StatusLabel())
        status->repaint();
    int status = 0;
    QByteArray reply = Net::Post(address, status);
    if (reply.size() > ServerRequests::kMostReply) {
        reply.clear();
        status = 0;
    }
    QString config = QString::fromUtf8(reply);
    if (!spectator && config.contains(QLatin1String("#PlayerExist#"))) {
        host.Shell().ShowStatus(
            QStringLiteral("That player slot is already taken. Pick another one and press Join game again."));
        if (!lobby.InLobby())
            RefreshSessions();
        return false;
    }
    if (status != 200 || config.trimmed().isEmpty()) {
        // Only a server that says the game is gone has its row taken away; a busy one may still hold it.
        if (ServerRequests::JoinFoundGone(status))
            DropSessionRow(session);
        host.Shell().ShowStatus(
            QStringLiteral("Could not join %1. The game may have started or closed; press Refresh.")
                .arg(Net::AnswerNote(status)));
        return false;
    }
    FSUAE::LeftOut dropped;
    config = FSUAE::ServerSettings(config, dropped);
    for (const QString& entry : ServerRequests::DroppedEntries(dropped, session->ServerName))
        StateLog::Write(entry);
    const CatGamePtr game = lobby.InLobby() ? lobby.Game() : CatGamePtr();
    QStringList lines = FSUAE::UserSettingLines(true);
    lines += FSUAE::PortLines(config, controller, slot, PortMouse(), GameMaxOf(game, session->GameName),
        GameHotseatOf(game, session->GameName));
    lines += extra;
    const QString name = ServerRequests::SafeGameName(session->GameName);
    const bool bootRom = FSUAE::BootRomMapped(FSUAE::ComposeConfig(name, config, lines, true));
    if (!states->FetchSessionState(*session, config, bootRom)
        || !states->FetchServerStates(session->GameName, config, bootRom)
        || !states->BackUpOnlineSlots(name, bootRom))
        return false;
    running.RunGame(name, config, lines, ShownGame(session->GameName));
    if (!running.LastRunOK())
        return false;
    playingSeat = slot;
    // Said after the start's own line, which would hide it.
    if (dropped.Total() > 0)
        host.Shell().ShowStatus(
            host.Shell().StatusText() + QLatin1Char(' ') + ServerRequests::DroppedNote(dropped));
    host.ReportJoined(session->GameName, int(std::max<qint64>(1, session->Needed)), session->ServerName);
    return true;
}

void GameServers::NetworkGameEnded()
{
    LAST_STEP("MainController.NetworkGameEnded");
    if (playingSeat.isEmpty())
        return;
    playingSeat.clear();
    // The game may have ended for everyone: the list keeps only what the servers still list.
    if (!host.Lobby().InLobby() && ui.SessionList && ui.SessionList->RowCount() > 0)
        RefreshSessions();
}

void GameServers::DropSessionRow(const NetSessionPtr& session)
{
    ListBox* list = ui.SessionList;
    for (int row = 0; list && row < list->RowCount(); ++row) {
        if (list->topLevelItem(row)->data(0, Qt::UserRole).value<NetSessionPtr>() != session)
            continue;
        delete list->takeTopLevelItem(row);
        // No other game is picked in its place.
        list->setCurrentItem(nullptr);
        findCount = std::max<qint64>(0, findCount - 1);
        break;
    }
    if (current == session)
        current.reset();
}

QString GameServers::PortMouse()
{
    // The mouse chosen counts only when the controller menu offers mice; else any mouse.
    return host.MouseMenu() ? host.SelectedMouse() : QStringLiteral("mouse");
}

bool GameServers::IsNTSC(const CatGamePtr& game) const
{
    LAST_STEP("MainController.IsNTSC");
    if (!game)
        return false;
    int status = 0;
    QString text = host.Running().FetchConfig(*game, status);
    if (status == 200 && !text.isEmpty()) {
        text.remove(QLatin1Char('\r'));
        for (const QString& raw : text.split(QLatin1Char('\n'))) {
            const QString line = raw.trimmed().toLower();
            const qsizetype eq = line.indexOf(QLatin1Char('='));
            if (!line.startsWith(QLatin1String("ntsc_mode")) || eq < 0)
                continue;
            const QString value = line.mid(eq + 1).trimmed();
            return value == QLatin1String("1") || value == QLatin1String("true");
        }
        return false;
    }
    return game->FileName.toLower().contains(QLatin1String("(ntsc)"));
}
