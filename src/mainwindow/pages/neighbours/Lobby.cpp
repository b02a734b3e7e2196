// What the pages use of the lobby protocol and the lobby room until they are built.

#include "app/App.h"
#include "mainwindow/MainController.h"

// Completed with the lobby protocol.
bool MainController::OnSessionMenu(ListBox*, QMenu&, int, int)
{
    LAST_STEP("MainController.OnSessionMenu");
    return false;
}

// Completed with the lobby protocol.
bool MainController::OnSessionMenuPicked(ListBox*, QAction*)
{
    LAST_STEP("MainController.OnSessionMenuPicked");
    return false;
}

// Completed with the lobby protocol.
void MainController::OnSlotChanged()
{
    LAST_STEP("MainController.OnSlotChanged");
}

// Completed with the lobby room.
void MainController::SyncLobbyArea()
{
    LAST_STEP("MainController.SyncLobbyArea");
}

// Completed with the lobby room.
void MainController::SyncLocalArea()
{
    LAST_STEP("MainController.SyncLocalArea");
}

// Completed with the lobby room.
void MainController::LayoutLobby()
{
    LAST_STEP("MainController.LayoutLobby");
}

// Completed with the lobby room.
void MainController::LayoutLocal()
{
    LAST_STEP("MainController.LayoutLocal");
}

// Completed with the lobby room.
void MainController::SyncCovered()
{
    LAST_STEP("MainController.SyncCovered");
}
