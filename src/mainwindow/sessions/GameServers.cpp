#include "mainwindow/sessions/GameServers.h"

#include "app/App.h"
#include "mainwindow/pages/PageControls.h"

#include <QComboBox>

GameServers::GameServers(PageControls& controls)
    : ui(controls)
{
}

// Completed with the game servers.
void GameServers::FillServers()
{
    LAST_STEP("MainController.FillServers");
}

// Completed with the game servers.
void GameServers::FillStates()
{
    LAST_STEP("MainController.FillStates");
}

// Completed with the game servers.
void GameServers::RefreshSessions()
{
    LAST_STEP("MainController.RefreshSessions");
}

// Completed with the game servers.
void GameServers::SizeHealthBar()
{
    LAST_STEP("MainController.SizeHealthBar");
}

// Completed with the game servers.
void GameServers::FillSlots(int)
{
    LAST_STEP("MainController.FillSlots");
}

// Completed with the game servers.
void GameServers::FillPlayersMenu()
{
    LAST_STEP("MainController.FillPlayersMenu");
}

int GameServers::PlayersChosen() const
{
    LAST_STEP("MainController.PlayersChosen");
    return ui.PlayersMenu && ui.PlayersMenu->currentIndex() >= 0 ? ui.PlayersMenu->currentText().toInt() : 0;
}

// Completed with the game servers.
void GameServers::SuggestPlayers(const CatGamePtr&)
{
    LAST_STEP("MainController.SuggestPlayers");
}

// Completed with the game servers.
bool GameServers::HostNoServer() const
{
    LAST_STEP("MainController.HostNoServer");
    return false;
}

// Completed with the game servers.
void GameServers::OnRefreshPressed()
{
    LAST_STEP("MainController.OnRefreshPressed");
}

// Completed with the game servers.
void GameServers::OnServerHealthPaint(Canvas*, QPainter&)
{
    LAST_STEP("MainController.OnServerHealthPaint");
}

// Completed with the game servers.
void GameServers::OnSessionSelected()
{
    LAST_STEP("MainController.OnSessionSelected");
}

// Completed with the game servers.
void GameServers::OnSessionDoublePressed()
{
    LAST_STEP("MainController.OnSessionDoublePressed");
}

// Completed with the game servers.
void GameServers::OnStateChanged()
{
    LAST_STEP("MainController.OnStateChanged");
}

// Completed with the game servers.
void GameServers::OnPlayersChanged()
{
    LAST_STEP("MainController.OnPlayersChanged");
}

// Completed with the game servers.
void GameServers::OnHostServerChanged()
{
    LAST_STEP("MainController.OnHostServerChanged");
}

// Completed with the saved states.
QStringList GameServers::DiskChangeFiles(const CatGamePtr&)
{
    LAST_STEP("MainController.DiskChangeFiles");
    return {};
}

// Completed with the saved states.
void GameServers::DeleteDiskChanges(const CatGamePtr&)
{
    LAST_STEP("MainController.DeleteDiskChanges");
}

// Completed with hosting.
void GameServers::HostSession()
{
    LAST_STEP("MainController.HostSession");
}
