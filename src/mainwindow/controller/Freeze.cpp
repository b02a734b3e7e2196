// Showing or hiding one control only when its visibility changes.

#include "app/App.h"
#include "mainwindow/controller/MainController.h"

void MainController::SetVis(QWidget* control, bool visible)
{
    LAST_STEP("MainController.SetVis");
    WindowShell::SetShown(control, visible);
}
