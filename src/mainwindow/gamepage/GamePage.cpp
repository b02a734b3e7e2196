#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the game page.
bool MainController::CloseOverlay(bool)
{
    LAST_STEP("MainController.CloseOverlay");
    return false;
}

// Completed with the game page.
void MainController::UpdateNewThumbs()
{
    LAST_STEP("MainController.UpdateNewThumbs");
}
