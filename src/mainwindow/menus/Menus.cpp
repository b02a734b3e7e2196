#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/menus/PlayStats.h"

// Completed with the menus.
void MainController::FillLinks()
{
    LAST_STEP("MainController.FillLinks");
}

// Completed with the menus.
void MainController::FetchStats()
{
    LAST_STEP("MainController.FetchStats");
}

// Completed with the play statistics.
qint64 MainController::PlaysFor(const CatGame&)
{
    LAST_STEP("MainController.PlaysFor");
    return 0;
}

// Completed with the play statistics.
QString MainController::PlaysHeader() const
{
    LAST_STEP("MainController.PlaysHeader");
    if (List.HotMode == 1)
        return QStringLiteral("24h");
    return List.HotMode == 2 ? QStringLiteral("7 days") : QStringLiteral("Plays");
}

// Completed with the per-game settings window.
void MainController::EditGameSettings()
{
    LAST_STEP("MainController.EditGameSettings");
}

// Completed with the menus.
void MainController::ReportProblem(bool)
{
    LAST_STEP("MainController.ReportProblem");
}

// Completed with the play statistics.
bool Stats::Loaded()
{
    return false;
}
