#pragma once

// A game on its way into a result list, with its catalogue facts when it is one of the catalogue's. It
// points into the list the game was taken from, which must outlive it.

#include "catalogue/CatGame.h"
#include "mainwindow/results/GameFacts.h"

#include <QList>

struct ListedGame {
    const CatGamePtr* game = nullptr;
    const GameFacts::Facts* facts = nullptr;

    const CatGame& operator*() const { return **game; }
    const CatGame* operator->() const { return game->data(); }
};

// The games with their facts (none without facts).
QList<ListedGame> Listed(const QList<CatGamePtr>& games, const GameFacts* facts);
QList<CatGamePtr> GamesOf(const QList<ListedGame>& listed);
