#pragma once

// The games a result list shows, worked out from the catalogue and the list's settings: the starting
// games (own configurations, the filter matches, or the games similar to one), the narrowing by adult
// content, favourites and plays, the version groups, the count of each display name, the sort, the
// reverse, the search hits put first and the limit.

#include "catalogue/CatGame.h"
#include "mainwindow/results/ListNarrowing.h"
#include "mainwindow/results/NameCounts.h"
#include "mainwindow/results/VersionGroups.h"

#include <QList>
#include <QSharedPointer>
#include <QString>

#include <functional>

class Catalog;

struct ResultInputs : ListNarrowing {
    Catalog* cat = nullptr;
    // Listed in place of the catalogue while only own configurations are, matched against the trimmed
    // search text.
    QList<CatGamePtr> localGames;
    QString searchText;
    ChosenVersion chosenVersion;
    int sortCol = 0;
    bool sortDesc = false;
    // The display form of a name.
    std::function<QString(const QString&)> showName;
};

struct ResultSet {
    QList<CatGamePtr> games; // in display order
    VersionGroups versions; // empty unless grouped
    NameCounts shortNames; // of the listed games' display names
    QString similarHow; // the attribute the similar games share; empty without one
};

ResultSet ComputeResults(const ResultInputs& inputs);

// Search hits first: the games whose lower-cased name and title hold every search word, then the
// others, each part in its order; unchanged when either part is empty.
void PutSearchHitsFirst(QList<ListedGame>& games, const QStringList& words);
