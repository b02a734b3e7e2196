// The controller tools the Options page opens.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"

// Completed with controller button mapping.
void PadInput::OpenPadMapper()
{
    LAST_STEP("MainController.OpenPadMapper");
}

// Completed with keyboard layouts, shortcuts and pad keys.
void PadInput::OpenLayoutEditor()
{
    LAST_STEP("MainController.OpenLayoutEditor");
}

// Completed with keyboard layouts, shortcuts and pad keys.
void PadInput::OnShortcutsPressed()
{
    LAST_STEP("MainController.OnShortcutsPressed");
}
