/*
 * Turns the pad's steps and buttons into moves of one place in the window, held as an area and,
 * for areas of controls, an index. Lists keep their place in their own selection, while the filter
 * panel and the cards keep theirs in the host. Controls are asked of the host anew on each move,
 * so the index may be out of date and is limited before it picks a control. A change of area sets
 * `zone` first and then calls Focus, which moves the keyboard focus and repaints the highlights.
 * While `editing` is set, directions, A and B belong to the pad choice menu instead of the area.
 */
#include "mainwindow/controllers/PadNavigator.h"

#include "appearance/AmigaCheck.h"
#include "mainwindow/controllers/PadNavHost.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QSlider>

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int kPadSliderStep = 5;
constexpr int kPadCardGap = 10;
constexpr int kPadMenuGap = 2;
constexpr int kPadMenuMargin = 8;
constexpr int kPadMenuEdge = 4;

const QString& ChoosingHint()
{
    static const QString text = QStringLiteral("Choosing: up / down to pick   A = OK   B = cancel");
    return text;
}

int StepSign(int value)
{
    return (value > 0) - (value < 0);
}

// Limits to 0..count - 1, so 7 of 5 gives 4. A count of 0 also gives 0, which is no valid index,
// so callers must handle the empty case themselves.
int LimitIndex(int value, int count)
{
    return std::max(0, std::min(value, count - 1));
}

// At least 1, because the result is used as a divisor.
int ListRowPixels(const ListBox* list)
{
    return std::max(1, list->DefaultRowHeight() > 0 ? list->DefaultRowHeight() : list->RowHeightNow());
}

int ListHeaderPixels(const ListBox* list)
{
    return list->HasHeading() && !list->header()->isHidden() ? list->header()->height() : 0;
}

// The rows that fit below the header.
int ListRowsThatFit(const ListBox* list)
{
    return (list->height() - ListHeaderPixels(list)) / ListRowPixels(list);
}

// Gives -1 when nothing is selected; DirList relies on that to reach row 0 with one step down.
int ListSelectedRow(const ListBox* list)
{
    const QList<QTreeWidgetItem*> selected = list->selectedItems();
    return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
}

void KeepListRowVisible(ListBox* list, int row)
{
    if (row < 0)
        return;
    // One row fewer than fits. If 10 fit, 9 count as visible: from scroll position 0, row 9 moves
    // the list to position 1.
    const int visible = std::max(1, ListRowsThatFit(list) - 1);
    if (row < list->ScrollPosition())
        list->SetScrollPosition(row);
    if (row >= list->ScrollPosition() + visible)
        list->SetScrollPosition(row - visible + 1);
}

bool PadWorkable(const QWidget* control)
{
    return control && control->isVisible() && control->isEnabled();
}

} // namespace

PadNavigator::PadNavigator(PadNavHost& navHost)
    : host(navHost)
{
}

// Positions in this filtered list are what `index` means, so hiding or disabling a control shifts
// the places of those after it.
QList<QWidget*> PadNavigator::ZoneControls(PadZone area) const
{
    QList<QWidget*> controls = host.Controls(area);
    controls.removeIf([](const QWidget* control) { return !PadWorkable(control); });
    return controls;
}

// Null when the index no longer fits, and in areas for which the host gives no controls.
QWidget* PadNavigator::CurrentControl() const
{
    const QList<QWidget*> controls = ZoneControls(zone);
    return index >= 0 && index < controls.size() ? controls[index] : nullptr;
}

// Looks in the host's unfiltered lists, so a hidden or disabled control still belongs to its area.
// The toolbar and the options are tried first, whether or not the page lists them among its areas.
PadZone PadNavigator::ZoneOf(QWidget* control) const
{
    for (PadZone area : {PadZone::Toolbar, PadZone::Options})
        if (host.Controls(area).contains(control))
            return area;
    for (PadZone area : host.Zones())
        if (IsControlZone(area) && host.Controls(area).contains(control))
            return area;
    return PadZone::Panel;
}

int PadNavigator::ActionIndex() const
{
    // The button is not found while hidden or disabled; -1 then becomes 0, the first control that
    // can be reached.
    return std::max(0, int(ZoneControls(PadZone::Panel).indexOf(host.ActionButton())));
}

void PadNavigator::FollowMouse(PadZone area, QWidget* control)
{
    // Focus changes caused by the pad's own moves come back here; following them would hide the
    // highlight in the middle of a move.
    if (acting)
        return;
    zone = area;
    if (control) {
        const qsizetype at = ZoneControls(area).indexOf(control);
        // A control that can't be reached now changes the area but leaves the index as it was.
        if (at >= 0)
            index = int(at);
    }
    if (visible) {
        visible = false;
        host.RepaintHighlights();
    }
}

void PadNavigator::Wake()
{
    // Set before Focus, whose repaint at the end then already sees the highlight as shown.
    visible = true;
    Focus();
}

bool PadNavigator::LeftRightAreas() const
{
    return host.Mode() == QLatin1String("2");
}

void PadNavigator::Hint(const QString& text)
{
    host.Status(text);
}

void PadNavigator::Start()
{
    host.Start();
}

// ---- focus and areas

void PadNavigator::FocusControls(PadZone area)
{
    const QList<QWidget*> controls = ZoneControls(area);
    if (controls.isEmpty())
        return;
    // The limited value is stored, so an index kept from a longer area settles on the last control
    // here.
    index = LimitIndex(index, int(controls.size()));
    controls[index]->setFocus(Qt::OtherFocusReason);
}

void PadNavigator::FocusList(ListBox* list)
{
    if (!list)
        return;
    list->setFocus(Qt::OtherFocusReason);
    // An existing selection is kept, so coming back to a list returns to the row left earlier.
    if (ListSelectedRow(list) < 0 && list->RowCount() > 0)
        list->setCurrentItem(list->topLevelItem(0));
}

void PadNavigator::Focus()
{
    switch (zone) {
    case PadZone::Filters:
        // Starting from -1, the search begins at row 0. It stays -1 when no row carries a filter
        // record.
        if (host.FilterRow() < 0)
            host.SetFilterRow(NextFilterRow(-1, +1));
        if (ListBox* list = host.List(PadZone::Filters))
            list->setFocus(Qt::OtherFocusReason);
        KeepFilterRowVisible();
        break;
    case PadZone::Games:
        if (host.CardView()) {
            if (QWidget* grid = host.Grid())
                grid->setFocus(Qt::OtherFocusReason);
            if (!host.HasCurrentGame() && host.CardCount() > 0)
                host.SelectCard(0);
        } else {
            FocusList(host.List(zone));
        }
        break;
    // The tabs take no focus; only the repaint below shows that the pad is there.
    case PadZone::Tabs:
        break;
    default:
        if (IsListZone(zone))
            FocusList(host.List(zone));
        else
            FocusControls(zone);
        break;
    }
    host.RepaintHighlights();
}

void PadNavigator::MoveZone(int delta)
{
    // Closes the menu before the area changes, keeping the row reached as A would.
    EndEdit(true);
    const QList<PadZone> zones = host.Zones();
    if (zones.isEmpty())
        return;
    const int n = int(zones.size());
    // An area that the page doesn't list counts as the first one, so a step of +1 from it leads to
    // the second.
    const int at = std::max(0, int(zones.indexOf(zone)));
    // Wraps at both ends. The extra + n is needed because % keeps the sign: with 4 areas, -1 from
    // 0 gives (-1 + 4) % 4 = 3.
    zone = zones[((at + delta) % n + n) % n];
    index = zone == PadZone::Panel ? ActionIndex() : 0;
    Focus();
}

void PadNavigator::EnterPanel()
{
    zone = PadZone::Panel;
    index = ActionIndex();
    Focus();
}

bool PadNavigator::Jump(int dx)
{
    QList<PadZone> side = host.Zones();
    // The tabs and the toolbar are left out, as they don't lie side by side with the others.
    side.removeIf([](PadZone area) { return area == PadZone::Tabs || area == PadZone::Toolbar; });
    const qsizetype at = side.indexOf(zone);
    // Unlike MoveZone this doesn't wrap. False tells DirCards to move within the grid instead.
    if (at < 0 || at + dx < 0 || at + dx >= side.size())
        return false;
    const PadZone target = side[at + dx];
    if (target == PadZone::Panel) {
        EnterPanel();
    } else {
        zone = target;
        Focus();
    }
    return true;
}

int PadNavigator::PageSize() const
{
    switch (zone) {
    // A list 500 pixels high with rows of 20 gives 25 - 2 = 23, so some rows of the old page stay
    // in view.
    case PadZone::Filters:
        if (const ListBox* list = host.List(zone))
            return std::max(1, list->height() / ListRowPixels(list) - 2);
        return 1;
    case PadZone::Games:
        if (host.CardView()) {
            const QWidget* grid = host.Grid();
            if (!grid)
                return 1;
            int columns = 1;
            int cardHeight = 0;
            host.CardMetrics(grid->width(), columns, cardHeight);
            // Counted in rows of cards rather than cards, each row being a card and the gap after
            // it.
            return std::max(1, grid->height() / std::max(1, cardHeight + kPadCardGap));
        }
        [[fallthrough]];
    default:
        if (const ListBox* list = IsListZone(zone) ? host.List(zone) : nullptr)
            return std::max(1, ListRowsThatFit(list) - 2);
        return 1;
    }
}

int PadNavigator::NextFilterRow(int from, int step) const
{
    const ListBox* list = host.List(PadZone::Filters);
    const int count = list ? list->RowCount() : 0;
    for (int r = from + step; r >= 0 && r < count; r += step)
        if (host.IsFilterRow(r))
            return r;
    // With no further row the search stays where it is, so repeated steps stop at the last filter
    // row.
    return from >= 0 && from < count ? from : -1;
}

void PadNavigator::KeepFilterRowVisible()
{
    ListBox* list = host.List(PadZone::Filters);
    const int row = host.FilterRow();
    if (!list || row < 0)
        return;
    const int visible = std::max(1, list->height() / ListRowPixels(list) - 1);
    if (row < list->ScrollPosition())
        list->SetScrollPosition(row);
    if (row >= list->ScrollPosition() + visible)
        list->SetScrollPosition(row - visible + 1);
}

// ---- directions

void PadNavigator::Dir(int dx, int dy)
{
    if (editing) {
        DirMenu(dx, dy);
        return;
    }
    const bool lr = LeftRightAreas();
    const bool rows = IsListZone(zone) && !(zone == PadZone::Games && host.CardView());
    // Without jumps between areas, left and right page through a list: with a page of 23, right
    // becomes 23 steps down. Cards are left out because left and right move between them.
    if (!lr && dx != 0 && rows) {
        dy = PageSize() * dx;
        dx = 0;
    }
    switch (zone) {
    case PadZone::Tabs:
        if (dx != 0) {
            // Stops at the first and last tab instead of wrapping.
            host.ShowTab(LimitIndex(host.Tab() + dx, host.TabCount()));
            host.RepaintHighlights();
        } else if (dy > 0 && lr) {
            MoveZone(+1);
        }
        break;
    case PadZone::Toolbar:
        DirControls(dx, dy);
        break;
    case PadZone::Filters:
        DirFilters(dx, dy);
        break;
    case PadZone::Games:
        if (host.CardView())
            DirCards(dx, dy);
        else
            DirList(host.List(zone), dx, dy);
        break;
    default:
        if (IsListZone(zone))
            DirList(host.List(zone), dx, dy);
        else
            DirControls(dx, dy);
        break;
    }
}

void PadNavigator::DirControls(int dx, int dy)
{
    const QList<QWidget*> controls = ZoneControls(zone);
    if (controls.isEmpty())
        return;
    const int count = int(controls.size());
    index = LimitIndex(index, count);
    // The toolbar is walked left and right, the other areas of controls up and down.
    const bool across = zone == PadZone::Toolbar;
    const int along = across ? dx : dy;
    if (along != 0) {
        // Stops at the ends of the area. The new index goes with the focus, so CurrentControl and
        // the keyboard agree.
        index = LimitIndex(index + along, count);
        controls[index]->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (across) {
        if (dy > 0 && LeftRightAreas()) {
            // Down from the toolbar goes to the games below it.
            zone = PadZone::Games;
            Focus();
        }
        return;
    }
    // Sliders take left and right for themselves, so left never jumps away from one. Right from 98
    // in a range of 0 to 100 stops at 100.
    if (auto* slider = qobject_cast<QSlider*>(controls[index])) {
        slider->setValue(
            std::clamp(slider->value() + kPadSliderStep * dx, slider->minimum(), slider->maximum()));
        return;
    }
    if (dx < 0 && LeftRightAreas())
        Jump(-1);
}

void PadNavigator::DirList(ListBox* list, int dx, int dy)
{
    if (dy != 0) {
        if (!list || list->RowCount() == 0)
            return;
        // The step may be a whole page, so the row is limited to the list. With nothing selected,
        // one step down gives -1 + 1 = 0.
        const int row = LimitIndex(ListSelectedRow(list) + dy, list->RowCount());
        list->setCurrentItem(list->topLevelItem(row));
        KeepListRowVisible(list, row);
        return;
    }
    if (LeftRightAreas())
        Jump(StepSign(dx));
}

void PadNavigator::DirFilters(int dx, int dy)
{
    if (dy != 0) {
        int row = host.FilterRow();
        // Steps are counted in rows with a filter record, so a page move passes over the others
        // without counting them.
        for (int i = 0; i < std::abs(dy); ++i)
            row = NextFilterRow(row, StepSign(dy));
        host.SetFilterRow(row);
        KeepFilterRowVisible();
        host.RepaintHighlights();
        return;
    }
    if (dx > 0 && LeftRightAreas())
        Jump(+1);
}

void PadNavigator::DirCards(int dx, int dy)
{
    QWidget* grid = host.Grid();
    if (!grid)
        return;
    int columns = 1;
    int cardHeight = 0;
    host.CardMetrics(grid->width(), columns, cardHeight);
    columns = std::max(1, columns);
    const int count = host.CardCount();
    const int current = host.CurrentCard();
    const bool lr = LeftRightAreas();
    // At the left edge the pad leaves the grid if there is an area to go to. Otherwise the step
    // goes on below: with 4 columns, left from card 8 reaches card 7, the end of the row above.
    if (dx < 0 && current % columns == 0 && lr && Jump(-1))
        return;
    // The last card counts as the right edge even when its row isn't full.
    if (dx > 0 && (current % columns == columns - 1 || current == count - 1) && lr && Jump(+1))
        return;
    // In a last row that is not full, down lands on the last card: with 9 cards in 4 columns, 6 +
    // 4 = 10 becomes 8.
    const int card = LimitIndex(current + dx + columns * dy, count);
    if (count > 0)
        host.SelectCard(card);
    // The card's top within the scrolled content, with a gap above the first row. For cards 200
    // high, row 2 starts at 210 * 2 + 10 = 430.
    const int top = (cardHeight + kPadCardGap) * (card / columns) + kPadCardGap;
    if (top < host.GridOffset())
        host.SetGridOffset(std::max(0, top - kPadCardGap));
    // Scrolls just far enough to show the card and the gap under it. In a grid 600 high at offset
    // 0, that card ends at 630, so the offset becomes 630 + 10 - 600 = 40, within the largest
    // offset.
    if (grid->height() + host.GridOffset() < top + cardHeight)
        host.SetGridOffset(std::min(host.GridMaxOffset(), top + cardHeight + kPadCardGap - grid->height()));
    grid->update();
}

// ---- buttons

void PadNavigator::A()
{
    if (editing) {
        EndEdit(true);
        return;
    }
    QWidget* control = CurrentControl();
    // Tested before the areas, so a pop-up opens its menu in whichever area of controls it lies.
    if (auto* popup = qobject_cast<QComboBox*>(control)) {
        OpenMenu(popup);
        return;
    }
    switch (zone) {
    case PadZone::Tabs:
        MoveZone(+1);
        break;
    case PadZone::Filters:
        AFilters();
        break;
    case PadZone::Games:
    case PadZone::Sessions:
        // On a page without a panel, A does nothing here; entering it would put the pad in an area
        // the page doesn't have.
        if (host.Zones().contains(PadZone::Panel))
            EnterPanel();
        break;
    default:
        // A row chosen in a page's own list leads on to the buttons that act on it.
        if (IsListZone(zone))
            MoveZone(+1);
        else
            AControl(control);
        break;
    }
}

void PadNavigator::AFilters()
{
    const ListBox* list = host.List(PadZone::Filters);
    const int row = host.FilterRow();
    // The host's row may be -1 or left over from a longer list, so it is checked before use.
    if (!list || row < 0 || row >= list->RowCount() || !host.IsFilterRow(row))
        return;
    if (host.IsFilterHeading(row))
        host.PressFilterHeading(row);
    else
        host.ToggleFilterRow(row);
    // Opening or closing a heading can change the number of rows. The list is asked for again and
    // the row limited to its last one, or to -1 when it is empty.
    if (const ListBox* after = host.List(PadZone::Filters))
        host.SetFilterRow(std::min(host.FilterRow(), after->RowCount() - 1));
    host.RepaintHighlights();
}

// A line edit only gets the focus, ready for the keyboard. A null control matches none of the
// casts.
void PadNavigator::AControl(QWidget* control)
{
    if (auto* check = qobject_cast<AmigaCheck*>(control))
        check->SetValue(!check->Value());
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->click();
    else if (qobject_cast<QLineEdit*>(control))
        control->setFocus(Qt::OtherFocusReason);
}

void PadNavigator::B()
{
    if (editing) {
        EndEdit(false);
        return;
    }
    // The index is not reset; Focus limits it if the area reached has fewer controls.
    zone = host.BackZone();
    Focus();
}

// ---- the pad choice menu

void PadNavigator::OpenMenu(QComboBox* popup)
{
    editing = popup;
    // Remembered before the first step, because pop-ups that apply rows as they are reached need
    // it to go back on B.
    editStart = popup->currentIndex();
    editRow = editStart;
    popup->setFocus(Qt::OtherFocusReason);
    host.Status(ChoosingHint());
    ShowMenu();
}

void PadNavigator::DirMenu(int dx, int dy)
{
    // Moves one row at a time, up and down taking precedence over left and right. A step past
    // either end is ignored.
    const int step = dy != 0 ? StepSign(dy) : StepSign(dx);
    const bool confirm = editing == host.ApplyOnConfirmMenu();
    const int row = (confirm ? editRow : editing->currentIndex()) + step;
    if (row >= 0 && row < editing->count()) {
        editRow = row;
        // Other pop-ups take each row as it is reached, as a choice with the mouse would.
        if (!confirm)
            editing->setCurrentIndex(row);
    }
    if (QWidget* menu = host.PadMenu())
        menu->update();
}

void PadNavigator::EndEdit(bool keep)
{
    if (!editing)
        return;
    QComboBox* popup = editing;
    // Cleared before the index is set, so code run by that change finds the menu closed, and a
    // nested EndEdit returns at once.
    editing = nullptr;
    if (QWidget* menu = host.PadMenu())
        menu->hide();
    const bool confirm = popup == host.ApplyOnConfirmMenu();
    // Something is left to set in two cases. Opened on row 2 and moved to 5, a menu that applies
    // on A sets 5 when kept; the others already hold 5 and go back to 2 when cancelled. Elsewhere
    // -1 leaves the pop-up alone.
    const int wanted = keep == confirm ? (keep ? editRow : editStart) : -1;
    if (wanted >= 0 && wanted < popup->count() && popup->currentIndex() != wanted)
        popup->setCurrentIndex(wanted);
    host.Status(PadPoll::HintText());
}

void PadNavigator::ShowMenu()
{
    QWidget* menu = host.PadMenu();
    if (!editing || !menu || !menu->parentWidget())
        return;
    const QWidget* area = menu->parentWidget();
    // mapTo needs the canvas's parent to be an ancestor of the pop-up; the menu is then placed in
    // that parent's coordinates.
    const QRect popup(editing->mapTo(area, QPoint(0, 0)), editing->size());
    const int count = std::min(kMenuRows, editing->count());
    // Twelve rows or more make 12 * 26 + 8 = 320 pixels; the painter puts 4 of the 8 above the
    // first row.
    const int height = count * kMenuRowHeight + kPadMenuMargin;
    const int width = std::max(popup.width(), kMenuMinWidth);
    // Shifted left where it would pass the right edge: in an area 800 wide, a menu of 260 starts
    // at 532 at most.
    const int left = std::max(kPadMenuEdge, std::min(popup.left(), area->width() - width - kPadMenuMargin));
    int top = popup.top() + popup.height() + kPadMenuGap;
    // Opens above the pop-up when there is no room below. In an area 600 high, a pop-up at 500
    // with height 24 would need 526 + 320, so the menu goes to 500 - 320 - 2 = 178.
    if (area->height() - kPadMenuMargin < top + height)
        top = std::max(kPadMenuEdge, popup.top() - height - kPadMenuGap);
    menu->setGeometry(left, top, width, height);
    menu->raise();
    menu->show();
    menu->update();
}

void PadNavigator::MenuWindow(int rows, int highlighted, int& first, int& count)
{
    count = std::min(kMenuRows, rows);
    // Keeps the highlight near the middle except at the ends. Of 30 rows, highlight 20 gives 20 -
    // 6 = 14, highlight 2 gives 0 and highlight 29 gives 18, so the window stays full.
    first = std::max(0, std::min(rows - count, highlighted - count / 2));
}
