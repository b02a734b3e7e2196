#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/running/RunGames.h"

#include <QComboBox>
#include <QDir>

// Completed with the game servers.
void MainController::FillServers()
{
    LAST_STEP("MainController.FillServers");
}

// Completed with the game servers.
void MainController::FillStates()
{
    LAST_STEP("MainController.FillStates");
}

// Completed with the game servers.
void MainController::RefreshSessions()
{
    LAST_STEP("MainController.RefreshSessions");
}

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
    return Ui().PlayersMenu && Ui().PlayersMenu->currentIndex() >= 0 ? Ui().PlayersMenu->currentText().toInt()
                                                                     : 0;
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

// Completed with the game servers: the start button of the Join and Host pages.
void MainController::OnActionPressed()
{
    LAST_STEP("MainController.OnActionPressed");
    if (Mode() == Page::Play)
        running->StartPressed();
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

// Completed with the saved states.
QStringList MainController::DiskChangeFiles(const CatGamePtr&)
{
    LAST_STEP("MainController.DiskChangeFiles");
    return {};
}

// Completed with the saved states.
void MainController::DeleteDiskChanges(const CatGamePtr&)
{
    LAST_STEP("MainController.DeleteDiskChanges");
}

// Completed with hosting.
void MainController::HostSession()
{
    LAST_STEP("MainController.HostSession");
}
