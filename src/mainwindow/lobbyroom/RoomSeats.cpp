// Rearranging the lobby's seats from the member list: keeping a seat free for the classic client,
// taking an open seat or naming a further player by double-click, moving a row by dragging it, kicking,
// blocking and handing the host role on. Each posts one lobby action.

#include "mainwindow/lobbyroom/LobbyRoom.h"

#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LocalPlayers.h"
#include "mainwindow/lobbyroom/RoomHost.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"

// Works for the host and on a row without a member. Slots count from 1, so row 0 is posted as slot
// 1.
void LobbyRoom::OnLobbyReserve()
{
    const int row = SelectedRow();
    if (!lobby.InLobby() || !lobby.IsHost() || row < 0 || row >= rows.size())
        return;
    if (rows[row].kind == LobbyRow::Kind::Member)
        return;
    lobby.LobbyPost(QStringLiteral("reserve"), {QStringLiteral("slot"), QString::number(row + 1)});
}

// On a further player of this computer it asks for a new name; on a free, unreserved row it asks
// to move this player there. Other members' rows do nothing.
void LobbyRoom::OnLobbyDoublePressed()
{
    const LobbyMemberEntry* e = LobbySelected();
    if (lobby.InLobby() && e && LobbyClient::LobbyMine(*e) && e->local) {
        // Slot and lobby are noted before the question, because the entry may be gone once it is
        // answered. A name given after a change of lobby is not posted, though AskLocalTag has
        // stored it by then.
        const QString slot = QString::number(e->slot);
        const QString lobbyId = lobby.LobbyId();
        QString name;
        if (AskLocalTag(e->controller, name) && lobby.LobbyId() == lobbyId)
            lobby.LobbyPost(
                QStringLiteral("name_local"), {QStringLiteral("slot"), slot, QStringLiteral("name"), name});
        return;
    }
    const int row = SelectedRow();
    if (!lobby.InLobby() || row < 0 || row >= rows.size())
        return;
    if (rows[row].kind == LobbyRow::Kind::Member || LobbyRowReserved(row))
        return;
    const QString slot = QString::number(row + 1);
    // A seat that is already this player's own needs no post.
    if (slot.compare(lobby.MySlot(), Qt::CaseInsensitive) == 0)
        return;
    lobby.LobbyPost(QStringLiteral("set"), {QStringLiteral("slot"), slot});
}

// Posts the move and leaves the rows as they are. Both positions are sent counting from 1:
// dragging row 0 to row 2 posts from 1 to 3.
bool LobbyRoom::OnLobbyDragRow(int newPosition, int rowUnder)
{
    const int from = SelectedRow();
    if (!lobby.InLobby() || !lobby.IsHost() || from < 0)
        return true;
    // The drop is turned into the row to move to from both the row under the pointer and the
    // insertion position. A negative target, or the row's own place, means nothing is to be moved.
    const int target = LocalPlayers::DropTarget(from, rowUnder, newPosition, list->RowCount());
    if (target == from || target < 0)
        return true;
    lobby.LobbyPost(QStringLiteral("move"),
        {QStringLiteral("from"), QString::number(from + 1), QStringLiteral("to"),
            QString::number(target + 1)});
    return true;
}

// One path for removing and blocking: `blocking` picks the wording and the action posted. This
// computer's own entries are refused.
void LobbyRoom::OnLobbyKick(bool blocking)
{
    const LobbyMemberEntry* e = LobbySelected();
    if (!e || LobbyClient::LobbyMine(*e))
        return;
    // The member chosen before the question is the one meant, whatever the list shows after it.
    const QString member = e->member;
    const QString lobbyId = lobby.LobbyId();
    const QString message = (blocking ? QStringLiteral("Block ") : QStringLiteral("Remove ")) + e->name
        + QStringLiteral(" from the lobby?");
    const QString explanation
        = blocking ? QStringLiteral("That computer can't join this lobby again.") : QString();
    if (!host.Ask(message, explanation, blocking ? QStringLiteral("Block") : QStringLiteral("Remove")))
        return;
    // The lobby may have closed or been changed during the question, and the answer must not reach
    // another one.
    if (lobby.InLobby() && lobby.LobbyId() == lobbyId)
        lobby.LobbyPost(
            blocking ? QStringLiteral("block") : QStringLiteral("kick"), {QStringLiteral("member"), member});
}

// Needs the host role and a member of another computer.
void LobbyRoom::OnLobbyMakeHost()
{
    const LobbyMemberEntry* e = LobbySelected();
    if (!e || LobbyClient::LobbyMine(*e) || !lobby.IsHost())
        return;
    // Copied before the question, since the list may be refilled while it is open and `e` would
    // then no longer be valid.
    const QString member = e->member;
    const QString lobbyId = lobby.LobbyId();
    if (!host.Ask(QStringLiteral("Make ") + e->name + QStringLiteral(" the host?"),
            QStringLiteral(
                "They pick the games and start them from now on, and the lobby closes when they leave "
                "it. You stay in the lobby as a player."),
            QStringLiteral("Make host")))
        return;
    if (lobby.InLobby() && lobby.LobbyId() == lobbyId)
        lobby.LobbyPost(QStringLiteral("make_host"), {QStringLiteral("member"), member});
}
