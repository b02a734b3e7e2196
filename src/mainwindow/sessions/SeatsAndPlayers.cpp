// Seats: a game's players, hot-seat players, seat names and colours, the slot pop-up of the Join and
// Host pages; and the number of players of a hosted game.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "catalogue/Catalog.h"
#include "core/Prefs.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/running/RunGames.h"
#include "mainwindow/sessions/PlayersRules.h"
#include "mainwindow/sessions/SeatRules.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"
#include "mainwindow/states/StatesHost.h"

#include <QComboBox>

namespace {

// Being in a lobby is not enough: with another page open the menus follow that page, not the room.
bool LobbyRoomShown(ServersHost& host)
{
    return host.Lobby().InLobby() && host.Shell().CurrentPage() == host.Lobby().Tab();
}

} // namespace

void GameServers::SessionStatus(const QString& text)
{
    // The search note goes in front of the new text, so a later status does not wipe it from the
    // line.
    host.Shell().ShowStatusOn(Page::Join, searchNote.isEmpty() ? text : searchNote + QLatin1Char(' ') + text);
}

qint64 GameServers::MaxOf(const CatGamePtr& game, const QString& key) const
{
    const QSharedPointer<Catalog> cat = host.Catalogue();
    // 0 stands for "no number known", which PlayersRules::Suggested takes as no limit. A game with
    // a local path gets it too.
    if (!cat || !game || !game->LocalPath.isEmpty())
        return 0;
    return cat->MaxOf(*game, key);
}

qint64 GameServers::GameMaxOf(const CatGamePtr& game, const QString& name) const
{
    LAST_STEP("MainController.GameMaxOf");
    // The name is looked up only when no game is given; a given game wins over a name that
    // differs.
    return MaxOf(game || name.isEmpty() ? game : GameNamed(name), QStringLiteral("players_max"));
}

qint64 GameServers::GameHotseatOf(const CatGamePtr& game, const QString& name) const
{
    LAST_STEP("MainController.GameHotseatOf");
    return MaxOf(game || name.isEmpty() ? game : GameNamed(name), QStringLiteral("hotseat"));
}

// Goes through the catalogue in order and returns the first game whose file name or title equals
// the name, ignoring case. The name may come with or without ".fs-uae"; an empty name or a missing
// catalogue gives null.
CatGamePtr GameServers::GameNamed(const QString& name) const
{
    LAST_STEP("MainController.GameNamed");
    const QSharedPointer<Catalog> cat = host.Catalogue();
    if (!cat || name.isEmpty())
        return {};
    const QString file = name + QStringLiteral(".fs-uae");
    for (const CatGamePtr& game : std::as_const(cat->Games)) {
        if (game->FileName.compare(file, Qt::CaseInsensitive) == 0
            || game->FileName.compare(name, Qt::CaseInsensitive) == 0
            || game->Name.compare(name, Qt::CaseInsensitive) == 0)
            return game;
    }
    return {};
}

QString GameServers::ShownGame(const QString& name) const
{
    const CatGamePtr game = GameNamed(name);
    return game ? host.States().ShowName(game->Name) : ServerRequests::Shown(name);
}

CatGamePtr GameServers::SlotGame() const
{
    // The lobby's game comes first, whatever page is open. On the Join page the selected session
    // decides next, and a session whose game the catalogue lacks gives null rather than falling
    // through to the current game.
    if (host.Lobby().InLobby() && host.Lobby().Game())
        return host.Lobby().Game();
    if (host.Shell().CurrentPage() == Page::Join && current)
        return GameNamed(current->GameName);
    return host.CurrentGame();
}

QStringList GameServers::SeatEntries(const CatGamePtr& game) const
{
    const QSharedPointer<Catalog> cat = host.Catalogue();
    // An empty list is a normal result: Seats::Label then finds no name and the slot reads "Player
    // n".
    if (!game || !cat || !game->LocalPath.isEmpty())
        return {};
    const CatAttribute* seats = cat->Attr(QStringLiteral("player_seats"));
    const CatValues* values = seats ? game->ValuesFor(seats->ID) : nullptr;
    return values ? Seats::Entries(values->Texts) : QStringList();
}

QString GameServers::SeatLabel(const CatGamePtr& game, int seat, QColor& colour, bool& hasColour) const
{
    LAST_STEP("MainController.SeatLabel");
    return Seats::Label(SeatEntries(game), seat, colour, hasColour);
}

QString GameServers::SlotText(const CatGamePtr& game, int seat) const
{
    LAST_STEP("MainController.SlotText");
    // Label needs somewhere to write the colour; only the name is used here.
    QColor colour;
    bool hasColour = false;
    return Seats::SlotText(SeatLabel(game, seat, colour, hasColour), seat,
        Prefs::Read(QStringLiteral("seat_names_only"), QStringLiteral("0")) == QLatin1String("1"));
}

// Takes the largest of three numbers: the two catalogue limits and the ports in the game's
// configuration. With players_max 2, hotseat 4 and 3 ports the answer is 4.
int GameServers::LobbySeatsFor(const CatGamePtr& game) const
{
    LAST_STEP("MainController.LobbySeatsFor");
    const QSharedPointer<Catalog> cat = host.Catalogue();
    if (!game || !cat)
        return 0;
    int seats = int(std::max(
        cat->MaxOf(*game, QStringLiteral("players_max")), cat->MaxOf(*game, QStringLiteral("hotseat"))));
    int status = 0;
    const QString config = host.Running().FetchConfig(*game, status);
    // With any other status the catalogue's numbers stand alone.
    if (status == 200)
        seats = std::max(seats, Seats::ConfigPorts(config));
    return seats;
}

// Rebuilds the slot menu from the seats still free, each row carrying its seat tag as data. With 4
// players and seat "2" taken, the rows are seats 1, 3 and 4 and then Spectator.
void GameServers::FillSlots(int players, const QHash<QString, bool>& taken)
{
    LAST_STEP("MainController.FillSlots");
    QComboBox* menu = ui.SlotMenu;
    if (!menu)
        return;
    const bool room = LobbyRoomShown(host);
    {
        WindowShell::BusyScope busy(host.Shell());
        menu->clear();
        const CatGamePtr game = SlotGame();
        // Seat 1 is considered even when the count is 0, which is what PlayersChosen gives without
        // a selection.
        for (int i = 1; i <= std::max(1, players); ++i) {
            if (!taken.contains(QString::number(i)))
                menu->addItem(SlotText(game, i), QString::number(i));
        }
        menu->addItem(QStringLiteral("Spectator"), Seats::kSpectator);
        // The spectator row is there even when every seat is taken, so row 0 exists.
        menu->setCurrentIndex(0);
        // The seat shown is the one this computer has: in the lobby room its lobby seat, while a network
        // game it joined or hosted runs the seat it plays there.
        QString seat;
        if (room)
            seat = host.Lobby().MySlot();
        else if (host.Running().EmuBusy())
            seat = playingSeat;
        // A seat left out as taken, or no seat at all, gives -1, and the first row stays selected.
        const int mine = seat.isEmpty() ? -1 : menu->findData(seat);
        if (mine >= 0)
            menu->setCurrentIndex(mine);
    }
    if (ui.ControllerMenu && !room)
        host.SelectSavedController();
}

QString GameServers::SelectedSlot() const
{
    LAST_STEP("MainController.SelectedSlot");
    // The Play page has no choice of seat, so it counts as seat "1", as does a menu with no
    // selection.
    if (host.Shell().CurrentPage() == Page::Play || !ui.SlotMenu || ui.SlotMenu->currentIndex() < 0)
        return QStringLiteral("1");
    return ui.SlotMenu->currentData().toString();
}

int GameServers::PlayersChosen() const
{
    LAST_STEP("MainController.PlayersChosen");
    // 0 means nothing is chosen; FillPlayersMenu relies on it to tell a real choice from none.
    if (!ui.PlayersMenu || ui.PlayersMenu->currentIndex() < 0)
        return 0;
    return int(PlayersRules::ReadNumber(ui.PlayersMenu->currentText()));
}

void GameServers::SelectPlayers(int n)
{
    LAST_STEP("MainController.SelectPlayers");
    if (!ui.PlayersMenu || ui.PlayersMenu->count() == 0)
        return;
    // The rows are read back from the menu, so the index fits what it holds now. A number below
    // the first row selects that row.
    QStringList rows;
    for (int i = 0; i < ui.PlayersMenu->count(); ++i)
        rows << ui.PlayersMenu->itemText(i);
    WindowShell::BusyScope busy(host.Shell());
    ui.PlayersMenu->setCurrentIndex(PlayersRules::RowFor(rows, n));
}

void GameServers::FillPlayersMenu()
{
    LAST_STEP("MainController.FillPlayersMenu");
    if (!ui.PlayersMenu)
        return;
    // Read before the menu is cleared, which would lose the selection.
    const int chosen = PlayersChosen();
    {
        WindowShell::BusyScope busy(host.Shell());
        ui.PlayersMenu->clear();
        ui.PlayersMenu->addItems(PlayersRules::Rows());
    }
    // A choice made earlier outlives the refill; the saved setting serves only when there was
    // none.
    SelectPlayers(chosen >= 1
            ? chosen
            : PlayersRules::Wanted(Prefs::Read(QStringLiteral("players"), QStringLiteral("2"))));
}

// Suggests once per title: as long as the same game stays selected, a number the user picked is
// not overwritten. The saved setting is read here but not written, so a game for 2 lowers a
// remembered 4 only in the menu.
void GameServers::SuggestPlayers(const CatGamePtr& game)
{
    LAST_STEP("MainController.SuggestPlayers");
    if (!game || game->TitleID == suggestedTitle || LobbyRoomShown(host))
        return;
    // Set only past the checks above, so a game skipped because the lobby room was showing can
    // still get its suggestion later.
    suggestedTitle = game->TitleID;
    const int wanted = PlayersRules::Wanted(Prefs::Read(QStringLiteral("players"), QStringLiteral("2")));
    const QSharedPointer<Catalog> cat = host.Catalogue();
    SelectPlayers(
        PlayersRules::Suggested(wanted, cat ? cat->MaxOf(*game, QStringLiteral("players_max")) : 0));
    FillSlots(PlayersChosen());
    OneMoreWarning();
}

// Handles a change of the player number in one of two ways. The host in the lobby room sends it to
// the lobby and leaves the setting alone; elsewhere a choice is saved and the slots are rebuilt.
// It does nothing while the shell is busy.
void GameServers::OnPlayersChanged()
{
    LAST_STEP("MainController.OnPlayersChanged");
    if (host.Shell().Busy() || !ui.PlayersMenu)
        return;
    const bool chosen = ui.PlayersMenu->currentIndex() >= 0;
    LobbyClient& lobby = host.Lobby();
    if (LobbyRoomShown(host) && lobby.IsHost() && chosen) {
        const int n = PlayersChosen();
        // Nothing is sent when the lobby already has this number or holds no count yet.
        if (n != lobby.Players() && lobby.Players() >= 1)
            lobby.LobbyPost(QStringLiteral("players"), {QStringLiteral("n"), QString::number(n)});
        return;
    }
    if (chosen) {
        Prefs::Write(QStringLiteral("players"), ui.PlayersMenu->currentText());
        // Saving comes first, but the slots follow the menu: a change from 4 to 2 takes seats 3
        // and 4 out.
        FillSlots(PlayersChosen());
    }
    OneMoreWarning();
}

void GameServers::OneMoreWarning()
{
    LAST_STEP("MainController.OneMoreWarning");
    // With the streaming box ticked a single player gets no note.
    if (host.Shell().CurrentPage() == Page::Host && PlayersChosen() == 1
        && !(ui.StreamCheck && ui.StreamCheck->Value()))
        host.Shell().ShowStatus(PlayersRules::OnePlayerNote());
}
