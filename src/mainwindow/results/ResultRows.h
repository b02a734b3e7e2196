#pragma once

// The rows of a result list: each row stands for one game (its tag), and shows six cells.

#include "catalogue/CatGame.h"

#include <QStringList>

class ListBox;
class QTreeWidgetItem;

namespace ResultRows {

// The game of the row; null outside the list or for a row without one.
CatGamePtr GameAt(const ListBox* list, int row);
void SetGame(QTreeWidgetItem* item, const CatGamePtr& game);
// The first row whose game is this very game; -1 when none.
int RowOf(const ListBox* list, const CatGame* game);
// Selects the row (or nothing for -1) as the list's current row.
void Select(ListBox* list, int row);

} // namespace ResultRows
