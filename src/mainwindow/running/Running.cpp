#include "app/App.h"
#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/MainController.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QDir>

bool MainController::ScriptOptionsOn()
{
    LAST_STEP("MainController.ScriptOptionsOn");
    return IsStreamerClient() || Prefs::Read(QStringLiteral("run_scripts"), QString()) == QLatin1String("1");
}

// Completed with running games.
void MainController::WatchEmulator()
{
    LAST_STEP("MainController.WatchEmulator");
    EmuScheduled = false;
}

// Completed with running games.
void MainController::SyncStopButton()
{
    LAST_STEP("MainController.SyncStopButton");
    SetVis(StopCanvas, EmuBusy && Mode() != Page::Options);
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

// Completed with the own configurations.
QString MainController::LocalConfigFolder() const
{
    LAST_STEP("MainController.LocalConfigFolder");
    const QString folder = FSUAE::Folder();
    return folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral("Configurations"));
}

// Completed with the own configurations.
void MainController::ScanLocalGames(bool)
{
    LAST_STEP("MainController.ScanLocalGames");
}
