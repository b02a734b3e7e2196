#pragma once

// The count column of the filter panel: for a choice row the number of games (or titles, when versions
// are grouped) that the choice would leave with everything else chosen; for a heading the number of
// choices active below it.

#include "catalogue/CatGame.h"
#include "catalogue/FilterRow.h"
#include "mainwindow/results/GameFacts.h"
#include "mainwindow/results/ListNarrowing.h"

#include <QList>
#include <QSet>
#include <QSharedPointer>
#include <QStringList>
#include <QWeakPointer>

#include <functional>
#include <optional>

class Catalog;

// The games a pass may count when nothing but the hiding of adult games narrows them: the same for every
// pass on one catalogue, so kept with the catalogue's facts it was made from.
struct NotAdultGames {
    QWeakPointer<const GameFacts> facts;
    QSet<const CatGame*> games;
};

struct CountInputs : ListNarrowing {
    NotAdultGames* notAdult = nullptr; // kept between passes; none: made for each pass
    std::function<int(qint64 attributeId)> activeInAttr;
    std::function<int(qint64 groupId)> activeInGroup;
};

// The count column as counting left it for one result list, with the rebuild of the filter panel's rows
// it was taken from: it fits those rows only.
struct CountColumn {
    QStringList texts;
    quint64 rows = 0;
};

// The texts of the count column for the rows given (a row without a filter row keeps its text, as does
// a row of a kind that has no count). The catalogue's count-pass fields are set only during the call.
QStringList CountTexts(Catalog& cat, const QList<std::optional<FilterRow>>& rows, const QStringList& current,
    const CountInputs& inputs);
