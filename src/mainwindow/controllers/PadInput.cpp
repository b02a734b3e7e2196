#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"

PadInput::PadInput(PageControls& controls)
    : ui(controls)
{
}

// Completed with the controller menus.
void PadInput::RecheckControllers()
{
    LAST_STEP("MainController.RecheckControllers");
}

// Completed with the controller menus.
void PadInput::FillControllersFrom(const QStringList&)
{
    LAST_STEP("MainController.FillControllersFrom");
}

// Completed with the controller menus.
void PadInput::PadTick()
{
    LAST_STEP("MainController.PadTick");
}

// Completed with the controller menus.
void PadInput::HookFocus()
{
    LAST_STEP("MainController.HookFocus");
}

// Completed with the controller menus.
void PadInput::HookControls(const QList<QPointer<QWidget>>&)
{
    LAST_STEP("MainController.HookControls");
}

// Completed with the controller menus.
void PadInput::SyncMoreButton()
{
    LAST_STEP("MainController.SyncMoreButton");
}

// Completed with the controller menus.
void PadInput::RefreshControllerMenu()
{
    LAST_STEP("MainController.RefreshControllerMenu");
}

// Completed with the controller menus.
void PadInput::OnControllerChanged()
{
    LAST_STEP("MainController.OnControllerChanged");
}

// Completed with the controller menus.
void PadInput::OnControllerMore()
{
    LAST_STEP("MainController.OnControllerMore");
}

// Completed with the controller menus.
bool PadInput::OnMapWarningDown(int, int)
{
    LAST_STEP("MainController.OnMapWarningDown");
    return false;
}

// Completed with the controller menus.
void PadInput::PadFollowMouse(int zone, QWidget*)
{
    LAST_STEP("MainController.PadFollowMouse");
    this->zone = zone;
    if (!visible)
        return;
    visible = false;
    if (ui.TabBar)
        ui.TabBar->update();
    if (ui.FilterList)
        ui.FilterList->viewport()->update();
}
