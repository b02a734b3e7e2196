#pragma once

// What narrows a list's games besides the filters and the search, shared by the result list and the
// filter panel's counts so that a count is what the list would show.

#include "catalogue/CatGame.h"
#include "catalogue/ListSettings.h"
#include "mainwindow/results/GameFacts.h"

#include <QSharedPointer>

#include <functional>

struct ListNarrowing {
    QSharedPointer<const GameFacts> facts; // of the catalogue's games; none: worked out per game
    bool showAdult = false;
    ListSettings list;
    std::function<bool(const CatGame&)> isFav;
    bool statsLoaded = false;
    std::function<qint64(const CatGame&)> plays;
    bool grouped = true;
};
