// What the main window uses of the lobby room until it is built.

#include "mainwindow/lobbyroom/LobbyRoom.h"

#include "app/App.h"

// Completed with the lobby room.
void LobbyRoom::SyncLobbyArea()
{
    LAST_STEP("MainController.SyncLobbyArea");
}

// Completed with the lobby room.
void LobbyRoom::SyncLocalArea()
{
    LAST_STEP("MainController.SyncLocalArea");
}

// Completed with the lobby room.
void LobbyRoom::LayoutLobby()
{
    LAST_STEP("MainController.LayoutLobby");
}

// Completed with the lobby room.
void LobbyRoom::LayoutLocal()
{
    LAST_STEP("MainController.LayoutLocal");
}

// Completed with the lobby room.
void LobbyRoom::SyncCovered()
{
    LAST_STEP("MainController.SyncCovered");
}

// Completed with the lobby room.
void LobbyRoom::LobbyUseGame()
{
    LAST_STEP("MainController.LobbyUseGame");
}

// Completed with the lobby room.
void LobbyRoom::OpenLocalSetup()
{
    LAST_STEP("MainController.OpenLocalSetup");
    emit startWithoutSetup();
}

// Completed with the lobby room.
void LobbyRoom::ShowView(const LobbyView&)
{
}

// Completed with the lobby room: the chat area is not built, so the line goes nowhere.
void LobbyRoom::AddChatLine(const QString&)
{
}

// Completed with the lobby room.
void LobbyRoom::ClearChat()
{
}
