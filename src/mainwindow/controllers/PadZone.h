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
};

// The areas the stick scrolls.
constexpr bool IsListZone(PadZone zone)
{
    return zone == PadZone::Filters || zone == PadZone::Games || zone == PadZone::Sessions;
}
