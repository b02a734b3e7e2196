// What the user does to the filter panel and the search box.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/FilterChoices.h"
#include "mainwindow/pages/widgets/ListBox.h"

bool MainController::OnFilterCellPressed(ListBox* list, int row, int, int, int)
{
    LAST_STEP("MainController.OnFilterCellPressed");
    if (!PadActing) {
        PadFollowMouse(1, nullptr);
        PadFilterRow = row;
    }
    if (Shell.Busy() || !Cat || !list || list != FilterList)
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
    if (!Collapsed)
        LoadCollapsed();
    Collapsed->Flip(key);
    SaveCollapsed();
    const int scroll = list->ScrollPosition();
    FillFilters();
    UpdateCounts();
    list->SetScrollPosition(scroll);
    return true;
}

void MainController::OnFilterCellAction(ListBox* list, int row, int column)
{
    LAST_STEP("MainController.OnFilterCellAction");
    // The list reports every cell change, and the counts are written into column 1 after each refresh:
    // only column 0 holds the check box, so a gamepad press passes column 0 too.
    if (Shell.Busy() || !Cat || row < 0 || column != 0 || !list || list != FilterList)
        return;
    List.SimilarTo.reset();
    const FilterRow* tag = FilterRowAt(row);
    if (!tag)
        return;
    const bool ticked = list->topLevelItem(row)->checkState(0) == Qt::Checked;
    if (!FilterPanel::ApplyTick(*Cat, *tag, ticked))
        return;
    ShowCustomPreset();
    SyncFilterChecks();
    RefreshResults();
}

void MainController::OnSearchChanged()
{
    LAST_STEP("MainController.OnSearchChanged");
    if (Shell.Busy() || !Cat)
        return;
    List.SimilarTo.reset();
    Cat->SetQuery(SearchBox ? SearchBox->text() : QString());
    RefreshResults();
}
