#include "mainwindow/controller/PadPages.h"

#include "mainwindow/controller/MainController.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"

namespace {

// Completed with the friends page.
PadPage FriendsPad()
{
    return {{PadZone::Tabs}, PadZone::Tabs};
}

// Completed with the lobby room.
PadPage LobbyRoomPad()
{
    return {{PadZone::Tabs}, PadZone::Tabs};
}

// Completed with the local players' setup.
PadPage LocalSetupPad()
{
    return {{PadZone::Tabs}, PadZone::Tabs};
}

} // namespace

PadPage PadPageShown(const MainController& c)
{
    const Page page = c.Mode();
    if (c.Lobby().InLobby() && page == c.Lobby().Tab())
        return LobbyRoomPad();
    if (c.Room().LocalOpen() && page == Page::Play)
        return LocalSetupPad();
    switch (page) {
    case Page::Join:
        return {{PadZone::Tabs, PadZone::Sessions, PadZone::Panel}, PadZone::Sessions};
    case Page::Options:
        return {{PadZone::Tabs, PadZone::Options}, PadZone::Tabs};
    case Page::Friends:
        return FriendsPad();
    case Page::Play:
    case Page::Host:
        break;
    }
    return {
        {PadZone::Tabs, PadZone::Toolbar, PadZone::Filters, PadZone::Games, PadZone::Panel}, PadZone::Games};
}
