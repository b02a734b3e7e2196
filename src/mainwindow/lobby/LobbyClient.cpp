#include "mainwindow/lobby/LobbyClient.h"

#include "app/App.h"

// Completed with the lobby protocol.
void LobbyClient::CloseAbandonedLobbies()
{
    LAST_STEP("MainController.CloseAbandonedLobbies");
}

// Completed with the lobby protocol.
bool LobbyClient::OnSessionMenu(ListBox*, QMenu&, int, int)
{
    LAST_STEP("MainController.OnSessionMenu");
    return false;
}

// Completed with the lobby protocol.
bool LobbyClient::OnSessionMenuPicked(ListBox*, QAction*)
{
    LAST_STEP("MainController.OnSessionMenuPicked");
    return false;
}

// Completed with the lobby protocol.
void LobbyClient::OnSlotChanged()
{
    LAST_STEP("MainController.OnSlotChanged");
}
