#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the controller menus.
void MainController::RecheckControllers()
{
    LAST_STEP("MainController.RecheckControllers");
}

// Completed with the controller menus.
void MainController::FillControllersFrom(const QStringList&)
{
    LAST_STEP("MainController.FillControllersFrom");
}

// Completed with the controller menus.
void MainController::PadTick()
{
    LAST_STEP("MainController.PadTick");
}
