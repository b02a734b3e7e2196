// The thumbnail cache buttons of the Options page.

#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the game page and card grid.
void MainController::OnClearThumbsPressed()
{
    LAST_STEP("MainController.OnClearThumbsPressed");
}

// Completed with the game page and card grid.
void MainController::OnAllThumbsPressed()
{
    LAST_STEP("MainController.OnAllThumbsPressed");
}
