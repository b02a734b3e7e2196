#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the menus.
void MainController::FillLinks()
{
    LAST_STEP("MainController.FillLinks");
}

// Completed with the per-game settings window.
void MainController::EditGameSettings()
{
    LAST_STEP("MainController.EditGameSettings");
}

// Completed with the menus.
void MainController::ReportProblem(bool)
{
    LAST_STEP("MainController.ReportProblem");
}
