#pragma once

// The lobby protocol as far as the rest of the window reaches it: where the window stands with a
// lobby, and the session list's menu. Completed with the lobby protocol: until then only tests set the
// marks, and they say "no lobby".

#include "catalogue/CatGame.h"
#include "mainwindow/shell/Page.h"

#include <QObject>
#include <QSharedPointer>
#include <QStringList>

#include <nlohmann/json_fwd.hpp>

#include <memory>

class ListBox;
struct NetSession;
class QAction;
class QMenu;

class LobbyClient : public QObject {
    Q_OBJECT
public:
    bool InLobby() const { return inLobby; }
    void SetInLobby(bool in) { inLobby = in; }
    bool IsHost() const { return isHost; }
    void SetIsHost(bool host) { isHost = host; }
    // The host picks the lobby's game from the list of the lobby's page.
    bool Picking() const { return picking; }
    void SetPicking(bool on) { picking = on; }
    bool Launching() const { return launching; }
    // The page that shows the lobby room: Host after opening a lobby, Join after joining one.
    Page Tab() const { return tab; }
    void SetTab(Page page) { tab = page; }
    // The lobby's last state from the service; null outside a lobby.
    const nlohmann::json* State() const { return state.get(); }
    void SetState(std::shared_ptr<const nlohmann::json> now) { state = std::move(now); }

    void CloseAbandonedLobbies();
    bool OnSessionMenu(ListBox* list, QMenu& base, int x, int y);
    bool OnSessionMenuPicked(ListBox* list, QAction* item);
    void OnSlotChanged();

    // The lobby steps of the game servers, hosting and joining.
    int LobbyServerIndex() const;
    bool LobbyHere() const;
    void SetLobbyServer(int serverIndex, bool here);
    // Posts the action with the name and value pairs, in order.
    void LobbyPost(const QString& action, const QStringList& pairs);
    void OpenLobby(int players, bool broadcast, int serverIndex);
    void JoinLobby(const QSharedPointer<const NetSession>& session);
    void ExitLobby(const QString& why);
    QString LobbyId() const;
    CatGamePtr LobbyGame() const;
    QString LobbyMySlot() const;
    int LobbyPlayers() const;
    QStringList LobbyLocalLines() const;
    void LobbyActionPressed();
    void LobbyUseGame();

private:
    bool inLobby = false;
    bool isHost = false;
    bool picking = false;
    bool launching = false;
    Page tab = Page::Play;
    std::shared_ptr<const nlohmann::json> state;
};
