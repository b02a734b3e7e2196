// The scroll-bar modes of the main window: which bars show, the upkeep tick that registers new lists
// and text areas and fits the buttons, the hover tick of the "autohide" mode, and the Scroll bars menu.

#include "app/App.h"
#include "appearance/Controls.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "core/Prefs.h"
#include "mainwindow/appearance/LookRules.h"
#include "mainwindow/appearance/MainLook.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include <QAbstractTextDocumentLayout>
#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>

int MainLook::scrollerMs = 250;
int MainLook::hoverMs = 150;

namespace {

// Counts lines as laid out, so a long paragraph wrapped three times counts as three. A block
// without a layout, or with no lines in it yet, counts as one.
int WrappedLines(const QTextEdit* area)
{
    int lines = 0;
    for (QTextBlock block = area->document()->begin(); block.isValid(); block = block.next())
        lines += block.layout() ? std::max(1, block.layout()->lineCount()) : 1;
    return lines;
}

// Both edges are inclusive and reach one pixel further than QRect::right() and bottom(), which are
// left + width - 1 and top + height - 1.
bool Holds(const QWidget* control, QPoint at)
{
    const QRect r = control->geometry();
    return r.left() <= at.x() && at.x() <= r.left() + r.width() && r.top() <= at.y()
        && at.y() <= r.top() + r.height();
}

} // namespace

QString MainLook::ScrollShowMode()
{
    return LookRules::ShowMode(Prefs::Read(QStringLiteral("scrollbars_show"), QStringLiteral("always")));
}

bool MainLook::SubAreasOn()
{
    return Prefs::Read(QStringLiteral("scrollbars_others"), QStringLiteral("1")) == QLatin1String("1");
}

// A scroll bar is needed when it has a range to scroll; for lists and text areas the need is
// estimated from row or line counts, and any other control answers false.
bool MainLook::BarNeeded(const QWidget* control) const
{
    if (const auto* bar = qobject_cast<const QScrollBar*>(control))
        return bar->minimum() < bar->maximum();
    if (const auto* list = qobject_cast<const ListBox*>(control)) {
        const int header = list->HasHeading() ? list->header()->height() : 0;
        return LookRules::ListNeedsBar(list->height(), header, list->DefaultRowHeight(), list->RowCount());
    }
    if (const auto* area = qobject_cast<const QTextEdit*>(control)) {
        const QString text = area->toPlainText();
        return LookRules::TextNeedsBar(
            text.isEmpty(), WrappedLines(area), area->font().pointSizeF(), area->height());
    }
    return false;
}

// Remembers the need of a text area and works it out again only when its signature changes. The
// signature uses the outer size, which a bar appearing inside the area does not alter, so the
// narrower wrapping that the bar causes cannot make the answer flip back and forth.
bool MainLook::SteadyNeed(QAbstractScrollArea* area)
{
    const auto* text = qobject_cast<QTextEdit*>(area);
    if (!text)
        return false;
    const QString signature = LookRules::NeedSignature(area->width(), area->height(), text->toPlainText());
    if (signature.compare(needKeys.value(area), Qt::CaseInsensitive) != 0) {
        needKeys.insert(area, signature);
        needVals.insert(area, BarNeeded(area));
    }
    return needVals.value(area);
}

bool MainLook::SubBarShownFor(QWidget* control, const QString& mode)
{
    auto* area = qobject_cast<QTextEdit*>(control);
    // The need is worked out only where SubBarShown uses it; in the other cases true is a filler.
    const bool needed = area && mode == QLatin1String("always") ? SteadyNeed(area) : true;
    return LookRules::SubBarShown(mode, area != nullptr, control == hoverBar, needed);
}

// Applies a bar state only when it differs from the last one: a list is asked directly, while a
// text area is compared with the state remembered in textBarShown.
void MainLook::ShowBarOf(QWidget* control, bool shown)
{
    if (auto* list = qobject_cast<ListBox*>(control)) {
        if (list->ScrollBarVisible() != shown) {
            list->SetScrollBarVisible(shown);
            if (shown)
                Theme::Scrollbars(list);
        }
        return;
    }
    auto* area = qobject_cast<QTextEdit*>(control);
    if (!area)
        return;
    // The second letter records the `scrollbars_others` setting, so switching that setting makes
    // the bar be applied again even if it stays shown: "1n" is not "1a".
    const QString state = (shown ? QStringLiteral("1") : QStringLiteral("0"))
        + (SubAreasOn() ? QStringLiteral("n") : QStringLiteral("a"));
    if (textBarShown.value(area) == state)
        return;
    textBarShown.insert(area, state);
    Theme::TextBar(area, shown, false);
    if (shown)
        Theme::Scrollbars(area);
}

void MainLook::SetBar(QWidget* bar, bool wanted)
{
    if (!bar)
        return;
    // The wish is recorded even when the mode hides the bar, so that ApplyScrollMode and
    // OnHoverTick can later call SetBar again with BarWanted.
    barWants.insert(bar, wanted);
    const QString mode = ScrollShowMode();
    const bool visible = mode == QLatin1String("none") ? false
        : mode == QLatin1String("autohide")            ? wanted && bar == hoverBar
                                                       : wanted;
    // isHidden tells the bar's own state, also while its parent is hidden, where isVisible would
    // be false in any case. Equal values here mean that the state has to change.
    if (bar->isHidden() == visible)
        bar->setVisible(visible);
}

bool MainLook::BarWanted(const QWidget* bar) const
{
    return bar && barWants.value(bar);
}

// Registers each qualifying control once and gives it the bar state of the current mode at once. A
// list qualifies only while its bar shows, a text area only if `scrollbars_others` is on as well.
void MainLook::NoteScrollers()
{
    QWidget* surface = host.Surface();
    if (!surface)
        return;
    const QString mode = ScrollShowMode();
    const bool subAreas = SubAreasOn();
    for (QWidget* control : Theme::Controls(surface)) {
        if (scrollWanted.contains(control))
            continue;
        const auto* list = qobject_cast<ListBox*>(control);
        auto* area = qobject_cast<QTextEdit*>(control);
        const bool qualifies
            = (list && list->ScrollBarVisible()) || (area && subAreas && Theme::TextBarVisible(area));
        if (!qualifies)
            continue;
        // The key serves for lookup only. The QPointer value turns null when the control is
        // destroyed, so loops over the map must test it before use.
        scrollWanted.insert(control, control);
        ShowBarOf(control, SubBarShownFor(control, mode));
    }
}

void MainLook::ApplyScrollMode()
{
    LAST_STEP("MainController.ApplyScrollMode");
    if (!host.Surface())
        return;
    // With `scrollbars_others` off, text areas get their bars back and leave the map, so the modes
    // no longer govern them. NoteScrollers can register them again once the setting is on.
    if (!SubAreasOn()) {
        for (auto it = scrollWanted.begin(); it != scrollWanted.end();) {
            if (auto* area = qobject_cast<QTextEdit*>(it.value().data())) {
                ShowBarOf(area, true);
                it = scrollWanted.erase(it);
            } else {
                ++it;
            }
        }
    }
    const QString mode = ScrollShowMode();
    // Cleared before any bar is set, so in the "autohide" mode all of them start hidden until the
    // hover tick finds one under the pointer.
    hoverBar = nullptr;
    NoteScrollers();
    for (const QPointer<QWidget>& control : std::as_const(scrollWanted))
        if (control)
            ShowBarOf(control, SubBarShownFor(control, mode));
    if (!scrollerTimer.isActive())
        scrollerTimer.start(scrollerMs);
    // Passing the recorded wish again changes nothing in it, but makes SetBar judge the bar by the
    // new mode.
    if (QScrollBar* grid = host.GridScroll())
        SetBar(grid, BarWanted(grid));
    if (QScrollBar* options = host.OptScroll())
        SetBar(options, BarWanted(options));
    if (mode == QLatin1String("autohide"))
        hoverTimer.start(hoverMs);
    else
        hoverTimer.stop();
}

void MainLook::OnScrollerTick()
{
    if (!host.Surface())
        return;
    NoteScrollers();
    ShapeButtons();
    if (!SubAreasOn())
        return;
    const QString mode = ScrollShowMode();
    for (const QPointer<QWidget>& control : std::as_const(scrollWanted)) {
        auto* area = qobject_cast<QTextEdit*>(control.data());
        if (!area || !area->isVisible())
            continue;
        // On the first tick that finds an area visible, its bar is switched on once. Forgetting
        // the remembered state makes the next tick's ShowBarOf apply its result whatever was set
        // before.
        if (!barCycled.contains(area)) {
            barCycled.insert(area, true);
            Theme::TextBar(area, true, false);
            textBarShown.remove(area);
            continue;
        }
        bool shown = SubBarShownFor(area, mode);
        // A bar that is really visible outweighs the estimate in the "always" mode. The corrected
        // need holds until the area's signature changes.
        if (!shown && mode == QLatin1String("always") && Theme::TextBarVisible(area)) {
            needVals.insert(area, true);
            shown = true;
        }
        ShowBarOf(area, shown);
        // ShowBarOf does nothing when the remembered state is already hidden, so a bar that is
        // visible all the same is hidden directly.
        if (!shown && Theme::TextBarVisible(area))
            Theme::TextBar(area, false, true);
    }
}

// Picks at most one bar for the pointer's place: the grid's first, then the options page's, then
// that of a registered list or text area. Outside the "autohide" mode it stops its own timer.
void MainLook::OnHoverTick()
{
    QWidget* surface = host.Surface();
    if (!surface || ScrollShowMode() != QLatin1String("autohide")) {
        hoverTimer.stop();
        return;
    }
    const QPoint at = surface->mapFromGlobal(QCursor::pos());
    QWidget* candidate = nullptr;
    QScrollBar* gridBar = host.GridScroll();
    const QWidget* grid = host.Grid();
    QScrollBar* optBar = host.OptScroll();
    // The zone runs from the grid's left edge to the bar's right edge, so the bar stays while the
    // pointer moves from the grid onto it.
    if (gridBar && grid && BarWanted(gridBar) && grid->x() <= at.x()
        && at.x() <= gridBar->x() + gridBar->width() && grid->y() <= at.y()
        && at.y() <= grid->y() + grid->height()) {
        candidate = gridBar;
    } else if (optBar && BarWanted(optBar) && host.Mode() == Page::Options && at.y() >= optBar->y()) {
        candidate = optBar;
    } else {
        for (const QPointer<QWidget>& control : std::as_const(scrollWanted)) {
            if (control && control->isVisible() && Holds(control, at)) {
                candidate = control;
                break;
            }
        }
    }
    // Content that fits shows no bar even under the pointer.
    if (candidate && !BarNeeded(candidate))
        candidate = nullptr;
    if (candidate == hoverBar)
        return;
    QWidget* old = hoverBar;
    // Moved before the loop because SetBar compares with hoverBar: the old bar then hides and the
    // new one shows.
    hoverBar = candidate;
    for (QWidget* control : {old, candidate}) {
        if (!control)
            continue;
        if (qobject_cast<QScrollBar*>(control))
            SetBar(control, BarWanted(control));
        else
            ShowBarOf(control, control == candidate);
    }
}

// The Scroll bars menu.

bool MainLook::OnScrollMenu(const QString& tag)
{
    LAST_STEP("MainController.OnScrollMenu");
    bool saved = false;
    if (tag.compare(QLatin1String("others"), Qt::CaseInsensitive) == 0) {
        saved = Prefs::Write(
            QStringLiteral("scrollbars_others"), SubAreasOn() ? QStringLiteral("0") : QStringLiteral("1"));
        // MarkScrollMenu reads the settings back, so it has to follow the write.
        MarkScrollMenu();
        ApplyScrollMode();
    } else if (tag.startsWith(QLatin1String("show:"), Qt::CaseInsensitive)) {
        saved = Prefs::Write(QStringLiteral("scrollbars_show"), tag.mid(5));
        MarkScrollMenu();
        ApplyScrollMode();
    } else {
        saved = Prefs::Write(QStringLiteral("scrollbars"),
            tag.compare(QLatin1String("auto"), Qt::CaseInsensitive) == 0 ? QString() : tag);
        MarkScrollMenu();
        ApplyTheme();
    }
    TellIfNotSaved(saved);
    return true;
}

void MainLook::MarkScrollMenu()
{
    if (!scrollMenu)
        return;
    const QString colour = Prefs::Read(QStringLiteral("scrollbars"), QString());
    const QString others = Prefs::Read(QStringLiteral("scrollbars_others"), QStringLiteral("1"));
    const QString mode = ScrollShowMode();
    for (QAction* item : scrollMenu->actions())
        item->setChecked(LookRules::ScrollMark(item->data().toString(), colour, mode, others));
}
