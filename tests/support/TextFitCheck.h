#pragma once

// Whether the texts a window shows fit their controls, measured with the font each control paints
// with: every shown label (of a FitLabel what it paints) is no wider than its text room and one line
// of it no taller (a word-wrapped label: all its lines), every shown check box's caption fits beside
// its box, and every shown pop-up menu's caption fits its field; for windows of fixed captions, also
// every item of their menus and every label whole. Header-only: it needs the program's
// controls, which only the test programs of the windows link.

#include "appearance/AmigaCheck.h"
#include "appearance/FitLabel.h"
#include "appearance/Theme.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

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
// text, the size the text needs and the size it has. Empty when every text fits.
inline QStringList CutOff(const QWidget* window)
{
    QStringList cut;
    for (const QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisible())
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
// chosen: for menus whose every item must read whole.
inline QStringList CutItems(const QWidget* window)
{
    QStringList cut;
    for (const QComboBox* menu : window->findChildren<QComboBox*>()) {
        if (menu->window() != window || !menu->isVisible() || menu->isEditable())
            continue;
        for (int item = 0; item < menu->count(); ++item)
            CheckMenuItem(menu, item, cut);
    }
    return cut;
}

// One line for each shown label of the window that paints its text cut short: for fixed captions,
// which must show whole.
inline QStringList Shortened(const QWidget* window)
{
    QStringList cut;
    for (const FitLabel* label : window->findChildren<FitLabel*>()) {
        if (label->window() != window || !label->isVisible() || label->Shown() == label->text())
            continue;
        const QRect room = LabelRoom(label);
        cut.append(Describe(label, label->text(), LabelNeeds(label, label->text(), room), room.size()));
    }
    return cut;
}

} // namespace TextFit
