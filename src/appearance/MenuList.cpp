#include "appearance/MenuList.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QEvent>
#include <QFontMetrics>
#include <QStyle>

#include <algorithm>

namespace {

const QString kWatcherName = QStringLiteral("menuListFit");

// Fits the list again when its font changes (a new text size), as the items' widths change with it.
class FontWatcher : public QObject {
public:
    explicit FontWatcher(QComboBox* menu)
        : QObject(menu)
    {
        setObjectName(kWatcherName);
        menu->view()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // While the menu is being destroyed it is a menu no longer: the cast finds none.
        auto* menu = qobject_cast<QComboBox*>(parent());
        if (event->type() == QEvent::FontChange && menu && watched == menu->view())
            MenuList::FitToItems(menu);
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace MenuList {

void FitToItems(QComboBox* menu)
{
    if (!menu->findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly))
        new FontWatcher(menu);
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
