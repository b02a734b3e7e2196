#pragma once

// The lobby room and the local players' setup as far as the rest of the window reaches them.
// Completed with the lobby room: until then neither is built nor open.

#include <QObject>

struct LobbyView;

class LobbyRoom : public QObject {
    Q_OBJECT
public:
    // The lobby room's controls are made; the local players' setup is open.
    bool RoomBuilt() const { return roomBuilt; }
    bool LocalOpen() const { return localOpen; }

    void SyncLobbyArea();
    void SyncLocalArea();
    void LayoutLobby();
    void LayoutLocal();
    void SyncCovered();
    void LobbyUseGame();
    // The lobby room's rows, texts and buttons from the last lobby state, and its chat area's lines.
    void ShowView(const LobbyView& view);
    void AddChatLine(const QString& line);
    void ClearChat();
    // Opens the local players' setup before a start on the Play page.
    void OpenLocalSetup();

signals:
    // Without a setup to open, the game starts as it would without one.
    void startWithoutSetup();

private:
    bool roomBuilt = false;
    bool localOpen = false;
};
