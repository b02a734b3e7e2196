/*
 * Keeps a row's game in the Qt::UserRole data of column 0, which GameAt reads and SetGame writes,
 * so both must use the same place. RowOf searches through GameAt.
 */
#include "mainwindow/results/ResultRows.h"

#include "mainwindow/pages/widgets/ListBox.h"

#include <QVariant>

namespace ResultRows {

CatGamePtr GameAt(const ListBox* list, int row)
{
    if (!list || row < 0 || row >= list->RowCount())
        return {};
    return list->topLevelItem(row)->data(0, Qt::UserRole).value<CatGamePtr>();
}

void SetGame(QTreeWidgetItem* item, const CatGamePtr& game)
{
    item->setData(0, Qt::UserRole, QVariant::fromValue(game));
}

int RowOf(const ListBox* list, const CatGame* game)
{
    if (!list || !game)
        return -1;
    for (int row = 0; row < list->RowCount(); ++row) {
        // Compares addresses, so another object describing the same game does not match.
        if (GameAt(list, row).data() == game)
            return row;
    }
    return -1;
}

void Select(ListBox* list, int row)
{
    if (!list)
        return;
    if (row < 0 || row >= list->RowCount()) {
        list->clearSelection();
        return;
    }
    list->setCurrentItem(list->topLevelItem(row));
}

} // namespace ResultRows
