#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/cardgrid/GridParts.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/running/RunGames.h"

bool MainController::ScriptOptionsOn()
{
    LAST_STEP("MainController.ScriptOptionsOn");
    return running->ScriptOptionsOn();
}

void MainController::WatchEmulator()
{
    LAST_STEP("MainController.WatchEmulator");
    running->WatchIfIdle();
}

bool MainController::StopPrograms(bool server)
{
    LAST_STEP("MainController.StopPrograms");
    running->StopPrograms(server);
    return true;
}

void MainController::EmulatorBusyChanged(bool busy)
{
    LAST_STEP("MainController.EmulatorBusyChanged");
    UpdateTagLock();
    if (!busy)
        Later(RunGames::times.dbCheckAfterGameMs, &MainController::DbCheckAfterGame);
}

void MainController::SyncStopButton()
{
    LAST_STEP("MainController.SyncStopButton");
    running->SyncStopButton();
}

void MainController::OnScriptsCheckChanged()
{
    LAST_STEP("MainController.OnScriptsCheckChanged");
    if (!Ui().ScriptsCheck)
        return;
    const bool hidden = Ui().ScriptsCheck->Value();
    Prefs::Write(QStringLiteral("scripts_background"), hidden ? QStringLiteral("1") : QStringLiteral("0"));
    ShowStatus(hidden ? QStringLiteral("Scripts now run hidden, without their windows.")
                      : QStringLiteral("Scripts now open in their own window."));
}

void MainController::OnStopPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnStopPaint");
    running->PaintStop(canvas, g);
}

bool MainController::OnStopDown(Canvas* canvas, int, int)
{
    LAST_STEP("MainController.OnStopDown");
    return running->StopDown(canvas);
}

void MainController::OnStopUp(Canvas* canvas, int x, int y)
{
    LAST_STEP("MainController.OnStopUp");
    running->StopUp(canvas, x, y);
}

void MainController::OnStopExit(Canvas* canvas)
{
    LAST_STEP("MainController.OnStopExit");
    running->StopExit(canvas);
}

QString MainController::LocalConfigFolder() const
{
    LAST_STEP("MainController.LocalConfigFolder");
    return RunGames::LocalConfigFolder();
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
