// Choosing a row of the open-games list: the game it names, the free seats, and a double-click that
// joins it.

#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/sessions/PlayersRules.h"
#include "mainwindow/sessions/ServerRequests.h"
#include "mainwindow/sessions/ServersHost.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLabel>
#include <QPushButton>
#include <QTextEdit>

namespace {

// The session behind the chosen row, or null without one.
NetSessionPtr SelectedSession(const ListBox* list)
{
    const QTreeWidgetItem* row = list ? list->currentItem() : nullptr;
    // Qt can keep an item current after its selection was cleared, so being current is not enough.
    if (!row || !row->isSelected())
        return {};
    return row->data(0, Qt::UserRole).value<NetSessionPtr>();
}

} // namespace

void GameServers::OnSessionSelected()
{
    LAST_STEP("MainController.OnSessionSelected");
    const NetSessionPtr session = SelectedSession(ui.SessionList);
    if (!session)
        return;
    // Kept even when the catalogue does not know the game.
    current = session;
    CatGamePtr game;
    const QSharedPointer<Catalog> cat = host.Catalogue();
    if (cat) {
        const QString file = session->GameName + QStringLiteral(".fs-uae");
        for (const CatGamePtr& candidate : std::as_const(cat->Games)) {
            // Either name may match, whatever its case: a session "Turrican" finds the file
            // "turrican.fs-uae". The first match wins.
            if (candidate->Name.compare(session->GameName, Qt::CaseInsensitive) == 0
                || candidate->FileName.compare(file, Qt::CaseInsensitive) == 0) {
                game = candidate;
                break;
            }
        }
    }
    qint64 places = session->PlayerSpots();
    // The larger number counts: 2 places in the session and 4 in the catalogue offer 4.
    if (game && cat)
        places = std::max(places, cat->MaxOf(*game, QStringLiteral("players_max")));
    // Capped while still 64 bits wide, so that a huge number cannot wrap when narrowed to int.
    FillSlots(int(std::min<qint64>(places, PlayersRules::kMostSeats)), session->TakenSlots);
    if (game)
        host.ShowGame(game);
    else
        ShowUnlistedGame(session->GameName);
}

// Clears the facts and notes, which would otherwise still describe the game shown before.
void GameServers::ShowUnlistedGame(const QString& name)
{
    if (ui.TitleLabel)
        ui.TitleLabel->setText(ServerRequests::Shown(name));
    if (ui.FactsArea)
        ui.FactsArea->clear();
    if (ui.NotesArea)
        ui.NotesArea->clear();
}

void GameServers::OnSessionDoublePressed()
{
    LAST_STEP("MainController.OnSessionDoublePressed");
    const NetSessionPtr session = SelectedSession(ui.SessionList);
    if (!session || host.Shell().CurrentPage() != Page::Join)
        return;
    LobbyClient& lobby = host.Lobby();
    if (!lobby.InLobby()) {
        QPushButton* button = ui.ActionButton;
        // Pressing the button itself takes the same road as a click by hand. click() would also
        // work on a hidden button, hence the visibility test.
        if (button && button->isEnabled() && button->isVisible())
            button->click();
        return;
    }
    // A session outside any lobby has an empty id, which must not count as a match.
    if (!session->LobbyId.isEmpty() && session->LobbyId == lobby.LobbyId()) {
        if (host.Shell().CurrentPage() != lobby.Tab())
            host.SetMode(lobby.Tab());
        return;
    }
    // Reached for any game but the present lobby's own; the lobby is not left on the player's
    // behalf.
    host.Shell().ShowStatus(
        QStringLiteral("You are in a lobby already: leave it first to join another game."));
}
