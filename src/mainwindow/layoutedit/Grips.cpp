#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the split bars and grips.
void MainController::HideMainGrips()
{
    LAST_STEP("MainController.HideMainGrips");
}
