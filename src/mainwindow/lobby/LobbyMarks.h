#pragma once

// Where the window stands with a lobby, as the other parts of the window read it. Completed with the
// lobby protocol and the lobby room: until they are built only tests set these, and they say "no lobby".

#include "mainwindow/shell/Page.h"

#include <nlohmann/json_fwd.hpp>

#include <memory>

class LobbyMarks {
public:
    bool InLobby() const { return inLobby; }
    void SetInLobby(bool in) { inLobby = in; }
    bool IsHost() const { return isHost; }
    void SetIsHost(bool host) { isHost = host; }
    // The host picks the lobby's game from the list of the lobby's page.
    bool Picking() const { return picking; }
    void SetPicking(bool on) { picking = on; }
    bool Launching() const { return launching; }
    // The page the lobby belongs to: Join or Host (Play for a local lobby).
    Page Tab() const { return tab; }
    void SetTab(Page page) { tab = page; }
    // The lobby's last state from the service; null outside a lobby.
    const nlohmann::json* State() const { return state.get(); }
    void SetState(std::shared_ptr<const nlohmann::json> now) { state = std::move(now); }
    // The lobby room's controls are made; the local players' setup is open.
    bool RoomBuilt() const { return roomBuilt; }
    bool LocalOpen() const { return localOpen; }

private:
    bool inLobby = false;
    bool isHost = false;
    bool picking = false;
    bool launching = false;
    Page tab = Page::Play;
    std::shared_ptr<const nlohmann::json> state;
    bool roomBuilt = false;
    bool localOpen = false;
};
