/*
 * Paints list rows in the theme's colours instead of the style's. HookList() gives the list a
 * delegate, which fills a cell's background through ListBg() and then has the style draw the
 * content in the colour from ListText(). Both ask RowSelected(), so background and text agree
 * about the selection. The cells read the theme when painted, but the colour below the last row is
 * copied into the list's palette and does not follow a theme change by itself.
 */
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Theme {

namespace {

// One selected cell is enough to make the whole row count as selected. A row outside the model, or
// a list without a model, counts as not selected.
bool RowSelected(const QAbstractItemView* list, int row)
{
    const QAbstractItemModel* model = list->model();
    if (!model || row < 0 || row >= model->rowCount(list->rootIndex()) || !list->selectionModel())
        return false;
    return list->selectionModel()->rowIntersectsSelection(row, list->rootIndex());
}

// Paints every cell through the theme's list colours: no alternating rows, no style highlight.
class ThemedRows : public QStyledItemDelegate {
public:
    explicit ThemedRows(QAbstractItemView* list)
        : QStyledItemDelegate(list)
        , list(list)
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        ListBg(list, *painter, option.rect, index.row());
        painter->restore();
        QStyleOptionViewItem cell = option;
        initStyleOption(&cell, index);
        // The background is already filled, and with these flags left on the style would draw its
        // own highlight over it. Without the selected state the style also takes the text colour
        // from the palette's Text entry set below.
        cell.state &= ~(QStyle::State_Selected | QStyle::State_MouseOver);
        cell.features &= ~QStyleOptionViewItem::Alternate;
        cell.backgroundBrush = Qt::NoBrush;
        cell.palette.setColor(QPalette::Text, ListText(list, index.row()));
        const QStyle* style = cell.widget ? cell.widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);
    }

private:
    QAbstractItemView* list;
};

} // namespace

void HookList(QAbstractItemView* list)
{
    if (!list)
        return;
    // A view does not own its delegate; the list is made its parent and deletes it.
    list->setItemDelegate(new ThemedRows(list));
    list->setAlternatingRowColors(false);
    // The space below the last row.
    QPalette palette = list->palette();
    palette.setColor(QPalette::Base, Panel());
    list->setPalette(palette);
}

bool ListBg(const QAbstractItemView* list, QPainter& g, const QRect& cell, int row)
{
    g.fillRect(cell, RowSelected(list, row) ? Sel() : Panel());
    return true;
}

QColor ListText(const QAbstractItemView* list, int row)
{
    return RowSelected(list, row) ? SelInk() : Ink();
}

} // namespace Theme
