// The filter panel's rows and check marks, and which of its headings are closed.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/FilterChoices.h"
#include "mainwindow/filters/FilterPanelRows.h"
#include "mainwindow/pages/widgets/ListBox.h"

namespace {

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

void MainController::LoadCollapsed()
{
    LAST_STEP("MainController.LoadCollapsed");
    Collapsed.emplace();
    Collapsed->Load(Prefs::Read(QStringLiteral("filters_closed"), QString()));
}

void MainController::SaveCollapsed()
{
    LAST_STEP("MainController.SaveCollapsed");
    if (!Collapsed)
        LoadCollapsed();
    Prefs::Write(QStringLiteral("filters_closed"), Collapsed->Text());
}

bool MainController::IsClosed(const QString& key, bool defaultClosed)
{
    LAST_STEP("MainController.IsClosed");
    if (!Collapsed)
        LoadCollapsed();
    return Collapsed->IsClosed(key, defaultClosed);
}

void MainController::FillFilters()
{
    LAST_STEP("MainController.FillFilters");
    if (!Cat)
        return;
    // A caller that is itself filling controls keeps its guard on.
    WindowShell::BusyScope busy(Shell);
    if (FilterList)
        FilterList->clear();
    FilterTags.clear();
    ++FilterRowsMade;
    const FilterPanel::Shown shown = FilterPanel::ShownBySettings();
    if (FilterPanel::DropHiddenStates(*Cat, shown))
        ListDirtyAll();
    if (!Collapsed)
        LoadCollapsed();
    FilterTags = FilterPanel::Rows(*Cat, *Collapsed, shown);
    if (FilterList) {
        QList<QTreeWidgetItem*> items;
        items.reserve(FilterTags.size());
        for (const FilterRow& row : std::as_const(FilterTags))
            items.append(NewFilterItem(row));
        FilterList->addTopLevelItems(items);
    }
    busy.End();
    SyncFilterChecks();
}

void MainController::SyncFilterChecks()
{
    LAST_STEP("MainController.SyncFilterChecks");
    if (!Cat || !FilterList)
        return;
    const WindowShell::BusyScope busy(Shell);
    const int rows = std::min(FilterList->RowCount(), int(FilterTags.size()));
    for (int i = 0; i < rows; ++i) {
        const FilterRow& row = FilterTags[i];
        if (!FilterPanel::IsChoice(row))
            continue;
        const Qt::CheckState mark = FilterPanel::Ticked(*Cat, row) ? Qt::Checked : Qt::Unchecked;
        QTreeWidgetItem* item = FilterList->topLevelItem(i);
        if (item->checkState(0) != mark)
            item->setCheckState(0, mark);
    }
}

const FilterRow* MainController::FilterRowAt(int row) const
{
    LAST_STEP("MainController.FilterRowAt");
    if (!FilterList || row < 0 || row >= FilterList->RowCount() || row >= FilterTags.size())
        return nullptr;
    return &FilterTags[row];
}

int MainController::ActiveInAttr(qint64 attributeId) const
{
    LAST_STEP("MainController.ActiveInAttr");
    return Cat ? FilterPanel::ActiveInAttr(*Cat, attributeId) : 0;
}

int MainController::ActiveInGroup(qint64 groupId) const
{
    LAST_STEP("MainController.ActiveInGroup");
    return Cat ? FilterPanel::ActiveInGroup(*Cat, groupId) : 0;
}
