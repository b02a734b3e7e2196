#include "app/App.h"
#include "mainwindow/controller/MainController.h"

// Completed with the self-updater.
bool MainController::UpdateBusy() const
{
    return false;
}

// Completed with the self-updater.
void MainController::AutoUpdateCheck()
{
    LAST_STEP("MainController.AutoUpdateCheck");
}
