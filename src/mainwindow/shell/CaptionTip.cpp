#include "mainwindow/shell/CaptionTip.h"

#include <QComboBox>
#include <QHelpEvent>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QToolTip>

namespace {

const QString kWatcherName = QStringLiteral("captionTip");

// The option the menu paints itself with (its hover, focus and pressed states included).
struct MenuOption : QComboBox {
    static QStyleOptionComboBox Of(const QComboBox* menu)
    {
        QStyleOptionComboBox option;
        (menu->*&MenuOption::initStyleOption)(&option);
        return option;
    }
};

// The field's room for the caption: the style draws it a pixel in from either side, after the row's icon.
QRect CaptionRoom(const QComboBox* menu, const QStyleOptionComboBox& option)
{
    QRect field
        = menu->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu);
    field.adjust(1, 0, -1, 0);
    if (!option.currentIcon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    return field;
}

// Whether the caption the option gives is wider than the field's room for it.
bool CutIn(const QComboBox* menu, const QStyleOptionComboBox& option)
{
    if (menu->currentIndex() < 0 || menu->isEditable())
        return false;
    return menu->fontMetrics().horizontalAdvance(option.currentText) > CaptionRoom(menu, option).width();
}

// Paints the menu as it paints itself, with its caption ending in "…"; false, painting nothing, where the
// caption shows whole.
bool PaintShortened(QComboBox* menu)
{
    QStyleOptionComboBox option = MenuOption::Of(menu);
    if (!CutIn(menu, option))
        return false;
    QStylePainter painter(menu);
    painter.setPen(menu->palette().color(QPalette::Text));
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QString shortened = menu->fontMetrics().elidedText(
        option.currentText, Qt::ElideRight, CaptionRoom(menu, option).width());
    // A field too narrow for a letter still shows that its row is cut.
    option.currentText = shortened.isEmpty() ? QString(QChar(0x2026)) : shortened;
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
    return true;
}

// Answers the menu's tooltip requests and paints its caption shortened while the caption shows cut.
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
        if (watched == menu && event->type() == QEvent::Paint)
            return PaintShortened(menu);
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
    return CutIn(menu, MenuOption::Of(menu));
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
