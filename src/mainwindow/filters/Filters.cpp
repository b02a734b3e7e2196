#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the filter panel.
void MainController::LoadCollapsed()
{
    LAST_STEP("MainController.LoadCollapsed");
}

// Completed with the filter panel.
void MainController::FillPresets()
{
    LAST_STEP("MainController.FillPresets");
}

// Completed with the filter panel.
void MainController::FillFilters()
{
    LAST_STEP("MainController.FillFilters");
    ListDirtyAll();
}
