// Further players of this computer in a lobby: "+ Player on this PC" with its device and name
// questions, the seat asked for first when none is open, and "Remove".

#include "mainwindow/lobbyroom/LobbyRoom.h"

#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LocalPlayers.h"
#include "mainwindow/lobbyroom/RoomHost.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"

#include <QPointer>
#include <QTimer>

namespace {

const QString kTitle = QStringLiteral("Player on this PC");

// Device names and cell text are matched without regard to case, so "Mouse" and "mouse" are one
// device.
bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

} // namespace

// Judges by the text in the second cell of the listed rows, not by the lobby state, so the answer
// is as recent as the list. Each row must have at least two cells.
bool LobbyRoom::OpenSeatListed() const
{
    for (const LobbyRow& row : rows) {
        if (Same(row.cells[1].trimmed(), QStringLiteral("open")))
            return true;
    }
    return false;
}

// Without lobby state the count is 0. The callers compare it with LobbyClient::MaxPerPC before
// they ask for a name or a device.
int LobbyRoom::MineCount() const
{
    if (!lobby.StateData())
        return 0;
    const QList<LobbyMemberEntry>& entries = lobby.StateData()->entries;
    return int(std::count_if(entries.cbegin(), entries.cend(), LobbyClient::LobbyMine));
}

// An empty result means the device is free. The mouse is reported free whatever the entries say,
// so several players may use it. Entries that are not local are passed over, which is why
// OnLobbyAddLocal checks this player's own device itself.
QString LobbyRoom::SlotUsing(const QString& device) const
{
    if (!lobby.StateData() || Same(device, QStringLiteral("mouse")))
        return {};
    for (const LobbyMemberEntry& e : lobby.StateData()->entries) {
        // An entry without a positive slot still gives a non-empty text, because the caller takes
        // an empty one for a free device.
        if (LobbyClient::LobbyMine(e) && e.local && Same(e.controller, device))
            return e.slot > 0 ? QString::number(e.slot) : QStringLiteral("s");
    }
    return {};
}

// False means the question was not confirmed, and then neither `name` nor the stored setting
// changes. An empty name is a valid answer and returns true. The cleaned name is stored under
// `key`, so it is offered again the next time that key is asked about.
bool LobbyRoom::AskLocalTag(const QString& key, QString& name)
{
    const QString setting = LocalPlayers::NameKey(key);
    QString typed;
    if (!host.AskText(kTitle, QStringLiteral("Their name?"),
            QStringLiteral(
                "Up to 25 letters or digits, like a Twitch name. Shown in the lobby and in games that "
                "show the players' names. Can be left empty."),
            host.Pref(setting, QString()), 25, typed))
        return false;
    name = LocalPlayers::CleanName(typed);
    host.SetPref(setting, name);
    return true;
}

// The cheap refusals come first and the questions last. A shared hotseat asks just for a name, as
// the players use one pad; otherwise a free device is chosen first. Both ways end in an
// "add_local" post, at once if a seat is open, or after a "players" post and a delay if the host
// can still add one.
void LobbyRoom::OnLobbyAddLocal()
{
    const bool mice = host.MouseMenu();
    const QStringList devices = mice ? host.LocalMice() : host.LocalPads();
    if (lobby.LobbySpectating()) {
        host.Tell(QStringLiteral(
            "You are spectating: take a player slot first (You are), then add a player on this PC."));
        return;
    }
    const QString allTaken
        = QStringLiteral("All player slots are taken: ask the host to add one more player (the + button).");
    const QString allNine = QStringLiteral("All %1 player slots are taken.").arg(LobbyClient::MaxSlots);
    const QString tooMany
        = QStringLiteral("There are already %1 players on this PC: that is the most one PC can have.")
              .arg(LobbyClient::MaxPerPC);
    // Asks the lobby afresh at each call, so in the hotseat branch the answer given after the name
    // question reflects the lobby at that moment.
    const auto newSeat = [this] { return lobby.IsHost() && lobby.Players() < LobbyClient::MaxSlots; };
    const auto refuseSeat = [&] { host.Tell(lobby.IsHost() ? allNine : allTaken); };
    if (lobby.LobbyHotseatShared()) {
        // One PC brings no more than eight players, taking turns or not: checked before the name.
        if (MineCount() >= LobbyClient::MaxPerPC) {
            host.Tell(tooMany);
            return;
        }
        QString name;
        if (!AskLocalTag(QStringLiteral("turns"), name))
            return;
        // Looked up after the name question, since seats may have filled or opened while it was on
        // screen.
        if (OpenSeatListed()) {
            lobby.LobbyPost(QStringLiteral("add_local"),
                {QStringLiteral("name"), host.NameTag(), QStringLiteral("controller"), LobbyTurnsPad(),
                    QStringLiteral("own"), name});
        } else if (newSeat()) {
            // "n" is the new total, not an increase: with 3 players the post carries 4.
            lobby.LobbyPost(
                QStringLiteral("players"), {QStringLiteral("n"), QString::number(lobby.Players() + 1)});
            // The pad is fixed now and copied into the lambda, so the delayed post uses it even if
            // the setting changes meanwhile. With `this` as the timer's context, the call is
            // dropped if the room is destroyed first.
            const QString pad = LobbyTurnsPad();
            QTimer::singleShot(pendingLocalMs, this, [this, pad, name] { AddPendingLocal(pad, name); });
        } else {
            refuseSeat();
        }
        return;
    }
    const QString own = mice ? host.SelectedMouse() : host.SelectedController();
    QStringList used;
    int firstFree = -1;
    // Fills `used` in step with `devices`, so one index serves both. With pads A and B, A being
    // this player's own and MySlot() "1", `used` becomes {"1", ""} and firstFree 1.
    for (int i = 0; i < devices.size(); ++i) {
        QString slot = SlotUsing(devices[i]);
        // SlotUsing misses this player's own device, so it is marked with their slot here. The
        // mouse is left out again, to stay open to others.
        if (slot.isEmpty() && Same(devices[i], own) && !Same(devices[i], QStringLiteral("mouse")))
            slot = lobby.MySlot();
        used.append(slot);
        if (slot.isEmpty() && firstFree < 0)
            firstFree = i;
    }
    if (firstFree < 0) {
        host.Tell(
            QStringLiteral("Every controller here is used already. Plug in another controller (or make a "
                           "keyboard layout) for the other player first."));
        return;
    }
    // Checked before the device question, so that nobody answers it in vain.
    if (MineCount() >= LobbyClient::MaxPerPC) {
        host.Tell(tooMany);
        return;
    }
    const bool openSeat = OpenSeatListed();
    if (!openSeat && !newSeat()) {
        refuseSeat();
        return;
    }
    QStringList shown;
    QSet<int> disabled;
    // Used devices stay in the list with their slot named, but cannot be picked. Leaving them out
    // would shift the indexes that lead from the answer back to `devices`.
    for (int i = 0; i < devices.size(); ++i) {
        QString text
            = Same(devices[i], QStringLiteral("mouse")) ? QStringLiteral("Mouse (any mouse)") : devices[i];
        if (!used[i].isEmpty()) {
            text += QStringLiteral("  (used in slot ") + used[i] + QLatin1Char(')');
            disabled.insert(i);
        }
        shown.append(text);
    }
    const int chosen
        = host.Choose(kTitle, QStringLiteral("Which controller does the other player on this PC use?"),
            QStringLiteral(
                "They take the selected open slot (or the next free one). FS-UAE runs once on this PC for "
                "all of you. A controller can only play one slot."),
            shown, firstFree, disabled);
    // A negative index means no choice. The test of `used` holds the rule of one slot per
    // controller even if a disabled line comes back.
    if (chosen < 0 || chosen >= devices.size() || !used[chosen].isEmpty())
        return;
    const QString device = devices[chosen];
    // The row is read before the name question, so a later change of selection does not alter the
    // seat asked for.
    const int row = SelectedRow();
    const bool openRow = row >= 0 && !LobbySelected() && !LobbyRowReserved(row)
        && !(row < rows.size() && rows[row].kind == LobbyRow::Kind::Member);
    QString name;
    if (!AskLocalTag(device, name))
        return;
    // The seat does not exist yet, so no slot is named and the selected row plays no part.
    if (!openSeat) {
        lobby.LobbyPost(
            QStringLiteral("players"), {QStringLiteral("n"), QString::number(lobby.Players() + 1)});
        QTimer::singleShot(pendingLocalMs, this, [this, device, name] { AddPendingLocal(device, name); });
        return;
    }
    QStringList pairs{QStringLiteral("name"), host.NameTag(), QStringLiteral("controller"), device};
    // Rows count from 0 and slots from 1: row 2 asks for slot 3. Without a usable row the pair is
    // left out, and the lobby picks the seat.
    if (openRow)
        pairs += {QStringLiteral("slot"), QString::number(row + 1)};
    pairs += {QStringLiteral("own"), name};
    lobby.LobbyPost(QStringLiteral("add_local"), pairs);
}

// The second half of adding a player when a seat had to be made first. LobbyTurnsPad() can be
// empty, and then nothing is posted.
void LobbyRoom::AddPendingLocal(const QString& pad, const QString& own)
{
    if (pad.isEmpty())
        return;
    lobby.LobbyPost(QStringLiteral("add_local"),
        {QStringLiteral("name"), host.NameTag(), QStringLiteral("controller"), pad, QStringLiteral("own"),
            own});
}

// Acts on a selected entry that is both of this computer and local; other members go through
// OnLobbyKick.
void LobbyRoom::OnLobbyRemoveLocal()
{
    const LobbyMemberEntry* e = LobbySelected();
    if (!e || !LobbyClient::LobbyMine(*e) || !e->local)
        return;
    lobby.LobbyPost(QStringLiteral("remove_local"), {QStringLiteral("slot"), QString::number(e->slot)});
}
