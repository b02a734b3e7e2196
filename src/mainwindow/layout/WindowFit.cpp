#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the main window pages.
void MainController::FitToScreen()
{
    LAST_STEP("MainController.FitToScreen");
}

// Completed with the main window pages.
void MainController::Relayout()
{
    LAST_STEP("MainController.Relayout");
}
