#pragma once

// Whether the texts a window shows fit their controls, measured with the font each control paints
// with: every shown label (of a FitLabel what it paints) is no wider than its text room and one line
// of it no taller (a word-wrapped label: all its lines), every shown check box's caption fits beside
// its box, and every shown pop-up menu's caption fits its field; for windows of fixed captions, also
// every item of their menus and every label whole, and the cells of lists that hold fixed texts; and
// whether texts a control paints itself stay clear of one another and of what lies under them.
// Header-only: it needs the program's controls, which only the test programs of the windows link.

#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "appearance/Theme.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineF>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QTreeWidget>

namespace TextFit {

inline QString Describe(const QWidget* control, const QString& text, QSize needed, QSize room)
{
    const QString name = control->objectName().isEmpty()
        ? QString::fromLatin1(control->metaObject()->className())
        : control->objectName();
    return QStringLiteral("%1 at %2,%3 \"%4\": needs %5 x %6, has %7 x %8")
        .arg(name)
        .arg(control->x())
        .arg(control->y())
        .arg(text)
        .arg(needed.width())
        .arg(needed.height())
        .arg(room.width())
        .arg(room.height());
}

inline bool Fits(QSize needed, QSize room)
{
    return needed.width() <= room.width() && needed.height() <= room.height();
}

// The size the label's text (or the start it shows) needs in its room.
inline QSize LabelNeeds(const QLabel* label, const QString& text, const QRect& room)
{
    const QFontMetrics metrics(label->font(), label);
    return label->wordWrap()
        ? metrics.boundingRect(QRect(0, 0, room.width(), 100'000), Qt::TextWordWrap, text).size()
        : QSize(metrics.horizontalAdvance(text), metrics.height());
}

inline QRect LabelRoom(const QLabel* label)
{
    const int m = label->margin();
    return label->contentsRect().adjusted(m, m, -m, -m);
}

inline void CheckLabel(const QLabel* label, QStringList& cut)
{
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText
        || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text())))
        return;
    const auto* fitting = qobject_cast<const FitLabel*>(label);
    const QString shown = fitting ? fitting->Shown() : label->text();
    const QRect room = LabelRoom(label);
    const QSize needed = LabelNeeds(label, shown, room);
    if (!Fits(needed, room.size()))
        cut.append(Describe(label, label->text(), needed, room.size()));
}

inline void CheckBox(const AmigaCheck* check, QStringList& cut)
{
    if (check->Caption().isEmpty())
        return;
    // The caption is painted beside the 14-pixel box, 24 pixels in from the left edge.
    const QFontMetrics metrics(Theme::FontOn(check->font()), check);
    const QSize needed(metrics.horizontalAdvance(check->Caption()), metrics.height());
    const QSize room(check->width() - 24, check->height());
    if (!Fits(needed, room))
        cut.append(Describe(check, check->Caption(), needed, room));
}

// The room a pop-up menu's field gives a caption beside the item's icon.
inline QRect MenuField(const QComboBox* menu, const QString& text, const QIcon& icon)
{
    QStyleOptionComboBox option;
    option.initFrom(menu);
    option.frame = menu->hasFrame();
    option.currentText = text;
    option.currentIcon = icon;
    option.iconSize = menu->iconSize();
    QRect field
        = menu->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, menu);
    // The style draws the caption one pixel in from each side of the field, after any icon.
    field.adjust(1, 0, -1, 0);
    if (!icon.isNull())
        field.setLeft(field.left() + option.iconSize.width() + 4);
    return field;
}

inline void CheckMenuItem(const QComboBox* menu, int item, QStringList& cut)
{
    const QString text = menu->itemText(item);
    if (text.isEmpty())
        return;
    const QRect field = MenuField(menu, text, menu->itemIcon(item));
    const QFontMetrics metrics(menu->font(), menu);
    const QSize needed(metrics.horizontalAdvance(text), metrics.height());
    if (!Fits(needed, field.size()))
        cut.append(Describe(menu, text, needed, field.size()));
}

inline void CheckMenu(const QComboBox* menu, QStringList& cut)
{
    if (menu->currentIndex() < 0 || menu->isEditable())
        return;
    CheckMenuItem(menu, menu->currentIndex(), cut);
}

// One line for each control of the window whose text is cut off: its class or object name, place,
// text, the size the text needs and the size it has. Empty when every text fits. The controls in
// `free` show texts of any length, cut with the whole as their tooltip.
inline QStringList CutOff(const QWidget* window, const QList<const QWidget*>& free = {})
{
    QStringList cut;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisible() || free.contains(control))
            continue;
        if (const auto* label = qobject_cast<const QLabel*>(control))
            CheckLabel(label, cut);
        else if (const auto* check = qobject_cast<const AmigaCheck*>(control))
            CheckBox(check, cut);
        else if (const auto* menu = qobject_cast<const QComboBox*>(control))
            CheckMenu(menu, cut);
    }
    return cut;
}

// One line for each item of each shown pop-up menu of the window that would not fit its field when
// chosen: for menus whose every item must read whole. Menus in `free` are left out.
inline QStringList CutItems(const QWidget* window, const QList<const QWidget*>& free = {})
{
    QStringList cut;
    for (const QComboBox* menu : window->findChildren<QComboBox*>()) {
        if (menu->window() != window || !menu->isVisible() || menu->isEditable() || free.contains(menu))
            continue;
        for (int item = 0; item < menu->count(); ++item)
            CheckMenuItem(menu, item, cut);
    }
    return cut;
}

// One line for each shown label of the window that paints its text cut short: for fixed captions,
// which must show whole. The labels in `free` show texts of any length (a game's name, the status
// line) and may end in "…" with the whole text as their tooltip.
inline QStringList Shortened(const QWidget* window, const QList<const QWidget*>& free = {})
{
    QStringList cut;
    for (const FitLabel* label : window->findChildren<FitLabel*>()) {
        if (label->window() != window || !label->isVisible() || label->Shown() == label->text()
            || free.contains(label))
            continue;
        const QRect room = LabelRoom(label);
        cut.append(Describe(label, label->text(), LabelNeeds(label, label->text(), room), room.size()));
    }
    return cut;
}

// Every text of the window that is cut off or cut short, and every menu item that would be: for windows
// of fixed captions, but for the labels of texts of any length and the menus whose field always shows
// the same caption, in `free`.
inline QStringList NotWhole(const QWidget* window, const QList<const QWidget*>& free = {})
{
    return CutOff(window, free) + Shortened(window, free) + CutItems(window, free);
}

// One line for each item of the menu that its opened list shows cut: for a menu whose field always
// shows the same caption, so that its items read whole only in the list.
inline QStringList CutInList(const QComboBox* menu)
{
    QStringList cut;
    const QAbstractItemView* view = menu->view();
    const QFontMetrics metrics(view->font(), view);
    // The list is as wide as the menu at least; its frame, scroll bar and the cell's margins take room.
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const int room = std::max(view->minimumWidth(), menu->width()) - 2 * view->frameWidth()
        - view->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, view) - 2 * margin;
    for (int item = 0; item < menu->count(); ++item) {
        const int needed = metrics.horizontalAdvance(menu->itemText(item));
        if (needed > room)
            cut.append(QStringLiteral("%1 item \"%2\": needs %3, has %4")
                           .arg(menu->objectName(), menu->itemText(item))
                           .arg(needed)
                           .arg(room));
    }
    return cut;
}

// One line for each cell of the list, in a shown column, whose text is wider than its column leaves
// room for: for lists whose cells hold fixed texts (hints, headings), which must read whole.
inline QStringList CutCells(const QTreeWidget* list)
{
    QStringList cut;
    if (!list->isVisible())
        return cut;
    const QFontMetrics metrics(list->font(), list);
    // The item view draws a cell's text this far in from each side.
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        const QTreeWidgetItem* item = list->topLevelItem(row);
        for (int column = 0; column < list->columnCount(); ++column) {
            if (list->isColumnHidden(column) || item->text(column).isEmpty())
                continue;
            // The last column ends where the list's view ends, whatever its section says.
            const int left = list->header()->sectionViewportPosition(column);
            const int right = column == list->columnCount() - 1
                ? std::min(left + list->columnWidth(column), list->viewport()->width())
                : left + list->columnWidth(column);
            const QSize needed(metrics.horizontalAdvance(item->text(column)) + 2 * margin, metrics.height());
            const QSize room(right - left, metrics.height());
            if (!Fits(needed, room))
                cut.append(QStringLiteral("%1 row %2 column %3 \"%4\": needs %5, has %6")
                               .arg(list->objectName())
                               .arg(row)
                               .arg(column)
                               .arg(item->text(column))
                               .arg(needed.width())
                               .arg(room.width()));
        }
    }
    return cut;
}

// A text a control paints itself, where it lands.
struct Painted {
    QString text;
    QRect place;
};

// One line for each two painted texts that overlap, for each painted text over one of the places it
// must leave clear (the controls under it), and for each painted text a line crosses.
inline QStringList Overlaps(
    const QList<Painted>& texts, const QList<QRect>& clear = {}, const QList<QLineF>& lines = {})
{
    QStringList found;
    const auto name = [](const Painted& p) {
        return QStringLiteral("\"%1\" at %2,%3 %4 x %5")
            .arg(p.text.left(40))
            .arg(p.place.x())
            .arg(p.place.y())
            .arg(p.place.width())
            .arg(p.place.height());
    };
    for (qsizetype i = 0; i < texts.size(); ++i) {
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            if (texts[i].place.intersects(texts[j].place))
                found.append(name(texts[i]) + QStringLiteral(" over ") + name(texts[j]));
        }
        for (const QRect& place : clear) {
            if (texts[i].place.intersects(place))
                found.append(name(texts[i])
                    + QStringLiteral(" over the control at %1,%2 %3 x %4")
                          .arg(place.x())
                          .arg(place.y())
                          .arg(place.width())
                          .arg(place.height()));
        }
        const QRectF box(texts[i].place);
        for (const QLineF& line : lines) {
            const QLineF edges[] = {{box.topLeft(), box.topRight()}, {box.topRight(), box.bottomRight()},
                {box.bottomRight(), box.bottomLeft()}, {box.bottomLeft(), box.topLeft()}};
            bool crosses = box.contains(line.p1()) || box.contains(line.p2());
            for (const QLineF& edge : edges)
                crosses = crosses || line.intersects(edge, nullptr) == QLineF::BoundedIntersection;
            if (crosses)
                found.append(name(texts[i])
                    + QStringLiteral(" crossed by the line from %1,%2 to %3,%4")
                          .arg(line.x1())
                          .arg(line.y1())
                          .arg(line.x2())
                          .arg(line.y2()));
        }
    }
    return found;
}

} // namespace TextFit

#include <QPushButton>

namespace TextFit {

// One line for each shown push button of the window whose caption is wider than its face leaves room
// for (16 pixels of it go to the frame and margins).
inline QStringList CutButtons(const QWidget* window)
{
    QStringList cut;
    for (const QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->window() != window || !button->isVisible() || button->text().isEmpty())
            continue;
        const QFontMetrics metrics(button->font(), button);
        const QSize needed(metrics.horizontalAdvance(button->text()) + 16, metrics.height());
        if (!Fits(needed, button->size()))
            cut.append(Describe(button, button->text(), needed, button->size()));
    }
    return cut;
}

// One line for each two of the sibling controls that are both shown and lie over one another.
inline QStringList Crossing(const QList<const QWidget*>& controls)
{
    const auto name = [](const QWidget* control) {
        const QString text = control->property("text").toString();
        return QStringLiteral("%1 \"%2\" at %3,%4 %5 x %6")
            .arg(QString::fromLatin1(control->metaObject()->className()), text)
            .arg(control->x())
            .arg(control->y())
            .arg(control->width())
            .arg(control->height());
    };
    QStringList found;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            const QWidget* a = controls[i];
            const QWidget* b = controls[j];
            if (a && b && a->isVisible() && b->isVisible() && a->parentWidget() == b->parentWidget()
                && a->geometry().intersects(b->geometry()))
                found.append(name(a) + QStringLiteral(" over ") + name(b));
        }
    }
    return found;
}

} // namespace TextFit
