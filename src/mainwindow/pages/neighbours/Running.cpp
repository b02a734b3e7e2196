// What the pages use of running games until they are built.

#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"

bool MainController::ScriptOptionsOn()
{
    LAST_STEP("MainController.ScriptOptionsOn");
    return IsStreamerClient() || Prefs::Read(QStringLiteral("run_scripts"), QString()) == QLatin1String("1");
}

// Completed with running games.
void MainController::SyncStopButton()
{
    LAST_STEP("MainController.SyncStopButton");
    SetVis(StopCanvas, EmuBusy && Mode != 3);
}

void MainController::OnScriptsCheckChanged()
{
    LAST_STEP("MainController.OnScriptsCheckChanged");
    if (ScriptsCheck)
        Prefs::Write(QStringLiteral("scripts_background"),
            ScriptsCheck->Value() ? QStringLiteral("1") : QStringLiteral("0"));
}

// Completed with running games.
void MainController::OnStopPaint(Canvas*, QPainter&)
{
    LAST_STEP("MainController.OnStopPaint");
}

// Completed with running games.
bool MainController::OnStopDown(Canvas*, int, int)
{
    LAST_STEP("MainController.OnStopDown");
    return false;
}

// Completed with running games.
void MainController::OnStopUp(Canvas*, int, int)
{
    LAST_STEP("MainController.OnStopUp");
}

// Completed with running games.
void MainController::OnStopExit(Canvas*)
{
    LAST_STEP("MainController.OnStopExit");
}
