#include "mainwindow/shell/CaptionTip.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>

namespace {

const QString kWatcherName = QStringLiteral("captionTip");

// Answers the menu's tooltip requests while its caption shows cut.
class Watcher : public QObject {
public:
    explicit Watcher(QComboBox* menu)
        : QObject(menu)
        , menu(menu)
    {
        setObjectName(kWatcherName);
        menu->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != menu || event->type() != QEvent::ToolTip || !CaptionTip::Cut(menu))
            return QObject::eventFilter(watched, event);
        QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), CaptionTip::Tip(menu), menu);
        return true;
    }

private:
    QComboBox* menu;
};

} // namespace

namespace CaptionTip {

bool Cut(const QComboBox* menu)
{
    if (menu->currentIndex() < 0 || menu->isEditable())
        return false;
    QStyleOptionComboBox option;
    option.initFrom(menu);
    option.frame = menu->hasFrame();
    option.currentText = menu->currentText();
    option.currentIcon = menu->itemIcon(menu->currentIndex());
    option.iconSize = menu->iconSize();
    QRect field
        = menu->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu);
    // The style draws the caption a pixel in from either side, after the row's icon.
    field.adjust(1, 0, -1, 0);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    return menu->fontMetrics().horizontalAdvance(option.currentText) > field.width();
}

QString Tip(const QComboBox* menu)
{
    if (!Cut(menu))
        return menu->toolTip();
    return menu->toolTip().isEmpty() ? menu->currentText()
                                     : menu->currentText() + QLatin1Char('\n') + menu->toolTip();
}

void Keep(QComboBox* menu)
{
    if (!menu->findChild<QObject*>(kWatcherName, Qt::FindDirectChildrenOnly))
        new Watcher(menu);
}

} // namespace CaptionTip
