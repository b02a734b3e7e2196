#pragma once

// One text that sums up every input deciding which games a result list shows and in which order, so
// that a refresh can tell when nothing changed. Five sections joined by "#": the active filter states,
// the search text as typed, the list settings, the similar game and the own configurations.

#include "catalogue/CatFilterState.h"

#include <QHash>
#include <QString>

#include <optional>

struct ResultKeyInputs {
    const QHash<qint64, CatFilterStatePtr>* states = nullptr;
    QString searchText;
    int hotMode = 0;
    bool favOnly = false;
    bool neverOnly = false;
    bool statsLoaded = false;
    int listLimit = 0;
    bool listReverse = false;
    int sortCol = 0;
    bool sortDesc = false;
    bool grouped = true;
    QString showAdult; // the stored settings, empty when absent
    QString showMature;
    std::optional<qint64> similarTo; // the similar game's configuration id
    bool localOnly = false;
    qsizetype localGames = 0;
};

QString ResultKeyOf(const ResultKeyInputs& inputs);

// The settings a list was filled with: "|"-joined hot mode, sort column and direction, grouping,
// favourites only, never played only, limit, reverse and own configurations only.
struct RowsKeyInputs {
    int hotMode = 0;
    int sortCol = 0;
    bool sortDesc = false;
    bool grouped = true;
    bool favOnly = false;
    bool neverOnly = false;
    int listLimit = 0;
    bool listReverse = false;
    bool localOnly = false;
};

QString RowsKeyOf(const RowsKeyInputs& inputs);
