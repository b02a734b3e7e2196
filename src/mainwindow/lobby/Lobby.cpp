#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the lobby protocol.
void MainController::CloseAbandonedLobbies()
{
    LAST_STEP("MainController.CloseAbandonedLobbies");
}

// Completed with the lobby protocol.
bool MainController::OnSessionMenu(ListBox*, QMenu&, int, int)
{
    LAST_STEP("MainController.OnSessionMenu");
    return false;
}

// Completed with the lobby protocol.
bool MainController::OnSessionMenuPicked(ListBox*, QAction*)
{
    LAST_STEP("MainController.OnSessionMenuPicked");
    return false;
}

// Completed with the lobby protocol.
void MainController::OnSlotChanged()
{
    LAST_STEP("MainController.OnSlotChanged");
}
