#pragma once

// The areas of the main window that the gamepad moves between. The numbers are those the painters and
// the mouse handlers pass, so they never change.

enum class PadZone : int {
    Tabs = 0, // the page tab bar
    Filters = 1, // the filter panel's rows
    Games = 2, // the result list, or the cards
    Panel = 3, // the game panel's controls
    Sessions = 4, // the open network games
    Options = 5, // the options page's controls
    Toolbar = 6, // the bar above the games
    Members = 7, // the lobby room's members, or the local players' slots
    RoomButtons = 8, // the buttons of the lobby room or of the local players' setup
    RoomChat = 9, // the lobby room's chat line and its Send button
    Friends = 10, // the friends list
    FriendButtons = 11, // adding a friend, the friends list's buttons, or signing in
    Requests = 12, // the friend requests
    RequestButtons = 13,
    Available = 14, // the friends who are available to play
    FriendStatus = 15, // the own status: who sees it, the game shown, invitations, availability
    Blocked = 16, // the blocked people
    BlockedButtons = 17,
    FriendChat = 18, // the chat's lines
    ChatButtons = 19, // the chat's field and buttons
};

// The areas the stick scrolls.
constexpr bool IsListZone(PadZone zone)
{
    switch (zone) {
    case PadZone::Filters:
    case PadZone::Games:
    case PadZone::Sessions:
    case PadZone::Members:
    case PadZone::Friends:
    case PadZone::Requests:
    case PadZone::Available:
    case PadZone::Blocked:
    case PadZone::FriendChat:
        return true;
    default:
        return false;
    }
}

// The areas that are lists of single controls, with the pad on one of them.
constexpr bool IsControlZone(PadZone zone)
{
    return zone != PadZone::Tabs && !IsListZone(zone);
}
