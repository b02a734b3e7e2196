// What the preset menu uses of subsystems not built yet.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/PlayStats.h"

// Completed with the play statistics.
bool Stats::Loaded()
{
    return false;
}

// Completed with the own configurations.
void MainController::ScanLocalGames(bool)
{
    LAST_STEP("MainController.ScanLocalGames");
}
