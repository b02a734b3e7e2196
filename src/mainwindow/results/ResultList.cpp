// The result list's own state: the games shown, the sort, and what is kept per list.

#include "mainwindow/results/ResultList.h"

#include "app/App.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/results/ResultsHost.h"

ResultList::ResultList(WindowShell& shell, ResultsHost& host, FilterBox& filters, FavouriteGames& favourites)
    : shell(shell)
    , host(host)
    , filters(filters)
    , favourites(favourites)
{
}

int ResultList::SortColumn() const
{
    return sortCol;
}

bool ResultList::SortDescending() const
{
    return sortDesc;
}

// Only stores the choice: the games shown keep their order, and no list is marked for refilling.
void ResultList::SetSort(int column, bool descending)
{
    sortCol = column;
    sortDesc = descending;
}

const QList<CatGamePtr>& ResultList::Shown() const
{
    return shown;
}

QString ResultList::RowsKey() const
{
    return rowsKey;
}

// Replaces the two fields together, because the key describes the games beside it; the widget's
// rows are not touched.
void ResultList::KeepShown(const QList<CatGamePtr>& games, const QString& key)
{
    shown = games;
    rowsKey = key;
}

const std::optional<QSet<Page>>& ResultList::DirtyLists() const
{
    return dirtyLists;
}

void ResultList::SetDirtyLists(const std::optional<QSet<Page>>& lists)
{
    dirtyLists = lists;
}

const QHash<Page, QString>& ResultList::ResultKeys() const
{
    return resultKeys;
}

bool ResultList::ListDirty() const
{
    LAST_STEP("ResultList.ListDirty");
    return NeedsRefill(host.ListId(host.GameList()));
}

// With dirtyLists holding only Play, Play gives false, while Host and a list without an id give
// true. An empty set refills every list, just as an absent one does.
bool ResultList::NeedsRefill(std::optional<Page> list) const
{
    // dirtyLists holds the result lists that need no refill; none at all means every list does.
    return !dirtyLists || !list || !dirtyLists->contains(*list);
}

void ResultList::ListDirtyAll()
{
    LAST_STEP("ResultList.ListDirtyAll");
    dirtyLists.reset();
    resultKeys.clear();
}

void ResultList::RefillAll()
{
    // The result keys stay, unlike in ListDirtyAll, so only the rows count as stale and not the
    // computations behind them.
    dirtyLists.reset();
}

QHash<Page, CountColumn>& ResultList::CountCache()
{
    return countCache;
}

const VersionGroups& ResultList::Versions() const
{
    return versions;
}

QHash<Page, VersionGroups>& ResultList::VersionsByList()
{
    return versionsByList;
}

// With every version listed each row is its own version, and no pick may make two rows the same game.
void ResultList::PutVersionInRows(const CatGamePtr& chosen)
{
    // The chosen game must not be null, as its TitleID is read without a test.
    LAST_STEP("ResultList.PutVersionInRows");
    if (!host.Grouped())
        return;
    if (ListBox* list = host.GameList()) {
        const WindowShell::BusyScope busy(shell);
        const QStringList cells = ResultCells(chosen);
        for (int row = 0; row < list->RowCount(); ++row) {
            const CatGamePtr game = ResultRows::GameAt(list, row);
            if (!game || game->TitleID != chosen->TitleID)
                continue;
            QTreeWidgetItem* item = list->topLevelItem(row);
            // Changing the game does not change the texts: a ResultItem first fixes those of its
            // old game. Each cell therefore has to be written as well.
            ResultRows::SetGame(item, chosen);
            for (int column = 0; column < cells.size(); ++column)
                item->setText(column, cells[column]);
        }
    }
    // This runs even when no list widget is there. Games keep their positions and nothing is
    // sorted again: with titles 5 and 9 shown, choosing another version of title 5 replaces the
    // first entry only.
    QList<CatGamePtr> games = shown;
    for (CatGamePtr& game : games) {
        if (game->TitleID == chosen->TitleID)
            game = chosen;
    }
    shown = games;
}
