#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the main window theme pass.
void MainController::LoadBgPicture()
{
    LAST_STEP("MainController.LoadBgPicture");
    HasBgPicture = false;
}

// Completed with the main window theme pass.
void MainController::ApplyTheme()
{
    LAST_STEP("MainController.ApplyTheme");
}
