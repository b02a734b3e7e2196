/*
 * Connects the game page with the rest of the main window in both directions. The host methods
 * answer the page's questions and pass on its news that a game was chosen or shown, to the cards,
 * servers, results and gamepad. The controller methods at the end go the other way, from a
 * selected list row to ShowGame and on to the page and the lobby room.
 */
#include "mainwindow/controller/ControllerGameViewHost.h"

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/running/OwnConfigs.h"
#include "mainwindow/sessions/GameServers.h"

QSharedPointer<Catalog> ControllerGameViewHost::Catalogue() const
{
    return c.Cat();
}

CatGamePtr ControllerGameViewHost::CurrentGame() const
{
    return c.CurrentGame();
}

void ControllerGameViewHost::SetCurrentGame(const CatGamePtr& game)
{
    c.SetCurrentGame(game);
}

QWidget* ControllerGameViewHost::WindowContent() const
{
    return c.Ui().Content;
}

QString ControllerGameViewHost::ShowName(const QString& name)
{
    return c.ShowName(name);
}

QString ControllerGameViewHost::FactsFor(const CatGamePtr& game)
{
    // A game with a local path gets its facts from its own configuration, so this comes before the
    // catalogue test and works without a catalogue.
    if (game && !game->LocalPath.isEmpty())
        return OwnConfigFacts(*game);
    if (!game || !c.Cat())
        return {};
    // The play count's text comes first and the catalogue's facts are appended to it directly, so
    // any separator has to be part of one of the two.
    return c.PlaysText(*game) + c.Cat()->KeyFacts(*game);
}

bool ControllerGameViewHost::SeeFill(QPainter& g, const QWidget* control)
{
    return c.Look().BgBehind(g, control);
}

void ControllerGameViewHost::GameChosen(const CatGamePtr& game)
{
    c.Cards().thumbs.RetryThumbOnce(game);
    // Player suggestions matter only where a game is being hosted, so other pages leave them
    // untouched.
    if (c.Mode() == Page::Host)
        c.Servers().SuggestPlayers(game);
    // The grid is repainted to follow the new choice, but only while thumbnails are the view in
    // use.
    if (c.Ui().Grid && c.Pages().ThumbView())
        c.Ui().Grid->update();
}

void ControllerGameViewHost::FillVersions(const CatGamePtr& game)
{
    c.FillVersionMenu(game);
}

void ControllerGameViewHost::RefreshControllerMenu()
{
    c.Pad().RefreshControllerMenu();
}

void ControllerGameViewHost::GameShown()
{
    c.Results().UpdateFavButton();
    c.Servers().FillStates();
}

// The controller's names for the game page, kept for their many callers.

void MainController::ShowGame(const CatGamePtr& game)
{
    // A null game leaves the game page as it is, yet the room is told in either case. The page is
    // updated first, so the room finds the new current game.
    if (game)
        gamePageView->ShowGame(game);
    room->CurrentGameChanged();
}

void MainController::UpdateShotNav()
{
    gamePageView->UpdateShotNav();
}

void MainController::ShowBigPicture()
{
    gamePageView->ShowBigPicture();
}

bool MainController::CloseOverlay(bool quitting)
{
    return gamePageView->CloseOverlay(quitting);
}

// Turns a selected row into the game on the page. With versions grouped, choosing the row of the
// title already shown changes nothing: if the page shows one version of a title, pressing that
// title's row keeps this version instead of going back to the row's own.
void MainController::OnGameSelected(ListBox* list)
{
    LAST_STEP("MainController.OnGameSelected");
    if (shell.Busy() || !list)
        return;
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    // The selection signal also comes when a selection is cleared; the game page then keeps its
    // game.
    if (selected.isEmpty())
        return;
    // A selection made by the gamepad itself must not move the pad's focus to where the mouse is,
    // so the pad follows only other selections.
    if (!Filters().PadActing())
        pad->PadFollowMouse(2, nullptr);
    // The first selected row decides, and a row without a game behind it is ignored.
    const CatGamePtr game = ResultRows::GameAt(list, list->indexOfTopLevelItem(selected.first()));
    if (!game)
        return;
    // With the versions grouped, the title's row keeps the version the user picked in the chooser.
    if (currentGame && Pages().Grouped() && game->TitleID == currentGame->TitleID)
        return;
    ShowGame(game);
}
