// The columns of the main window's lists, the sort chosen by a click on a column title, and the
// selection of a shown game by its place.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/results/ResultsHost.h"
#include "mainwindow/results/SortOrder.h"
#include "mainwindow/sessions/SessionColumns.h"
#include "mainwindow/shell/SaveNotice.h"

#include <QCursor>
#include <QHeaderView>
#include <QTextEdit>

namespace {

// Both kinds of list with columns come through here, so a change reaches the filter panel, the
// session list and the two result lists alike. The widths text holds one entry per column, as
// "*,48" does for two, so it has to change together with the column count.
void SetUpList(ListBox* list, int columns, const QString& widths, bool heading)
{
    list->SetDefaultRowHeight(22);
    list->SetScrollBarVisible(true);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setColumnCount(columns);
    list->SetHasHeading(heading);
    list->SetColumnWidths(widths);
    list->header()->setSectionResizeMode(QHeaderView::Interactive);
}

void SetHeadings(ListBox* list, const QStringList& headings)
{
    for (int column = 0; column < headings.size(); ++column)
        list->SetHeading(column, headings[column]);
}

// The pointer lies over the list's title strip, a few pixels of slack around it.
bool PointerOverTitles(ListBox* list)
{
    // The cursor position is global, so it is mapped into the list before the comparison. A hidden
    // header counts as 0 px high, which leaves y from -4 to 6; a header 24 px high accepts y from
    // -4 to 30.
    const QPoint at = list->mapFromGlobal(QCursor::pos());
    const int titles = list->header()->isVisible() ? list->header()->height() : 0;
    return at.x() >= 0 && at.x() <= list->width() && at.y() >= -4 && at.y() <= titles + 6;
}

} // namespace

void ResultList::ConfigureLists()
{
    LAST_STEP("ResultList.ConfigureLists");
    for (const Ctl name : {Ctl::FactsArea, Ctl::NotesArea}) {
        if (auto* area = ControlOf<QTextEdit>(name)) {
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setLineWrapMode(QTextEdit::WidgetWidth);
        }
    }
    if (ListBox* panel = ControlOf<ListBox>(Ctl::FilterList)) {
        SetUpList(panel, 2, QStringLiteral("*,48"), false);
        // Column 1 holds the counts that UpdateCountsNow writes, set flush right so that their
        // digits line up.
        panel->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (ListBox* sessions = ControlOf<ListBox>(Ctl::SessionList)) {
        SetUpList(sessions, SessionColumns::kCount, SessionColumns().Text(), true);
        SetHeadings(sessions,
            {QStringLiteral("Game"), QStringLiteral("Server"), QStringLiteral("Players"),
                QStringLiteral("Who joined"), QStringLiteral("Started")});
    }
    for (const Ctl name : {Ctl::ListPlay, Ctl::ListHost}) {
        ListBox* list = ControlOf<ListBox>(name);
        // A list that is missing is skipped, so the other one still gets its columns.
        if (!list)
            continue;
        SetUpList(list, ResultColumns::kCount, QStringLiteral("*,60,66,46,84,52"), true);
        list->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        SetHeadings(list, GameHeaders());
    }
}

QStringList ResultList::GameHeaders()
{
    LAST_STEP("ResultList.GameHeaders");
    return ResultColumns::GameHeaders(sortCol, sortDesc, host.PlaysHeader());
}

// Changes the sort in memory and in the headings alone: unlike a press on a title, it neither
// saves the choice nor refreshes the rows, which is left to the caller.
void ResultList::SortByPlays()
{
    sortCol = 5;
    sortDesc = true;
    if (ListBox* list = host.GameList())
        SetHeadings(list, GameHeaders());
}

// Returns true on every path, for a press that is ignored as well as for one that sorts.
bool ResultList::OnGameHeaderPressed(ListBox* list, int column)
{
    LAST_STEP("ResultList.OnGameHeaderPressed");
    // A press counts only on a visible list that has the full set of result columns and while the
    // pointer is over the titles; otherwise the sort stays as it was.
    if (!host.Ready() || !list || column < 0 || column >= list->columnCount()
        || list->columnCount() < ResultColumns::kCount || !list->isVisible() || !list->window()
        || !PointerOverTitles(list))
        return true;
    // The sorted column flips its direction and another column starts in its own first direction.
    // Pressing column 2 twice, for example, gives FirstDescending(2) and then its opposite.
    if (column == sortCol) {
        sortDesc = !sortDesc;
    } else {
        sortCol = column;
        sortDesc = ResultColumns::FirstDescending(column);
    }
    bool saved = Prefs::Write(QStringLiteral("sort_col"), QString::number(sortCol));
    // The write stands before "&& saved" so that it is made even when the first one failed; the
    // other way round, the short circuit would skip it.
    saved = Prefs::Write(QStringLiteral("sort_desc"), sortDesc ? QStringLiteral("1") : QStringLiteral("0"))
        && saved;
    if (ListBox* shownList = host.GameList())
        SetHeadings(shownList, GameHeaders());
    RefreshResults();
    SayIfNotSaved(shell, saved, QStringLiteral("The sort order could not be saved"));
    return true;
}

void ResultList::SelectShown(qsizetype index)
{
    LAST_STEP("ResultList.SelectShown");
    if (index < 0 || index >= shown.size())
        return;
    // Held by a copy rather than by a reference into shown, so a change of that list during the
    // selection cannot leave it dangling.
    const CatGamePtr game = shown[index];
    WindowShell::BusyScope busy(shell);
    ListBox* list = host.GameList();
    // The row is looked up by the game because index counts in shown, not in the list widget. A
    // game without a row is still shown below, just not selected.
    const int row = ResultRows::RowOf(list, game.data());
    if (row >= 0)
        ResultRows::Select(list, row);
    // Ended by hand so that the busy state covers the selection but not ShowGame.
    busy.End();
    host.ShowGame(game);
}
