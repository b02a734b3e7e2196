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
#include "support/PaintedTexts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QLineF>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QToolTip>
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

#include <QAbstractScrollArea>
#include <QDir>
#include <QHash>
#include <QPixmap>
#include <QScrollBar>

namespace TextFit {

// Whether the control's content scrolls in that direction, so that its rows are meant to run past its
// edge: the view of a scroll area whose bar shows, or a painted view with a shown bar of its own
// beside it.
inline bool Scrolls(const QWidget* control, Qt::Orientation direction)
{
    const auto* area = qobject_cast<const QAbstractScrollArea*>(control->parentWidget());
    if (area && area->viewport() == control) {
        const QScrollBar* bar
            = direction == Qt::Vertical ? area->verticalScrollBar() : area->horizontalScrollBar();
        return bar && bar->isVisible();
    }
    if (!control->parentWidget())
        return false;
    const QRect place = control->geometry();
    for (const QScrollBar* bar :
        control->parentWidget()->findChildren<QScrollBar*>(Qt::FindDirectChildrenOnly)) {
        const QRect beside = bar->geometry();
        if (bar->isVisible() && bar->orientation() == direction
            && (direction == Qt::Vertical ? std::abs(beside.left() - place.right() - 1) <= 2
                                          : std::abs(beside.top() - place.bottom() - 1) <= 2))
            return true;
    }
    return false;
}

// The tooltip a person sees holding the mouse over the middle of `place` on the control, asked of it as
// the window system asks; empty when none shows. A tooltip already showing takes the control's text in
// place of a mark put up first, so that a control that answers nothing leaves the mark.
inline QString TipOver(QWidget* control, const QRect& place)
{
    if (const auto* fitting = qobject_cast<const FitLabel*>(control))
        return fitting->Tip();
    const QString mark = QStringLiteral("\u0001 no tooltip");
    const QPoint at = place.center();
    const QPoint global = control->mapToGlobal(at);
    QToolTip::showText(global, mark, control);
    QHelpEvent help(QEvent::ToolTip, at, global);
    QApplication::sendEvent(control, &help);
    const QString tip = QToolTip::isVisible() && QToolTip::text() != mark ? QToolTip::text() : QString();
    QToolTip::hideText();
    return tip;
}

// Whether the tooltip carries the whole of a text shown cut with "…": what shows on either side of each
// "…" stands in the tip in its order, with more in the place of the "…". Runs of blanks read as one.
inline bool CarriesWhole(const QString& shownTip, const QString& shownText)
{
    const QString tip = shownTip.simplified();
    const QStringList pieces = shownText.simplified().split(QChar(0x2026));
    qsizetype from = tip.indexOf(pieces.first());
    if (tip.isEmpty() || from < 0)
        return false;
    from += pieces.first().size();
    for (qsizetype i = 1; i < pieces.size(); ++i) {
        // At least one letter stands where the "…" was (past the tip's end, nothing is found).
        const qsizetype at = tip.indexOf(pieces[i], from + 1);
        if (at < 0)
            return false;
        from = at + pieces[i].size();
    }
    return true;
}

// Whether the painted text at `place` was cut short with "…" (at its end, or in front of a last part in
// parentheses) where the control does not carry the whole: a caption that reads so itself, or a tooltip
// over it that carries the whole (see CarriesWhole).
inline bool EndsShortened(QWidget* control, const QString& text, const QRect& place)
{
    if (!text.contains(QChar(0x2026)))
        return false;
    for (const char* property : {"text", "placeholderText", "title"}) {
        if (control->property(property).toString().trimmed() == text.trimmed())
            return false;
    }
    return !CarriesWhole(TipOver(control, place), text.trimmed());
}

// One line for each text the control paints that is cut: shortened with "…", or running past the
// control's edge (past its bottom only where it does not scroll). A text drawn as several runs is
// checked run by run.
inline QStringList CutPaintedBy(QWidget* control)
{
    QStringList cut;
    const QRect edge = control->rect().adjusted(-1, -1, 1, 1);
    for (const Painted& text : TextsOf(control)) {
        const bool wide = text.place.left() < edge.left() || text.place.right() > edge.right();
        // Above, the capitals' tops count: the line box holds room over them that nothing is drawn in.
        const bool tall = text.caps.top() < edge.top() || text.place.bottom() > edge.bottom();
        QString why;
        if (EndsShortened(control, text.text, text.place))
            why = QStringLiteral("shortened");
        else if (wide && !Scrolls(control, Qt::Horizontal))
            why = QStringLiteral("past the sides");
        else if (tall && !Scrolls(control, Qt::Vertical))
            why = QStringLiteral("past the top or bottom");
        if (!why.isEmpty())
            cut.append(Describe(control, text.text, text.place.size(), control->size())
                + QStringLiteral(" at %1,%2: %3").arg(text.place.x()).arg(text.place.y()).arg(why));
    }
    return cut;
}

// One line for each line of text the text box shows only in part, cut through at its top or bottom:
// for boxes of facts and notes, which show whole lines and scroll for the rest.
inline QStringList HalfLines(const QAbstractScrollArea* box)
{
    QStringList half;
    if (!box || !box->isVisible())
        return half;
    QWidget* view = box->viewport();
    for (const Painted& text : TextsOf(view)) {
        if ((text.place.top() < 0 && text.place.bottom() >= 0)
            || (text.place.top() < view->height() && text.place.bottom() >= view->height()))
            half.append(Describe(box, text.text, text.place.size(), view->size())
                + QStringLiteral(" at %1,%2: a line cut through").arg(text.place.x()).arg(text.place.y()));
    }
    return half;
}

// The window's own shown controls, but those in `free` and those inside them.
inline QList<QWidget*> ShownControls(const QWidget* window, const QList<const QWidget*>& free = {})
{
    QList<QWidget*> shown;
    for (QWidget* control : window->findChildren<QWidget*>()) {
        if (control->window() != window || !control->isVisible())
            continue;
        bool inFree = false;
        for (const QWidget* above = control; above && above != window; above = above->parentWidget())
            inFree = inFree || free.contains(above);
        if (!inFree)
            shown.append(control);
    }
    return shown;
}

// One line for each shown control of the window that does not lie wholly inside it. What lies in a
// scroll area's view is left out: the view shows the part of it that lies in the view.
inline QStringList Outside(const QWidget* window)
{
    QStringList out;
    for (QWidget* control : ShownControls(window)) {
        bool scrolled = false;
        for (const QWidget* above = control->parentWidget(); above && above != window;
             above = above->parentWidget()) {
            const auto* area = qobject_cast<const QAbstractScrollArea*>(above->parentWidget());
            scrolled = scrolled || (area && area->viewport() == above);
        }
        const QRect place(control->mapTo(window, QPoint(0, 0)), control->size());
        if (!scrolled && !window->rect().contains(place))
            out.append(Describe(control, control->property("text").toString(), place.size(), window->size())
                + QStringLiteral(": at %1,%2 in the window").arg(place.x()).arg(place.y()));
    }
    return out;
}

// One line for each text a shown control of the window paints cut (see CutPaintedBy): buttons and
// tool buttons, placeholders, tabs, list and card cells, painted rooms. The controls in `free` (and
// what lies in them) show texts of any length with the whole elsewhere.
inline QStringList CutPainted(const QWidget* window, const QList<const QWidget*>& free = {})
{
    QStringList cut;
    for (QWidget* control : ShownControls(window, free))
        cut += CutPaintedBy(control);
    return cut;
}

// One line for each two cells of the view (a list's or a card grid's) that show the same title cut
// short, so that the games cannot be told apart: a painted text counts as a title when what it shows
// before "…" begins one of `titles` or one of them begins it. A cut inside the one title it can stem
// from is no fault: every version's card shows that very title (its picture placeholder), and a
// title's card may show it twice, so those texts are the same whole, however they are cut.
inline QStringList SameCutTitles(QWidget* view, const QStringList& titles)
{
    const auto countsAsTitle = [&](const QString& stem) {
        QStringList from;
        for (const QString& title : titles) {
            if (!title.isEmpty() && (title.startsWith(stem) || stem.startsWith(title))
                && !from.contains(title))
                from.append(title);
        }
        const bool insideOne = from.size() == 1 && from.first().size() > stem.size();
        return !from.isEmpty() && !insideOne;
    };
    QStringList same;
    QHash<QString, int> seen;
    for (const Painted& text : TextsOf(view)) {
        const QString shown = text.text.trimmed();
        if (shown.endsWith(QChar(0x2026)) && countsAsTitle(shown.chopped(1).trimmed()) && ++seen[shown] == 2)
            same.append(QStringLiteral("%1 at %2,%3: two games read \"%4\"")
                            .arg(QString::fromLatin1(view->metaObject()->className()))
                            .arg(view->x())
                            .arg(view->y())
                            .arg(shown));
    }
    return same;
}

// The push buttons' captions as the program gave them: taken in a window roomy enough for every
// caption, to tell later which ones were shortened to their first word.
inline QHash<const QPushButton*, QString> Captions(const QWidget* window)
{
    QHash<const QPushButton*, QString> captions;
    for (const QPushButton* button : window->findChildren<QPushButton*>())
        captions.insert(button, button->text());
    return captions;
}

// One line for each shown push button that shows only the start of the caption it had in `whole`,
// with no tooltip that carries the whole.
inline QStringList ShortenedButtons(const QWidget* window, const QHash<const QPushButton*, QString>& whole)
{
    QStringList cut;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        const QString full = whole.value(button);
        if (button->window() != window || !button->isVisible() || button->text().isEmpty()
            || full.size() <= button->text().size() || !full.startsWith(button->text() + QLatin1Char(' '))
            || TipOver(button, button->rect()).contains(full))
            continue;
        cut.append(Describe(button, full, button->sizeHint(), button->size())
            + QStringLiteral(": shows \"%1\"").arg(button->text()));
    }
    return cut;
}

// One line for each shown check box whose caption does not sit level with its box (the 14-pixel box is
// centred in the control's height): the capitals' middle more than 2 pixels off the box's.
inline QStringList Unlevel(const QWidget* window)
{
    QStringList off;
    for (AmigaCheck* check : window->findChildren<AmigaCheck*>()) {
        if (check->window() != window || !check->isVisible() || check->Caption().isEmpty())
            continue;
        const QList<Painted> texts = TextsOf(check);
        if (texts.isEmpty())
            continue;
        const double box = (check->height() - 14) / 2 + 7.0;
        const double caption = (texts.first().caps.top() + texts.first().caps.bottom() + 1) / 2.0;
        if (std::abs(caption - box) > 2)
            off.append(QStringLiteral("%1 \"%2\": caption's middle at %3, box's at %4")
                           .arg(check->objectName(), check->Caption())
                           .arg(caption)
                           .arg(box));
    }
    return off;
}

// Where the control shows, in its parent: a label where its text is painted (its rectangle often runs
// on past a short text), any other control its whole rectangle.
inline QRect Occupies(QWidget* control)
{
    if (!qobject_cast<QLabel*>(control))
        return control->geometry();
    QRect text;
    for (const Painted& piece : TextsOf(control))
        text |= piece.place;
    return text.translated(control->pos());
}

// Whether `under` is a backdrop of `over`: it holds the whole of it and lies beneath it.
inline bool Backdrop(const QWidget* under, const QWidget* over)
{
    const QObjectList& order = under->parentWidget()->children();
    return under->geometry().contains(over->geometry()) && order.indexOf(under) < order.indexOf(over);
}

// One line for each two shown controls of one parent that lie over one another, but for the controls
// of one group (a panel and what is placed on it) and a backdrop with what lies on it.
inline QStringList Covered(const QWidget* window, const QList<QList<const QWidget*>>& groups = {})
{
    const auto together = [&](const QWidget* a, const QWidget* b) {
        for (const QList<const QWidget*>& group : groups) {
            if (group.contains(a) && group.contains(b))
                return true;
        }
        return Backdrop(a, b) || Backdrop(b, a);
    };
    QList<QWidget*> controls;
    for (QWidget* control : ShownControls(window)) {
        if (!qobject_cast<const QScrollBar*>(control))
            controls.append(control);
    }
    QStringList found;
    for (qsizetype i = 0; i < controls.size(); ++i) {
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // Edges that touch by a pixel or two (a grip on a box's border) are not one over the other.
            const QRect both = Occupies(a) & Occupies(b);
            if (a->parentWidget() == b->parentWidget() && both.width() > 2 && both.height() > 2
                && !together(a, b))
                found += Crossing({a, b});
        }
    }
    return found;
}

// Every cut text of the window: the labels, check boxes and menus' own checks, the texts the controls
// paint, the shortened buttons and the check boxes' level.
inline QStringList EveryCut(const QWidget* window, const QList<const QWidget*>& free = {},
    const QHash<const QPushButton*, QString>& whole = {})
{
    return CutOff(window, free) + CutButtons(window) + CutPainted(window, free)
        + ShortenedButtons(window, whole) + Unlevel(window);
}

// Keeps a picture of the control in the folder PELLOQUIN_SCREENSHOTS names, as <name>.png; nothing when
// it is not set.
inline void Keep(QWidget* control, const QString& name)
{
    const QString folder = qEnvironmentVariable("PELLOQUIN_SCREENSHOTS");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    const QString scale = control->devicePixelRatioF() > 1 ? QStringLiteral("-2x") : QString();
    // A window's own background is the window system's to paint: lay the grab on the window's colour.
    const QPixmap grabbed = control->grab();
    QPixmap shot(grabbed.size());
    shot.setDevicePixelRatio(grabbed.devicePixelRatio());
    shot.fill(control->palette().color(QPalette::Window));
    QPainter(&shot).drawPixmap(0, 0, grabbed);
    shot.save(QDir(folder).filePath(name + scale + QStringLiteral(".png")));
}

} // namespace TextFit
