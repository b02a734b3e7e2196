#pragma once

// A lobby host for tests whose lobby room is real: every sync, view and chat line goes to the room.

#include "LobbyFakeHost.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"

class RoomLobbyHost : public LobbyFakeHost {
public:
    void SyncLobbyArea() override
    {
        LobbyFakeHost::SyncLobbyArea();
        if (room)
            room->SyncLobbyArea();
    }
    void ShowRoom(const LobbyView& view) override
    {
        LobbyFakeHost::ShowRoom(view);
        if (room)
            room->ShowView(view);
    }
    void AddChatLine(const QString& line) override
    {
        LobbyFakeHost::AddChatLine(line);
        if (room)
            room->AddChatLine(line);
    }
    void ClearChat() override
    {
        LobbyFakeHost::ClearChat();
        if (room)
            room->ClearChat();
    }
    LobbyRoom* room = nullptr;
};
