// The filter panel's count column, computed for the result list shown and kept per list.

#include "app/App.h"
#include "mainwindow/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/MatchCounts.h"

void MainController::UpdateCounts()
{
    LAST_STEP("MainController.UpdateCounts");
    UpdateCountsNow();
    if (!FilterList)
        return;
    CountColumn column{{}, filters->RowsMade()};
    column.texts.reserve(FilterList->RowCount());
    for (int row = 0; row < FilterList->RowCount(); ++row)
        column.texts.append(FilterList->topLevelItem(row)->text(1));
    if (const std::optional<Page> list = ListId(GameList))
        CountCache.insert(*list, column);
}

void MainController::UpdateCountsNow()
{
    LAST_STEP("MainController.UpdateCountsNow");
    if (!Cat || !FilterList)
        return;
    QList<std::optional<FilterRow>> rows;
    QStringList current;
    rows.reserve(FilterList->RowCount());
    for (int row = 0; row < FilterList->RowCount(); ++row) {
        const FilterRow* tag = filters->FilterRowAt(row);
        rows.append(tag ? std::optional<FilterRow>(*tag) : std::nullopt);
        current.append(FilterList->topLevelItem(row)->text(1));
    }
    CountInputs inputs;
    static_cast<ListNarrowing&>(inputs) = NarrowingNow();
    inputs.notAdult = &CountNotAdult;
    inputs.activeInAttr = [this](qint64 id) { return filters->ActiveInAttr(id); };
    inputs.activeInGroup = [this](qint64 id) { return filters->ActiveInGroup(id); };
    const QStringList texts = CountTexts(*Cat, rows, current, inputs);
    for (int row = 0; row < FilterList->RowCount(); ++row) {
        QTreeWidgetItem* item = FilterList->topLevelItem(row);
        if (item->text(1) != texts[row])
            item->setText(1, texts[row]);
    }
}
