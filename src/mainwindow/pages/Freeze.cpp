// The nested redraw freeze of the main window, the guards that release it, and showing or hiding one
// control only when its visibility changes.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/FreezeScope.h"

#include <QMainWindow>

void MainController::FreezeDrawing(bool on)
{
    LAST_STEP("MainController.FreezeDrawing");
    if (on) {
        if (++FreezeCount != 1)
            return;
        // A window not on screen draws nothing anyway; its first showing paints it whole.
        Frozen = Win && Win->isVisible();
        if (Frozen)
            Win->setUpdatesEnabled(false);
        return;
    }
    FreezeCount = std::max(0, FreezeCount - 1);
    if (FreezeCount != 0 || !Frozen)
        return;
    Frozen = false;
    if (!Win)
        return;
    Win->setUpdatesEnabled(true);
    Win->repaint();
}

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
