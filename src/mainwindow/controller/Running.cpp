#include "app/App.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/running/RunGames.h"

void MainController::EmulatorBusyChanged(bool busy)
{
    LAST_STEP("MainController.EmulatorBusyChanged");
    UpdateTagLock();
    if (!busy)
        Later(RunGames::times.dbCheckAfterGameMs, &MainController::DbCheckAfterGame);
}

void MainController::ScanLocalGames(bool forgetThumbs)
{
    LAST_STEP("MainController.ScanLocalGames");
    running->ScanLocalGames();
    if (forgetThumbs)
        cards->thumbs.State().ForgetOwn(running->LocalGames());
}

// Completed with the game servers: the start button of the Join and Host pages.
void MainController::OnActionPressed()
{
    LAST_STEP("MainController.OnActionPressed");
    if (Mode() == Page::Play)
        running->StartPressed();
}
