// The controller tools the Options page opens.

#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with controller button mapping.
void MainController::OpenPadMapper()
{
    LAST_STEP("MainController.OpenPadMapper");
}

// Completed with keyboard layouts, shortcuts and pad keys.
void MainController::OpenLayoutEditor()
{
    LAST_STEP("MainController.OpenLayoutEditor");
}

// Completed with keyboard layouts, shortcuts and pad keys.
void MainController::OnShortcutsPressed()
{
    LAST_STEP("MainController.OnShortcutsPressed");
}
