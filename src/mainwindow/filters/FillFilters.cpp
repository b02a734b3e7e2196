// The filter panel's rows and check marks, and which of its headings are closed.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/ListSettings.h"
#include "core/Prefs.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterChoices.h"
#include "mainwindow/filters/FilterHost.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/SaveNotice.h"
#include "mainwindow/shell/WindowShell.h"

namespace {

// The row's text goes into the first column and the second starts empty, aligned to the right.
// Setting a check state is what makes Qt show a box, so rows that are no choice, such as headings,
// must not get one.
QTreeWidgetItem* NewFilterItem(const FilterRow& row)
{
    auto* item = new QTreeWidgetItem({row.Text, QString()});
    item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    if (FilterPanel::IsChoice(row)) {
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    return item;
}

} // namespace

void FilterBox::LoadCollapsed()
{
    LAST_STEP("MainController.LoadCollapsed");
    collapsed.emplace();
    collapsed->Load(Prefs::Read(QStringLiteral("filters_closed"), QString()));
}

void FilterBox::SaveCollapsed()
{
    LAST_STEP("MainController.SaveCollapsed");
    // The stored headings must be read before saving: the optional is empty until then, and there
    // would be no text to write.
    if (!collapsed)
        LoadCollapsed();
    SayIfNotSaved(shell, Prefs::Write(QStringLiteral("filters_closed"), collapsed->Text()),
        QStringLiteral("The folded headings could not be saved"));
}

bool FilterBox::IsClosed(const QString& key, bool defaultClosed)
{
    LAST_STEP("MainController.IsClosed");
    if (!collapsed)
        LoadCollapsed();
    return collapsed->IsClosed(key, defaultClosed);
}

// Rebuilds everything from the catalogue; without one, the present rows stay. The items are built
// in the order of rows, so an item's index is also the index of its FilterRow, which the other
// methods here rely on.
void FilterBox::FillFilters()
{
    LAST_STEP("MainController.FillFilters");
    if (!Cat())
        return;
    // A caller that is itself filling controls keeps its guard on.
    WindowShell::BusyScope busy(shell);
    if (panel)
        panel->clear();
    rows.clear();
    // Pointers from FilterRowAt are no longer valid once the rows are cleared; the changed number
    // lets a holder notice.
    ++rowsMade;
    const FilterPanel::Shown shown = FilterPanel::ShownBySettings();
    // Filter states that the settings now hide may be dropped here, which changes which games
    // match, so the host is told that its lists are out of date.
    if (FilterPanel::DropHiddenStates(*Cat(), shown))
        host.ListDirtyAll();
    if (!collapsed)
        LoadCollapsed();
    rows = FilterPanel::Rows(*Cat(), *collapsed, shown);
    if (panel) {
        QList<QTreeWidgetItem*> items;
        items.reserve(rows.size());
        for (const FilterRow& row : std::as_const(rows))
            items.append(NewFilterItem(row));
        panel->addTopLevelItems(items);
    }
    // The guard ends before the check marks are set, because SyncFilterChecks takes one of its
    // own.
    busy.End();
    SyncFilterChecks();
}

void FilterBox::SyncFilterChecks()
{
    LAST_STEP("MainController.SyncFilterChecks");
    if (!Cat() || !panel)
        return;
    const WindowShell::BusyScope busy(shell);
    // The smaller of the two counts keeps the index inside both the panel and rows should they
    // differ in length.
    const int count = std::min(panel->RowCount(), int(rows.size()));
    for (int i = 0; i < count; ++i) {
        const FilterRow& row = rows[i];
        if (!FilterPanel::IsChoice(row))
            continue;
        const Qt::CheckState mark = FilterPanel::Ticked(*Cat(), row) ? Qt::Checked : Qt::Unchecked;
        QTreeWidgetItem* item = panel->topLevelItem(i);
        // Only marks that differ are written, so a sync without changes touches no item.
        if (item->checkState(0) != mark)
            item->setCheckState(0, mark);
    }
}

// The pointer leads into rows and holds only until the next FillFilters. A negative row, or one
// past the end of either the panel or rows, gives null.
const FilterRow* FilterBox::FilterRowAt(int row) const
{
    LAST_STEP("MainController.FilterRowAt");
    if (!panel || row < 0 || row >= panel->RowCount() || row >= rows.size())
        return nullptr;
    return &rows[row];
}

int FilterBox::ActiveInAttr(qint64 attributeId) const
{
    LAST_STEP("MainController.ActiveInAttr");
    // Without a catalogue nothing can be filtered, so the count is 0.
    return Cat() ? FilterPanel::ActiveInAttr(*Cat(), attributeId) : 0;
}

int FilterBox::ActiveInGroup(qint64 groupId) const
{
    LAST_STEP("MainController.ActiveInGroup");
    return Cat() ? FilterPanel::ActiveInGroup(*Cat(), groupId) : 0;
}
