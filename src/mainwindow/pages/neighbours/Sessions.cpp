// What the pages use of the game servers, sessions and hosting until they are built.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QComboBox>

// Completed with the game servers.
void MainController::SizeHealthBar()
{
    LAST_STEP("MainController.SizeHealthBar");
}

// Completed with the game servers.
void MainController::FillSlots(int)
{
    LAST_STEP("MainController.FillSlots");
}

// Completed with the game servers.
void MainController::FillPlayersMenu()
{
    LAST_STEP("MainController.FillPlayersMenu");
}

int MainController::PlayersChosen() const
{
    LAST_STEP("MainController.PlayersChosen");
    return PlayersMenu && PlayersMenu->currentIndex() >= 0 ? PlayersMenu->currentText().toInt() : 0;
}

// Completed with the game servers.
void MainController::SuggestPlayers(const CatGamePtr&)
{
    LAST_STEP("MainController.SuggestPlayers");
}

// Completed with the game servers.
bool MainController::HostNoServer() const
{
    LAST_STEP("MainController.HostNoServer");
    return false;
}

// Completed with the game servers.
void MainController::OnActionPressed()
{
    LAST_STEP("MainController.OnActionPressed");
}

// Completed with the game servers.
void MainController::OnRefreshPressed()
{
    LAST_STEP("MainController.OnRefreshPressed");
}

// Completed with the game servers.
void MainController::OnServerHealthPaint(Canvas*, QPainter&)
{
    LAST_STEP("MainController.OnServerHealthPaint");
}

// Completed with the game servers.
void MainController::OnSessionSelected()
{
    LAST_STEP("MainController.OnSessionSelected");
}

// Completed with the game servers.
void MainController::OnSessionDoublePressed()
{
    LAST_STEP("MainController.OnSessionDoublePressed");
}

// Completed with the game servers.
void MainController::OnStateChanged()
{
    LAST_STEP("MainController.OnStateChanged");
}

// Completed with the game servers.
void MainController::OnPlayersChanged()
{
    LAST_STEP("MainController.OnPlayersChanged");
}

// Completed with the game servers.
void MainController::OnHostServerChanged()
{
    LAST_STEP("MainController.OnHostServerChanged");
}
