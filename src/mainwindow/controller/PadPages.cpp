/*
 * Works out which areas of the current page the gamepad can walk and which controls or list each
 * one holds. PadPageShown picks the page, looking first for a lobby room or local setup that
 * covers it, and for the room, the setup and the Friends page it sends a fixed order of areas
 * through Usables. Usables asks PadPageControls and PadPageList what each area holds and drops
 * those with nothing to use. Nothing is stored: each call reads the controller's state afresh, so
 * the answer follows what is on screen.
 */
#include "mainwindow/controller/PadPages.h"

#include "appearance/AmigaCheck.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/lobbyroom/LobbyRoom.h"
#include "mainwindow/lobbyroom/LocalSetup.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/social/Friends.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>

#include <algorithm>

namespace {

// isVisible is also false when a parent is hidden, so controls of a page out of sight do not
// count. Null is accepted, and PadPageList can return it.
bool Usable(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled();
}

// Keeps the areas that show something the pad can use now; B goes to `back` while it is kept.
PadPage Usables(const MainController& c, const QList<PadZone>& zones, PadZone back)
{
    // B goes to the tabs unless the wanted area turns out to be in the walk.
    PadPage page{{}, PadZone::Tabs};
    for (PadZone zone : zones) {
        const QList<QWidget*> controls
            = IsListZone(zone) ? QList<QWidget*>{PadPageList(c, zone)} : PadPageControls(c, zone);
        // The tabs and the game panel are always there.
        if (zone == PadZone::Tabs || zone == PadZone::Panel
            || std::any_of(controls.begin(), controls.end(), Usable))
            page.zones.append(zone);
    }
    // An area that was dropped must not be the target of B. On the Friends page with its friend
    // list hidden, Friends is missing from the zones and B leads to Tabs instead.
    if (page.zones.contains(back))
        page.back = back;
    return page;
}

PadPage FriendsPad(const MainController& c)
{
    return Usables(c,
        {PadZone::Tabs, PadZone::Friends, PadZone::FriendButtons, PadZone::Requests, PadZone::RequestButtons,
            PadZone::Available, PadZone::FriendStatus, PadZone::Blocked, PadZone::BlockedButtons,
            PadZone::FriendChat, PadZone::ChatButtons},
        PadZone::Friends);
}

PadPage LobbyRoomPad(const MainController& c)
{
    return Usables(c,
        {PadZone::Tabs, PadZone::Members, PadZone::RoomButtons, PadZone::RoomChat, PadZone::Panel},
        PadZone::Members);
}

PadPage LocalSetupPad(const MainController& c)
{
    return Usables(
        c, {PadZone::Tabs, PadZone::Members, PadZone::RoomButtons, PadZone::Panel}, PadZone::Members);
}

QList<QWidget*> FriendControls(const FriendsControls& ui, PadZone zone)
{
    switch (zone) {
    case PadZone::FriendButtons:
        return {ui.FrAddBox, ui.FrAddB, ui.FrJoinB, ui.FrInviteB, ui.FrUnfriendB, ui.FrBlockB, ui.FrSignInB};
    case PadZone::RequestButtons:
        return {ui.FrAcceptB, ui.FrDeclineB, ui.FrReqBlockB};
    case PadZone::FriendStatus:
        return {ui.FrVisPop, ui.FrShowGame, ui.FrAllowInv, ui.FrAvailCheck, ui.FrAvailPop};
    case PadZone::BlockedButtons:
        return {ui.FrUnblockB};
    case PadZone::ChatButtons:
        return {
            ui.FrChatBox, ui.FrChatSend, ui.FrChatAddB, ui.FrChatMuteB, ui.FrChatBlockB, ui.FrChatReportB};
    default:
        return {};
    }
}

ListBox* FriendList(const FriendsControls& ui, PadZone zone)
{
    switch (zone) {
    case PadZone::Friends:
        return ui.FrList;
    case PadZone::Requests:
        return ui.FrReqList;
    case PadZone::Available:
        return ui.FrAvailList;
    case PadZone::Blocked:
        return ui.FrBlockList;
    case PadZone::FriendChat:
        return ui.FrChatList;
    default:
        return nullptr;
    }
}

// The room is tested before the local setup in each function that looks at both, so the areas,
// controls and lists all describe the same cover. Keep that order the same everywhere.
bool RoomCovers(const MainController& c)
{
    return c.Room().RoomShown();
}

// The local setup stays open while other pages are shown, but it covers only the Play page.
bool SetupCovers(const MainController& c)
{
    return c.Room().LocalOpen() && c.Mode() == Page::Play;
}

} // namespace

PadPage PadPageShown(const MainController& c)
{
    const Page page = c.Mode();
    if (RoomCovers(c))
        return LobbyRoomPad(c);
    if (SetupCovers(c))
        return LocalSetupPad(c);
    switch (page) {
    case Page::Join:
        return {{PadZone::Tabs, PadZone::Sessions, PadZone::Panel}, PadZone::Sessions};
    case Page::Options:
        return {{PadZone::Tabs, PadZone::Options}, PadZone::Tabs};
    case Page::Friends:
        return FriendsPad(c);
    case Page::Play:
    case Page::Host:
        break;
    }
    // Play and Host share one walk. It is not filtered by Usables, so its five areas are listed
    // whatever they show.
    return {
        {PadZone::Tabs, PadZone::Toolbar, PadZone::Filters, PadZone::Games, PadZone::Panel}, PadZone::Games};
}

// An area that does not belong to the page shown gives an empty list, so Usables drops it unless
// it is Tabs or Panel.
QList<QWidget*> PadPageControls(const MainController& c, PadZone zone)
{
    if (RoomCovers(c))
        return zone == PadZone::RoomButtons ? c.Room().PadButtons()
            : zone == PadZone::RoomChat     ? c.Room().PadChat()
                                            : QList<QWidget*>{};
    if (SetupCovers(c))
        return zone == PadZone::RoomButtons ? c.Room().Local().PadButtons() : QList<QWidget*>{};
    if (c.Mode() == Page::Friends)
        return FriendControls(c.Social().Controls(), zone);
    return {};
}

// Members is the one list area shared by two covers, so it is settled first: the room's list, else
// the setup's, else null. The other list areas exist only on the Friends page.
ListBox* PadPageList(const MainController& c, PadZone zone)
{
    if (zone == PadZone::Members)
        return RoomCovers(c) ? c.Room().List() : SetupCovers(c) ? c.Room().Local().List() : nullptr;
    return c.Mode() == Page::Friends ? FriendList(c.Social().Controls(), zone) : nullptr;
}
