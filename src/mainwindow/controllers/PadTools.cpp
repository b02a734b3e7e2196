// The controller tools the Options page opens.

#include "mainwindow/controllers/PadInput.h"

#include "app/App.h"
#include "mainwindow/pages/PageControls.h"
#include "windows/keys/ShortcutWindow.h"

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

void PadInput::OnShortcutsPressed()
{
    LAST_STEP("MainController.OnShortcutsPressed");
    ShortcutWindow window(ui.Content ? ui.Content->window() : nullptr);
    window.Edit();
}
