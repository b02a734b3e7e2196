#pragma once

// What the cells of a result list's rows are worked out from, taken as it stands when the list is
// filled: rows that work out their texts only when first shown then show what they would have shown at
// the fill, whatever was computed or toggled since.

#include "catalogue/CatGame.h"
#include "mainwindow/results/NameCounts.h"
#include "mainwindow/results/VersionGroups.h"

#include <QSet>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class Catalog;

struct CellSource {
    QSharedPointer<const Catalog> cat;
    bool grouped = false;
    VersionGroups versions; // of the list filled
    QSet<QString> favourites; // the favourite keys
    QSharedPointer<const NameCounts> shortNames; // of the list filled; none: every name counts as unique

    // The text of the game's entry.
    QString ListName(const CatGame& game) const;
    // The six cells of a row: entry, players, hot-seat players, year, date changed, plays.
    QStringList Cells(const CatGame& game, qint64 plays) const;
};

// The column of the plays, the one right-aligned column.
constexpr int kPlaysColumn = 5;
