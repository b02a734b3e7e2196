#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/cardgrid/GridParts.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/running/RunGames.h"

bool MainController::ScriptOptionsOn()
{
    LAST_STEP("MainController.ScriptOptionsOn");
    return Running->ScriptOptionsOn();
}

void MainController::WatchEmulator()
{
    LAST_STEP("MainController.WatchEmulator");
    Running->WatchIfIdle();
}

bool MainController::StopPrograms(bool server)
{
    LAST_STEP("MainController.StopPrograms");
    Running->StopPrograms(server);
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
    Running->SyncStopButton();
}

void MainController::OnScriptsCheckChanged()
{
    LAST_STEP("MainController.OnScriptsCheckChanged");
    if (!ScriptsCheck)
        return;
    const bool hidden = ScriptsCheck->Value();
    Prefs::Write(QStringLiteral("scripts_background"), hidden ? QStringLiteral("1") : QStringLiteral("0"));
    ShowStatus(hidden ? QStringLiteral("Scripts now run hidden, without their windows.")
                      : QStringLiteral("Scripts now open in their own window."));
}

void MainController::OnStopPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnStopPaint");
    Running->PaintStop(canvas, g);
}

bool MainController::OnStopDown(Canvas* canvas, int, int)
{
    LAST_STEP("MainController.OnStopDown");
    return Running->StopDown(canvas);
}

void MainController::OnStopUp(Canvas* canvas, int x, int y)
{
    LAST_STEP("MainController.OnStopUp");
    Running->StopUp(canvas, x, y);
}

void MainController::OnStopExit(Canvas* canvas)
{
    LAST_STEP("MainController.OnStopExit");
    Running->StopExit(canvas);
}

QString MainController::LocalConfigFolder() const
{
    LAST_STEP("MainController.LocalConfigFolder");
    return RunGames::LocalConfigFolder();
}

void MainController::ScanLocalGames(bool forgetThumbs)
{
    LAST_STEP("MainController.ScanLocalGames");
    Running->ScanLocalGames();
    if (forgetThumbs)
        Cards->thumbs.State().ForgetOwn(Running->LocalGames());
}
