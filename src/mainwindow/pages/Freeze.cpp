// The guard that ends a late build, and showing or hiding one control only when its visibility changes.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/LateBuildScope.h"

#include <QWidget>

void MainController::SetVis(QWidget* control, bool visible)
{
    LAST_STEP("MainController.SetVis");
    if (!control || control->isHidden() != visible)
        return;
    control->setVisible(visible);
}

LateBuildScope::LateBuildScope(MainController& controller)
    : controller(controller)
{
    controller.LateMoved.clear();
    controller.LateBuild = true;
}

LateBuildScope::~LateBuildScope()
{
    controller.LateBuild = false;
}
