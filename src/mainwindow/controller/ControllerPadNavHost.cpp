/*
 * Translates gamepad navigation into actions on the main window's widgets. Navigation first asks
 * which zones the current page has, then for the controls or the list in a zone, and moves through
 * them by row, card or tab number. Zones known here are answered from the page controls, and the
 * rest are left to the shared pad page functions. Widgets may not exist yet, so scrolling, ticking
 * and repainting test them first and otherwise do nothing or answer 0.
 */
#include "mainwindow/controller/ControllerPadNavHost.h"

#include "appearance/AmigaCheck.h"
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/controller/PadPages.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/TabGeometry.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSlider>

namespace {

// The option controls the pad can set: check boxes, pop-ups and sliders.
QList<QWidget*> OptionTargets(const OptionPanel* panel)
{
    QList<QWidget*> targets;
    if (!panel)
        return targets;
    // The panel's order is kept. A control that has been deleted comes through as null, fails all
    // three casts and is left out, so the result holds no null entries.
    for (QWidget* control : panel->Controls())
        if (qobject_cast<AmigaCheck*>(control) || qobject_cast<QComboBox*>(control)
            || qobject_cast<QSlider*>(control))
            targets.append(control);
    return targets;
}

} // namespace

QList<PadZone> ControllerPadNavHost::Zones() const
{
    return PadPageShown(c).zones;
}

PadZone ControllerPadNavHost::BackZone() const
{
    return PadPageShown(c).back;
}

QList<QWidget*> ControllerPadNavHost::Controls(PadZone zone) const
{
    // These pointers are passed on untested, so a control that has not been built appears as a
    // null entry in the list.
    const PageControls& ui = c.Ui();
    switch (zone) {
    case PadZone::Toolbar:
        return {ui.SearchBox, ui.PresetMenu, ui.ViewMenu, ui.ClearButton};
    case PadZone::Panel:
        return {ui.FavButton, ui.VersionMenu, ui.StateMenu, ui.ControllerMenu, ui.SlotMenu, ui.PlayersMenu,
            ui.HostServerMenu, ui.StreamCheck, ui.TwitchButton, ui.ActionButton};
    case PadZone::Options:
        return OptionTargets(c.OptionsPanel());
    default:
        return PadPageControls(c, zone);
    }
}

ListBox* ControllerPadNavHost::List(PadZone zone) const
{
    switch (zone) {
    case PadZone::Filters:
        return c.Ui().FilterList;
    case PadZone::Games:
        return c.Ui().GameList;
    case PadZone::Sessions:
        return c.Ui().SessionList;
    default:
        return PadPageList(c, zone);
    }
}

int ControllerPadNavHost::Tab() const
{
    // The inverse of ShowTab: TabGeometry turns a page into its tab number here and a number back
    // into a page there, so both must use the same numbering.
    return TabGeometry::IndexOf(c.Mode());
}

int ControllerPadNavHost::TabCount() const
{
    return TabGeometry::Count;
}

void ControllerPadNavHost::ShowTab(int tab)
{
    c.SetMode(TabGeometry::PageOf(tab));
}

int ControllerPadNavHost::FilterRow() const
{
    return c.Filters().PadRow();
}

void ControllerPadNavHost::SetFilterRow(int row)
{
    c.Filters().SetPadRow(row);
}

bool ControllerPadNavHost::IsFilterRow(int row) const
{
    // A row with no filter behind it gives null, which makes this the test for whether a row
    // number can be used.
    return c.Filters().FilterRowAt(row) != nullptr;
}

bool ControllerPadNavHost::IsFilterHeading(int row) const
{
    // The leading :: is needed: inside this class the plain name FilterRow means the method, which
    // hides the type.
    const ::FilterRow* tag = c.Filters().FilterRowAt(row);
    return tag && (tag->Kind == QLatin1String("group") || tag->Kind == QLatin1String("label"));
}

void ControllerPadNavHost::PressFilterHeading(int row)
{
    c.Filters().OnFilterCellPressed(c.Ui().FilterList, row, 0, 0, 0);
}

// A fully checked row becomes unchecked; an unchecked or partly checked one becomes checked. A row
// number outside the list finds no item and changes nothing.
void ControllerPadNavHost::ToggleFilterRow(int row)
{
    // The list reports the changed tick, and the filter panel applies it.
    if (QTreeWidgetItem* item = c.Ui().FilterList ? c.Ui().FilterList->topLevelItem(row) : nullptr)
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
}

bool ControllerPadNavHost::CardView() const
{
    return c.Pages().ThumbView();
}

QWidget* ControllerPadNavHost::Grid() const
{
    return c.Ui().Grid;
}

void ControllerPadNavHost::CardMetrics(int width, int& columns, int& cardHeight) const
{
    // GridMetrics fills four values, but the caller wants just the column count and card height.
    // The card width and image height are received here and dropped.
    int cardWidth = 0;
    int imageHeight = 0;
    c.GridMetrics(width, columns, cardWidth, cardHeight, imageHeight);
}

int ControllerPadNavHost::GridOffset() const
{
    return c.Ui().GridScroll ? c.Ui().GridScroll->value() : 0;
}

int ControllerPadNavHost::GridMaxOffset() const
{
    return c.Ui().GridScroll ? c.Ui().GridScroll->maximum() : 0;
}

void ControllerPadNavHost::SetGridOffset(int offset)
{
    // The scroll bar limits the value to its own range: asking for 900 with a maximum of 600 gives
    // 600, so callers need not clamp.
    if (c.Ui().GridScroll)
        c.Ui().GridScroll->setValue(offset);
}

int ControllerPadNavHost::CardCount() const
{
    return int(c.Results().Shown().size());
}

int ControllerPadNavHost::CurrentCard() const
{
    // The answer is 0 both for the first card and for no current game; HasCurrentGame tells the
    // two apart.
    const CatGamePtr& current = c.CurrentGame();
    if (!current)
        return 0;
    // With versions grouped, a card stands for every version of its title.
    const bool grouped = c.Pages().Grouped();
    const QList<CatGamePtr>& shown = c.Results().Shown();
    int card = 0;
    // With shown titles 4, 9 and 12 and a current version of title 9 that is not itself in the
    // list, grouping matches by TitleID and gives card 1. Without grouping the same case finds no
    // match and stays at 0.
    for (int i = 0; i < shown.size(); ++i)
        if (shown[i] == current || (grouped && shown[i]->TitleID == current->TitleID))
            card = i;
    return card;
}

bool ControllerPadNavHost::HasCurrentGame() const
{
    return c.CurrentGame() != nullptr;
}

void ControllerPadNavHost::SelectCard(int card)
{
    c.Results().SelectShown(card);
}

void ControllerPadNavHost::Start()
{
    // On pages that are not game pages the press is ignored, since there is no game there to
    // start.
    if (IsGamePage(c.Mode()))
        c.OnActionPressed();
}

QWidget* ControllerPadNavHost::ActionButton() const
{
    return c.Ui().ActionButton;
}

QWidget* ControllerPadNavHost::ApplyOnConfirmMenu() const
{
    return c.Ui().ControllerMenu;
}

QWidget* ControllerPadNavHost::PadMenu() const
{
    return c.Ui().PadMenu;
}

void ControllerPadNavHost::Status(const QString& text)
{
    c.ShowStatus(text);
}

void ControllerPadNavHost::RepaintHighlights()
{
    // The tab bar paints itself, but the list's rows are painted on its viewport, so that is what
    // must be updated. update() just schedules a repaint, and several calls before it merge into
    // one.
    if (c.Ui().TabBar)
        c.Ui().TabBar->update();
    if (c.Ui().FilterList)
        c.Ui().FilterList->viewport()->update();
}

void ControllerPadNavHost::SetActing(bool acting)
{
    c.Filters().SetPadActing(acting);
}

QString ControllerPadNavHost::Mode() const
{
    // Kept as text, not a number; "0" is the answer until something has been saved.
    return Prefs::Read(QStringLiteral("pad_mode"), QStringLiteral("0"));
}
