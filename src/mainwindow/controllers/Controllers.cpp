#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/controllers/PadMarks.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"

// Completed with the controller menus.
void MainController::RecheckControllers()
{
    LAST_STEP("MainController.RecheckControllers");
}

// Completed with the controller menus.
void MainController::FillControllersFrom(const QStringList&)
{
    LAST_STEP("MainController.FillControllersFrom");
}

// Completed with the controller menus.
void MainController::PadTick()
{
    LAST_STEP("MainController.PadTick");
}

// Completed with the controller menus.
void MainController::HookFocus()
{
    LAST_STEP("MainController.HookFocus");
}

// Completed with the controller menus.
void MainController::HookControls(const QList<QPointer<QWidget>>&)
{
    LAST_STEP("MainController.HookControls");
}

// Completed with the controller menus.
void MainController::CreateOverlays()
{
    LAST_STEP("MainController.CreateOverlays");
    Ui().BigPic = gamePageView->CreateBigPicture();
}

// Completed with the controller menus.
void MainController::SyncMoreButton()
{
    LAST_STEP("MainController.SyncMoreButton");
}

// Completed with the controller menus.
void MainController::RefreshControllerMenu()
{
    LAST_STEP("MainController.RefreshControllerMenu");
}

// Completed with the controller menus.
void MainController::OnControllerChanged()
{
    LAST_STEP("MainController.OnControllerChanged");
}

// Completed with the controller menus.
void MainController::OnControllerMore()
{
    LAST_STEP("MainController.OnControllerMore");
}

// Completed with the controller menus.
bool MainController::OnMapWarningDown(int, int)
{
    LAST_STEP("MainController.OnMapWarningDown");
    return false;
}

// Completed with the controller menus.
void MainController::PadFollowMouse(int zone, QWidget*)
{
    LAST_STEP("MainController.PadFollowMouse");
    padMarks->SetZone(zone);
    if (!padMarks->Visible())
        return;
    padMarks->SetVisible(false);
    if (Ui().TabBar)
        Ui().TabBar->update();
    if (Ui().FilterList)
        Ui().FilterList->viewport()->update();
}
