// The controller's menu operations, forwarded to the menu bar.

#include "app/App.h"
#include "mainwindow/catalogue/CatalogueUpdates.h"
#include "mainwindow/controller/ControllerMenuHost.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/menus/LinkEntries.h"
#include "mainwindow/menus/MainMenus.h"

#include <QMainWindow>
#include <QMenuBar>

#include <SQLiteCpp/Database.h>

MainMenus& MainController::Menus()
{
    if (!menus) {
        // The host comes first because MainMenus is given a reference to it; both then stay for
        // the controller's life.
        menuBridge = std::make_unique<ControllerMenuHost>(*this);
        menus = std::make_unique<MainMenus>(*menuBridge);
    }
    return *menus;
}

void MainController::BuildMenus()
{
    LAST_STEP("MainController.BuildMenus");
    // QMainWindow::menuBar() creates an empty bar when there is none, so it is a missing window
    // that leaves this null.
    QMenuBar* bar = shell.Win() ? shell.Win()->menuBar() : nullptr;
    if (!bar)
        return;
    Menus().Build(bar);
}

void MainController::FillLinks()
{
    LAST_STEP("MainController.FillLinks");
    if (!shell.Win() || !shell.Win()->menuBar())
        return;
    // ShowCatalogue may get here before the menus are built, so they are built now to give the
    // links a place.
    if (!Menus().Built())
        BuildMenus();
    // With no open database the menus receive an empty list instead of the call being skipped.
    SQLite::Database* file = Catalogue().Database();
    Menus().FillLinks(file ? MenuLinks::Read(*file) : QList<MenuLinks::Row>());
}

void MainController::EditGameSettings()
{
    LAST_STEP("MainController.EditGameSettings");
    Menus().EditGameSettings();
}

void MainController::ReportProblem(bool aboutGame)
{
    LAST_STEP("MainController.ReportProblem");
    Menus().ReportProblem(aboutGame);
}
