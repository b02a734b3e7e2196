#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the option controls.
void MainController::SyncOptions()
{
    LAST_STEP("MainController.SyncOptions");
}
