#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the result list.
void MainController::RefreshResults()
{
    LAST_STEP("MainController.RefreshResults");
}
