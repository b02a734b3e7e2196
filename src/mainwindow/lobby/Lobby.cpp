#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the lobby protocol.
void MainController::CloseAbandonedLobbies()
{
    LAST_STEP("MainController.CloseAbandonedLobbies");
}
