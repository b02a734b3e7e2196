#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the split bars and grips.
void MainController::HideMainGrips()
{
    LAST_STEP("MainController.HideMainGrips");
}

// Completed with the split bars and grips.
void MainController::PlaceBoxGrips(const QString&)
{
    LAST_STEP("MainController.PlaceBoxGrips");
}

// Completed with the split bars and grips.
void MainController::RepaintGrips()
{
    LAST_STEP("MainController.RepaintGrips");
}

// Completed with the split bars and grips.
void MainController::PlaceSplitBar(const QString&, const QRect&, bool)
{
    LAST_STEP("MainController.PlaceSplitBar");
}

// Completed with the split bars and grips.
void MainController::HideSplitBar(const QString&)
{
    LAST_STEP("MainController.HideSplitBar");
}

// This build is no beta.
bool MainController::IsBetaBuild()
{
    LAST_STEP("MainController.IsBetaBuild");
    return false;
}
