/*
 * Runs the import dialog to its end, then calls the restart hook if the result, controller and
 * hook all allow it.
 */
#include "windows/ImportWindow.h"

#include "app/App.h"
#include "windows/import/ImportDialog.h"

void (*ImportWindow::restartAfterImport)(MainController*) = nullptr;

void ImportWindow::Edit(QWidget* parent, MainController* controller)
{
    LAST_STEP("ImportWindow.Edit");
    ImportDialog window(parent);
    if (window.Run(parent) && controller && restartAfterImport)
        restartAfterImport(controller);
}
