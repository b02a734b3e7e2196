#include "windows/ImportWindow.h"

#include "app/App.h"

// Completed with the import window.
void ImportWindow::Edit(QWidget*, MainController*)
{
    LAST_STEP("ImportWindow.Edit");
}
