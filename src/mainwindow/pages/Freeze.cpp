// Showing or hiding one control only when its visibility changes.

#include "app/App.h"
#include "mainwindow/MainController.h"

#include <QWidget>

void MainController::SetVis(QWidget* control, bool visible)
{
    LAST_STEP("MainController.SetVis");
    if (!control || control->isHidden() != visible)
        return;
    control->setVisible(visible);
}
