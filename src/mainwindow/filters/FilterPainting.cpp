// The filter panel's cells in the theme's colours, and the description of the attribute under the mouse.

#include "app/App.h"
#include "app/PlainText.h"
#include "appearance/Theme.h"
#include "catalogue/Catalog.h"
#include "catalogue/ListSettings.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterHost.h"
#include "mainwindow/filters/FilterPanelLook.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"

#include <QPainter>

// Fills one cell of the panel. The colour and the accent bar come from BackgroundOf, and the host
// does the filling so that a background picture can show through. A false return means that
// nothing was painted.
bool FilterBox::OnFilterPaintBackground(ListBox* list, QPainter& g, const QRect& cell, int row, int column)
{
    LAST_STEP("MainController.OnFilterPaintBackground");
    if (row < 0 || !list)
        return false;
    // The area below the last row has no tag to look up and is filled in the plain panel colour.
    if (row >= list->RowCount()) {
        host.ListFill(g, list, cell, row, column, Theme::Panel());
        return true;
    }
    const bool padFocus = host.PadInPanel() && row == padRow;
    const FilterPanel::CellFill fill = FilterPanel::BackgroundOf(FilterRowAt(row), padFocus);
    host.ListFill(g, list, cell, row, column, fill.Colour);
    if (fill.PadBar)
        g.fillRect(QRect(0, 0, 4, cell.height()), Theme::Accent());
    return true;
}

// Only sets the pen and font on the painter. It draws no text itself and returns false even after
// setting them.
bool FilterBox::OnFilterPaintText(ListBox* list, QPainter& g, const QRect&, int row, int column, int, int)
{
    LAST_STEP("MainController.OnFilterPaintText");
    const FilterRow* tag = list ? FilterRowAt(row) : nullptr;
    if (!tag)
        return false;
    // The count in column 1 is passed for either column, so a caption in column 0 can be dimmed by
    // the count beside it.
    const std::optional<FilterPanel::CellInk> ink
        = FilterPanel::TextOf(tag, column, list->topLevelItem(row)->text(1));
    if (!ink)
        return false;
    g.setPen(ink->Colour);
    QFont font = g.font();
    font.setBold(ink->Bold);
    g.setFont(font);
    return false;
}

void FilterBox::OnFilterMouseMove(ListBox* list, int x, int y)
{
    LAST_STEP("MainController.OnFilterMouseMove");
    if (!list)
        return;
    QTreeWidgetItem* item = list->itemAt(x, y);
    const int row = item ? list->indexOfTopLevelItem(item) : -1;
    // Off the rows the text is empty, which clears the help left by the row before.
    const QString text = row >= 0 ? PlainToolTip(FilterPanel::HoverText(Cat(), FilterRowAt(row))) : QString();
    // The tooltip is set again only when the text differs, as this runs on every mouse move.
    if (list->toolTip().compare(text, Qt::CaseInsensitive) != 0)
        list->setToolTip(text);
}
