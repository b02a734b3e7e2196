#pragma once

// The list-wide settings of a game-list page: what narrows, orders and cuts its list besides the filters
// and the search. The controller holds those of the page shown; each kept page state holds its own.

#include "catalogue/CatGame.h"

struct ListSettings {
    int HotMode = 0; // plays period: 0 none, 1 last 24 hours, 2 last 7 days, 3 most played ever
    bool FavOnly = false;
    bool NeverOnly = false;
    int ListLimit = 0; // 0: no limit
    bool ListReverse = false;
    bool LocalOnly = false; // the own configurations instead of the catalogue's games
    CatGamePtr SimilarTo = {}; // the game whose similar games the list shows

    bool operator==(const ListSettings&) const = default;
};
