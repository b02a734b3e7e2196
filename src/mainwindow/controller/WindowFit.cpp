// The main window's fit to the screen and its layout, done by the panel layout engine.

#include "app/App.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/layout/PanelLayout.h"
#include "mainwindow/sessions/GameServers.h"

void MainController::FitToScreen()
{
    LAST_STEP("MainController.FitToScreen");
    if (layout)
        layout->FitToScreen();
}

void MainController::Relayout()
{
    LAST_STEP("MainController.Relayout");
    if (!layout)
        return;
    layout->Relayout();
    // The server row moves with the box's width, and the health lights end beside it.
    if (servers)
        servers->SizeHealthBar();
}
