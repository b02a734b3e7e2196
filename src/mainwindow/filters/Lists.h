#pragma once

// Lists of the preset menu: a name with a list definition. The ready-made lists are made anew from the
// catalogue each time; the user's own lists are kept in the setting `my_lists`, and until they are saved
// once they are the ready-made lists without the catalogue's presets. Lists travel as parallel arrays
// that every operation empties first.

#include "catalogue/ListDefinition.h"

#include <QList>
#include <QStringList>

class Catalog;

namespace ListDefinition {

// By players, hot-seat, the three hot periods, never played, downloadable content and, unless
// `noPresets`, the catalogue's presets with rules under names not taken yet; with their descriptions.
// The catalogue's filter states are the same afterwards.
void ReadyLists(Catalog& catalog, QStringList& names, QList<Json>& defs, QStringList& sums, bool noPresets);

// The own lists from the setting `my_lists`, or the ready-made lists without presets while it is empty.
void MyLists(Catalog& catalog, QStringList& names, QList<Json>& defs);

// Reads a `my_lists` text; reading stops silently at the first element it cannot take, keeping the ones
// before it.
void ReadMyLists(const QString& text, QStringList& names, QList<Json>& defs);

// The `my_lists` text for the lists: [{"name":..,"def":{..}},..], compact. A definition text that is no
// JSON object stands for all games.
QString MyListsText(const QStringList& names, const QStringList& defTexts);

} // namespace ListDefinition
