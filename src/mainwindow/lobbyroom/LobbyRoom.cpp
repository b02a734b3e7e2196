// What the main window uses of the lobby room until it is built.

#include "app/App.h"
#include "core/Prefs.h"
#include "fsuae/Folders.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/PageControls.h"

#include <QDir>
#include <QPushButton>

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

// Completed with the lobby room.
void MainController::LobbyUseGame()
{
    LAST_STEP("MainController.LobbyUseGame");
}

// Completed with the lobby room.
void MainController::OpenLocalSetup()
{
    LAST_STEP("MainController.OpenLocalSetup");
    // Until the player setup exists, the game starts as without it.
    if (currentGame && Ui().ActionButton && Ui().ActionButton->isEnabled())
        OnActionPressed();
}
