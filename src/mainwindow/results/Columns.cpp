// The columns of the main window's lists, the sort chosen by a click on a column title, and the
// selection of a shown game by its place.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"
#include "mainwindow/results/SortOrder.h"

#include <QCursor>
#include <QHeaderView>
#include <QTextEdit>

namespace {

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
    const QPoint at = list->mapFromGlobal(QCursor::pos());
    const int titles = list->header()->isVisible() ? list->header()->height() : 0;
    return at.x() >= 0 && at.x() <= list->width() && at.y() >= -4 && at.y() <= titles + 6;
}

} // namespace

void MainController::ConfigureLists()
{
    LAST_STEP("MainController.ConfigureLists");
    for (QTextEdit* area : {FactsArea.data(), NotesArea.data()}) {
        if (area) {
            area->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
            area->setLineWrapMode(QTextEdit::WidgetWidth);
        }
    }
    if (FilterList) {
        SetUpList(FilterList, 2, QStringLiteral("*,48"), false);
        FilterList->headerItem()->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    if (SessionList) {
        SetUpList(SessionList, 5, QStringLiteral("*,130,70,*,140"), true);
        SetHeadings(SessionList,
            {QStringLiteral("Game"), QStringLiteral("Server"), QStringLiteral("Players"),
                QStringLiteral("Who joined"), QStringLiteral("Started")});
    }
    for (ListBox* list : {ListPlay.data(), ListHost.data()}) {
        if (!list)
            continue;
        SetUpList(list, ResultColumns::kCount, QStringLiteral("*,60,66,46,84,52"), true);
        list->headerItem()->setTextAlignment(5, Qt::AlignRight | Qt::AlignVCenter);
        SetHeadings(list, GameHeaders());
    }
}

QStringList MainController::GameHeaders()
{
    LAST_STEP("MainController.GameHeaders");
    return ResultColumns::GameHeaders(SortCol, SortDesc, PlaysHeader());
}

bool MainController::OnGameHeaderPressed(ListBox* list, int column)
{
    LAST_STEP("MainController.OnGameHeaderPressed");
    if (!Ready || !list || column < 0 || column >= list->columnCount()
        || list->columnCount() < ResultColumns::kCount || !list->isVisible() || !list->window()
        || !PointerOverTitles(list))
        return true;
    if (column == SortCol) {
        SortDesc = !SortDesc;
    } else {
        SortCol = column;
        SortDesc = ResultColumns::FirstDescending(column);
    }
    Prefs::Write(QStringLiteral("sort_col"), QString::number(SortCol));
    Prefs::Write(QStringLiteral("sort_desc"), SortDesc ? QStringLiteral("1") : QStringLiteral("0"));
    if (GameList)
        SetHeadings(GameList, GameHeaders());
    RefreshResults();
    return true;
}

void MainController::SelectShown(qsizetype index)
{
    LAST_STEP("MainController.SelectShown");
    if (index < 0 || index >= Shown.size())
        return;
    const CatGamePtr game = Shown[index];
    WindowShell::BusyScope busy(Shell);
    const int row = ResultRows::RowOf(GameList, game.data());
    if (row >= 0)
        ResultRows::Select(GameList, row);
    busy.End();
    ShowGame(game);
}
