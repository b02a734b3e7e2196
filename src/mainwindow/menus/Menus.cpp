#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the menus.
void MainController::BuildMenus()
{
    LAST_STEP("MainController.BuildMenus");
}

// Completed with the menus.
void MainController::FillLinks()
{
    LAST_STEP("MainController.FillLinks");
}

// Completed with the menus.
void MainController::FetchStats()
{
    LAST_STEP("MainController.FetchStats");
}
