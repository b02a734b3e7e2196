#pragma once

// Finding and clicking rows of the main window's filter panel, for the tests that drive it.

#include "mainwindow/controller/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QStringList>
#include <QStyleOptionViewItem>
#include <QTest>

namespace FilterPanelDriver {

// The row of a tag: a group by its id, a heading or choice by attribute and option, value or 0; -1 when
// none.
inline int RowFor(MainController& c, const char* kind, qint64 attribute, qint64 key = 0)
{
    for (int row = 0; row < c.Ui().FilterList->RowCount(); ++row) {
        const FilterRow* tag = c.Filters().FilterRowAt(row);
        if (tag && tag->Kind == QLatin1StringView(kind) && tag->AttrID == attribute
            && (tag->OptID == key || tag->Value == key))
            return row;
    }
    return -1;
}

inline QStringList Captions(const ListBox& panel)
{
    QStringList captions;
    for (int row = 0; row < panel.RowCount(); ++row)
        captions.append(panel.topLevelItem(row)->text(0));
    return captions;
}

// A click on the row's caption, or on its check box.
inline void ClickRow(ListBox& panel, int row, bool checkBox = false)
{
    QTreeWidgetItem* item = panel.topLevelItem(row);
    panel.scrollToItem(item);
    QPoint at = panel.visualItemRect(item).center();
    if (checkBox) {
        QStyleOptionViewItem option;
        option.initFrom(&panel);
        option.rect = panel.visualRect(panel.model()->index(row, 0));
        option.features |= QStyleOptionViewItem::HasCheckIndicator;
        at = panel.style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, &panel).center();
    }
    QTest::mouseClick(panel.viewport(), Qt::LeftButton, {}, at);
}

} // namespace FilterPanelDriver
