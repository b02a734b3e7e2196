#include "app/App.h"
#include "mainwindow/MainController.h"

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
