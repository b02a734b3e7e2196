/*
 * Passes update questions on to the updater, which UpdateBusy allows to be absent.
 */
#include "app/App.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/updates/SelfUpdate.h"

bool MainController::UpdateBusy() const
{
    return updates && updates->UpdateBusy();
}

void MainController::AutoUpdateCheck()
{
    LAST_STEP("MainController.AutoUpdateCheck");
    updates->AutoUpdateCheck();
}
