#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/MainController.h"

#include <QDir>

// Completed with the self-updater.
void MainController::AutoUpdateCheck()
{
    LAST_STEP("MainController.AutoUpdateCheck");
}

// Completed with the self-updater.
void MainController::RestartProgram()
{
    LAST_STEP("MainController.RestartProgram");
}
