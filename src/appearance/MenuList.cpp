#include "appearance/MenuList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace MenuList {

void FitToItems(QComboBox* menu)
{
    QAbstractItemView* items = menu->view();
    const QFontMetrics metrics(items->font(), items);
    int widest = 0;
    for (int i = 0; i < menu->count(); ++i)
        widest = std::max(widest, metrics.horizontalAdvance(menu->itemText(i)));
    // The cell's margins, the scroll bar and the list's frame.
    const QStyle* style = items->style();
    const int margins = 2 * (style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, items) + 1)
        + style->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, items) + 2 * items->frameWidth();
    items->setMinimumWidth(widest + margins);
}

} // namespace MenuList
