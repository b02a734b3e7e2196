#pragma once

// The view of one game-list page (Play or Host), kept while the other pages are shown: what the user
// set on it, the game chosen, the games its list shows and the two scroll positions. The filter states
// and the shown games are the very containers the page worked on: keeping them copies nothing, and the
// filter-state objects inside are shared with the catalogue while the page is shown.

#include "catalogue/CatFilterState.h"
#include "catalogue/CatGame.h"
#include "catalogue/ListSettings.h"

#include <QHash>
#include <QList>
#include <QString>

#include <optional>

// Games in display order. A new list replaces the old one; a kept list never changes.
using GameArray = QList<CatGamePtr>;

struct PageState {
    CatFilterStatesPtr States = CatFilterStatesPtr::create(); // own map; the catalogue's while shown
    QString Query;
    QString Preset = QStringLiteral("all"); // the preset menu's tag
    ListSettings List;
    CatGamePtr Game; // the game chosen on the page
    int Scroll = 0; // the first row shown in the page's list
    // The list's games and the key they were filled under; absent after a catalogue reload and in
    // states read back from the settings, so that the list is filled anew.
    std::optional<GameArray> Shown;
    QString RowsKey;
    int GScroll = 0; // the card grid's scroll value
};
