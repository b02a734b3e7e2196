#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with running games.
void MainController::WatchEmulator()
{
    LAST_STEP("MainController.WatchEmulator");
    EmuScheduled = false;
}
