#pragma once

// The count column of the filter panel: for a choice row the number of games (or titles, when versions
// are grouped) that the choice would leave with everything else chosen; for a heading the number of
// choices active below it.

#include "catalogue/CatGame.h"
#include "catalogue/FilterRow.h"

#include <QList>
#include <QStringList>

#include <functional>
#include <optional>

class Catalog;

struct CountInputs {
    bool showAdult = false;
    bool favOnly = false;
    std::function<bool(const CatGame&)> isFav;
    int hotMode = 0;
    bool neverOnly = false;
    bool statsLoaded = false;
    std::function<qint64(const CatGame&)> plays;
    bool grouped = true;
    std::function<int(qint64 attributeId)> activeInAttr;
    std::function<int(qint64 groupId)> activeInGroup;
};

// The texts of the count column for the rows given (a row without a filter row keeps its text, as does
// a row of a kind that has no count). The catalogue's count-pass fields are set only during the call.
QStringList CountTexts(Catalog& cat, const QList<std::optional<FilterRow>>& rows, const QStringList& current,
    const CountInputs& inputs);
