// What the user does to the filter panel and the search box.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/ListSettings.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/filters/FilterChoices.h"
#include "mainwindow/filters/FilterHost.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/shell/WindowShell.h"

#include <QLineEdit>

bool FilterBox::OnFilterCellPressed(ListBox* list, int row, int, int, int)
{
    LAST_STEP("MainController.OnFilterCellPressed");
    if (!padActing) {
        host.PadIntoPanel();
        padRow = row;
    }
    if (shell.Busy() || !Cat() || !list || list != panel)
        return false;
    const FilterRow* tag = FilterRowAt(row);
    if (!tag)
        return false;
    QString key;
    if (tag->Kind == QLatin1StringView("group"))
        key = FilterHeadings::GroupKey(tag->Value);
    else if (tag->Kind == QLatin1StringView("label"))
        key = FilterHeadings::AttributeKey(tag->AttrID);
    else
        return false;
    if (!collapsed)
        LoadCollapsed();
    collapsed->Flip(key);
    SaveCollapsed();
    const int scroll = list->ScrollPosition();
    FillFilters();
    host.UpdateCounts();
    list->SetScrollPosition(scroll);
    return true;
}

void FilterBox::OnFilterCellAction(ListBox* list, int row, int column)
{
    LAST_STEP("MainController.OnFilterCellAction");
    // The list reports every cell change, and the counts are written into column 1 after each refresh:
    // only column 0 holds the check box, so a gamepad press passes column 0 too.
    if (shell.Busy() || !Cat() || row < 0 || column != 0 || !list || list != panel)
        return;
    host.PageList().SimilarTo.reset();
    const FilterRow* tag = FilterRowAt(row);
    if (!tag)
        return;
    const bool ticked = list->topLevelItem(row)->checkState(0) == Qt::Checked;
    if (!FilterPanel::ApplyTick(*Cat(), *tag, ticked))
        return;
    ShowCustomPreset();
    SyncFilterChecks();
    emit changed();
}

void FilterBox::OnSearchChanged()
{
    LAST_STEP("MainController.OnSearchChanged");
    if (shell.Busy() || !Cat())
        return;
    host.PageList().SimilarTo.reset();
    Cat()->SetQuery(search ? search->text() : QString());
    emit changed();
}
