// The filter panel's count column, computed for the result list shown and kept per list.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/MatchCounts.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultsHost.h"

// Recomputes the column and then copies the finished texts out of the panel, so the cache holds
// what is on screen. They are stored with filters.RowsMade(), which ties them to the rows they
// were made for.
void ResultList::UpdateCounts()
{
    LAST_STEP("ResultList.UpdateCounts");
    UpdateCountsNow();
    ListBox* panel = ControlOf<ListBox>(Ctl::FilterList);
    if (!panel)
        return;
    CountColumn column{{}, filters.RowsMade()};
    column.texts.reserve(panel->RowCount());
    for (int row = 0; row < panel->RowCount(); ++row)
        column.texts.append(panel->topLevelItem(row)->text(1));
    // Nothing is cached when the host has no page for the current list.
    if (const std::optional<Page> list = host.ListId(host.GameList()))
        countCache.insert(*list, column);
}

void ResultList::UpdateCountsNow()
{
    LAST_STEP("ResultList.UpdateCountsNow");
    const QSharedPointer<Catalog> cat = host.ShownCatalog();
    ListBox* panel = ControlOf<ListBox>(Ctl::FilterList);
    if (!cat || !panel)
        return;
    QList<std::optional<FilterRow>> rows;
    QStringList current;
    rows.reserve(panel->RowCount());
    for (int row = 0; row < panel->RowCount(); ++row) {
        const FilterRow* tag = filters.FilterRowAt(row);
        // A row without a filter keeps its place as an empty entry, so that rows, current and the
        // returned texts all share the panel's row index.
        rows.append(tag ? std::optional<FilterRow>(*tag) : std::nullopt);
        current.append(panel->topLevelItem(row)->text(1));
    }
    CountInputs inputs;
    // Fills just the inherited narrowing part; the members that CountInputs adds are set one by
    // one below.
    static_cast<ListNarrowing&>(inputs) = NarrowingNow();
    inputs.notAdult = &countNotAdult;
    inputs.activeInAttr = [this](qint64 id) { return filters.ActiveInAttr(id); };
    inputs.activeInGroup = [this](qint64 id) { return filters.ActiveInGroup(id); };
    const QStringList texts = CountTexts(*cat, rows, current, inputs);
    for (int row = 0; row < panel->RowCount(); ++row) {
        QTreeWidgetItem* item = panel->topLevelItem(row);
        // Cells whose text is unchanged are left alone, which spares the panel needless change
        // signals and repaints.
        if (item->text(1) != texts[row])
            item->setText(1, texts[row]);
    }
}
