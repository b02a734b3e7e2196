#pragma once

// One text that sums up every input deciding which games a result list shows and in which order, so
// that a refresh can tell when nothing changed. Five sections joined by "#": the active filter states,
// the search text as typed, the list settings, the similar game and the own configurations.

#include "catalogue/CatFilterState.h"
#include "catalogue/ListSettings.h"

#include <QHash>
#include <QString>

#include <optional>

struct ResultKeyInputs {
    const QHash<qint64, CatFilterStatePtr>* states = nullptr;
    QString searchText;
    ListSettings list; // the similar game counts by its configuration id
    bool statsLoaded = false;
    int sortCol = 0;
    bool sortDesc = false;
    bool grouped = true;
    QString showAdult; // the stored settings, empty when absent
    QString showMature;
    qsizetype localGames = 0;
};

QString ResultKeyOf(const ResultKeyInputs& inputs);

// The settings a list was filled with: "|"-joined hot mode, sort column and direction, grouping,
// favourites only, never played only, limit, reverse and own configurations only.
struct RowsKeyInputs {
    ListSettings list; // the similar game is not part of it
    int sortCol = 0;
    bool sortDesc = false;
    bool grouped = true;
};

QString RowsKeyOf(const RowsKeyInputs& inputs);
