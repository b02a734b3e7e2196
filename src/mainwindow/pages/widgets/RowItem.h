#pragma once

// The item of a list box for one row of its ListRows: it holds no texts of its own but answers from the
// rows by its index, so that items outlive a change of rows and a new fill makes none but the extra ones.
// What is set on the item during one fill replaces the rows' data until the next fill.

#include <QList>
#include <QPair>
#include <QTreeWidgetItem>

class ListBox;

class RowItem : public QTreeWidgetItem {
public:
    static constexpr int RowType = QTreeWidgetItem::UserType + 2;

    explicit RowItem(int row);

    int Row() const { return row; }

    QVariant data(int column, int role) const override;
    void setData(int column, int role, const QVariant& value) override;

private:
    const ListBox* List() const;
    // The data set during the list's present fill, by column and role.
    bool OwnNow(const ListBox& list, int column, int role) const;

    int row;
    quint64 ownFill = 0; // the fill during which data was set on the item
    QList<QPair<int, int>> own; // column and role of what was set then
};
