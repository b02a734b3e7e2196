// What the main window uses of the options page until it is built.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

#include <QLabel>

// Completed with the options page.
void MainController::BuildOptionsPage()
{
    LAST_STEP("MainController.BuildOptionsPage");
}

// Completed with the options page.
void MainController::LayoutOptions()
{
    LAST_STEP("MainController.LayoutOptions");
}

// Completed with the options page.
double MainController::OptScale()
{
    LAST_STEP("MainController.OptScale");
    return 1.0;
}
