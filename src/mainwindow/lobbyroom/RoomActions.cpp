// The lobby room's buttons: which show and can be pressed, the countdown's Cancel and Go!, the host's
// choice of another game and of the number of seats, and the chat entry. Each press posts one lobby
// action; the room changes with the next state.

#include "mainwindow/lobbyroom/LobbyRoom.h"

#include "app/App.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobby/LobbyWire.h"
#include "mainwindow/lobbyroom/RoomButtons.h"
#include "mainwindow/lobbyroom/RoomHost.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLineEdit>
#include <QPushButton>

// Goes from the selected row through rows to the entry it stands for in the lobby's state. Null
// without a selection, on a row that is not a member's, before there is state data, and when the
// state no longer has that entry. The result points into the state's own list, so use it at once
// rather than keep it.
const LobbyMemberEntry* LobbyRoom::LobbySelected() const
{
    const int row = SelectedRow();
    if (row < 0 || row >= rows.size() || rows[row].kind != LobbyRow::Kind::Member || !lobby.StateData())
        return nullptr;
    const QList<LobbyMemberEntry>& entries = lobby.StateData()->entries;
    const int at = rows[row].entry;
    return at >= 0 && at < entries.size() ? &entries[at] : nullptr;
}

// Checks the row against both rows and the list's own row count, so -1 and a row that only one of
// them has give false.
bool LobbyRoom::LobbyRowReserved(int row) const
{
    return list && row >= 0 && row < rows.size() && row < list->RowCount()
        && rows[row].kind == LobbyRow::Kind::KeptFree;
}

// Collects the role, selection and seat count as plain values, lets RoomButtons::Decide judge them
// and applies the answer. Six buttons are shown or hidden with the host role; removeLocal and
// addLocal are only enabled or disabled here.
void LobbyRoom::UpdateLobbyButtons()
{
    if (!list)
        return;
    RoomButtonInput in;
    in.shown = RoomShown() && !host.WindowCovered();
    in.isHost = lobby.IsHost();
    in.players = lobby.Players();
    in.spectating = lobby.LobbySpectating();
    in.selection.row = SelectedRow();
    in.selection.keptFree = LobbyRowReserved(in.selection.row);
    if (const LobbyMemberEntry* e = LobbySelected()) {
        in.selection.member = true;
        in.selection.mine = LobbyClient::LobbyMine(*e);
        in.selection.local = e->local;
        in.selection.spectator = e->spectator;
    } else if (in.selection.row >= 0 && in.selection.row < rows.size()) {
        // A member row whose entry is gone still counts as a member, never as a seat to keep free.
        in.selection.member = rows[in.selection.row].kind == LobbyRow::Kind::Member;
    }
    const RoomButtonStates out = RoomButtons::Decide(in);
    for (QPushButton* button :
        {kick.data(), block.data(), makeHost.data(), less.data(), more.data(), reserve.data()})
        WindowShell::SetShown(button, out.hostButtonsVisible);
    kick->setEnabled(out.kick);
    block->setEnabled(out.kick);
    makeHost->setEnabled(out.makeHost);
    removeLocal->setEnabled(out.remove);
    reserve->setText(out.reserveCaption);
    reserve->setEnabled(out.reserve);
    less->setEnabled(out.less);
    more->setEnabled(out.more);
    addLocal->setEnabled(out.addLocal);
}

void LobbyRoom::OnLobbyCancel()
{
    lobby.LobbyPost(QStringLiteral("cancel"));
}

void LobbyRoom::OnLobbyGo()
{
    lobby.LobbyPost(QStringLiteral("confirm"));
    // Turned off at once, so this button cannot post a second confirm while the answer is awaited;
    // UpdateLobbyButtons does not turn it on again.
    go->setEnabled(false);
}

void LobbyRoom::OnLobbyInvite()
{
    host.InviteOnlineFriend();
}

// Posts nothing: it only starts picking, and the lobby keeps its game until LobbyUseGame.
void LobbyRoom::OnLobbyChangeGame()
{
    if (!lobby.InLobby() || !lobby.IsHost())
        return;
    if (CountdownRunning()) {
        host.Tell(QStringLiteral("The countdown is running: cancel it first to change the game."));
        return;
    }
    lobby.SetPicking(true);
    SyncLobbyArea();
    if (const CatGamePtr current = host.CurrentGame())
        host.ShowGame(current);
}

// Ends picking without a change: if another game was looked at meanwhile, the lobby's own is shown
// again.
void LobbyRoom::OnLobbyBack()
{
    lobby.SetPicking(false);
    const CatGamePtr game = lobby.Game();
    if (game && game != host.CurrentGame())
        host.ShowGame(game);
    SyncLobbyArea();
}

// Each refusal returns before SetPicking(false), so picking goes on and another game can be tried.
// Choosing the game the lobby already has posts nothing and just ends picking.
void LobbyRoom::LobbyUseGame()
{
    LAST_STEP("MainController.LobbyUseGame");
    const CatGamePtr game = host.CurrentGame();
    if (!game) {
        host.Tell(QStringLiteral("Pick a game first."));
        return;
    }
    if (host.LocalOnlyRefused(game))
        return;
    if (game != lobby.Game()) {
        if (lobby.LobbyBroadcast() && host.BlockAdultBroadcast(game))
            return;
        if (host.BlockMissingGame(game))
            return;
        lobby.SetLobbyGame(game, host.SelectedState());
        // The arguments alternate name and value, so add or remove them in pairs.
        lobby.LobbyPost(QStringLiteral("game"),
            {QStringLiteral("game"), host.ConfigBase(game), QStringLiteral("game_param"),
                LobbyWire::GameParam(*game), QStringLiteral("title"), host.ShowName(game->Name),
                QStringLiteral("game_max"), QString::number(host.LobbySeatsFor(game))});
    }
    lobby.SetPicking(false);
    SyncLobbyArea();
}

void LobbyRoom::OnLobbyLessMore(bool wantMore)
{
    const int players = lobby.Players();
    if (!lobby.InLobby() || !lobby.IsHost() || players <= 0)
        return;
    // The wanted number is posted, not a step: at 4 seats + sends n=5, and a second press while
    // Players() still reads 4 sends 5 again. At 1 seat, - gives 0 and nothing is posted.
    const int n = wantMore ? players + 1 : players - 1;
    if (n >= 1 && n <= LobbyClient::MaxSlots)
        lobby.LobbyPost(QStringLiteral("players"), {QStringLiteral("n"), QString::number(n)});
}

void LobbyRoom::OnLobbySend()
{
    // Text of blanks alone posts nothing and stays in the field.
    const QString text = chatField->text().trimmed();
    if (text.isEmpty())
        return;
    chatField->clear();
    lobby.LobbyPost(QStringLiteral("chat"), {QStringLiteral("text"), text});
}
