#include "mainwindow/pages/widgets/RowItem.h"

#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/pages/widgets/ListRows.h"

#include <utility>

namespace {

// The edit role reads and writes the displayed text.
int TextRole(int role)
{
    return role == Qt::EditRole ? Qt::DisplayRole : role;
}

} // namespace

RowItem::RowItem(int row)
    : QTreeWidgetItem(RowType)
    , row(row)
{
}

const ListBox* RowItem::List() const
{
    // Only ListBox::SetRows makes these items, and only in itself.
    return static_cast<const ListBox*>(treeWidget());
}

bool RowItem::OwnNow(const ListBox& list, int column, int role) const
{
    return ownFill == list.Fill() && own.contains(qMakePair(column, TextRole(role)));
}

QVariant RowItem::data(int column, int role) const
{
    const ListBox* list = List();
    const ListRows* rows = list ? list->Rows() : nullptr;
    if (!rows || row >= rows->Count() || OwnNow(*list, column, role))
        return QTreeWidgetItem::data(column, role);
    return rows->Data(row, column, role);
}

void RowItem::setData(int column, int role, const QVariant& value)
{
    if (const ListBox* list = List()) {
        // What was set during an earlier fill stood for another row: it goes first.
        if (ownFill != list->Fill()) {
            const QList<QPair<int, int>> stale = std::exchange(own, {});
            ownFill = list->Fill();
            for (const auto& [setColumn, setRole] : stale)
                QTreeWidgetItem::setData(setColumn, setRole, QVariant());
        }
        if (!own.contains(qMakePair(column, TextRole(role))))
            own.append(qMakePair(column, TextRole(role)));
    }
    // The base keeps the value and tells the list of the change.
    QTreeWidgetItem::setData(column, role, value);
}
