// The columns of the main window's lists, column-title clicks and the selection of a shown game.

#include "core/Prefs.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestWindow.h"

#include <QCursor>
#include <QHeaderView>

namespace {

using namespace SmallCat;

using ResultsColumns = ResultsTestWindow;

// Both lists must start sorted by name ascending: the up triangle is part of the first heading's
// text, so the sort state shows there and not in a separate indicator.
TEST_F(ResultsColumns, ListsGetTheirColumnsAndHeaders)
{
    for (ListBox* list : {C().Ui().ListPlay.data(), C().Ui().ListHost.data()}) {
        SCOPED_TRACE(list == C().Ui().ListPlay ? "Play" : "Host");
        EXPECT_EQ(list->columnCount(), 6);
        EXPECT_EQ(list->ColumnWidths(), "*,60,66,46,84,52");
        EXPECT_TRUE(list->HasHeading());
        EXPECT_EQ(list->DefaultRowHeight(), 22);
        QStringList headings;
        for (int column = 0; column < 6; ++column)
            headings.append(list->Heading(column));
        EXPECT_EQ(headings, (QStringList{"Game \u25B2", "Players", "Hot-seat", "Year", "Updated", "Plays"}));
        // The mask drops the vertical alignment bits, so the comparison holds whatever vertical
        // alignment the heading has.
        EXPECT_EQ(list->headerItem()->textAlignment(5) & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
    EXPECT_EQ(C().Ui().FilterList->columnCount(), 2);
    EXPECT_FALSE(C().Ui().FilterList->HasHeading());
    EXPECT_EQ(C().Ui().FilterList->ColumnWidths(), "*,48");
    EXPECT_TRUE(C().Ui().SessionList->HasHeading());
    EXPECT_EQ(C().Ui().SessionList->ColumnWidths(), "*,130,70,*,140");
}

// The press handler takes the column as an argument but judges the click by where the pointer is,
// so each case moves the real cursor first. The accepted area reaches from 4 px above the list to
// 6 px below the titles, and from the left edge to x equal to the width, both ends included.
TEST_F(ResultsColumns, ClicksAwayFromTheTitlesOrBeforeStartUpAreIgnored)
{
    ListBox* list = C().Ui().GameList;
    const int titles = list->header()->height();
    struct Case {
        const char* name;
        int x, y;
        bool ready;
        bool accepted;
    } const cases[] = {
        {"on the titles", 20, titles / 2, true, true},
        {"4 px above", 20, -4, true, true},
        {"5 px above", 20, -5, true, false},
        {"6 px below the titles", 20, titles + 6, true, true},
        {"7 px below the titles", 20, titles + 7, true, false},
        {"left of the list", -1, titles / 2, true, false},
        {"at the right edge", list->width(), titles / 2, true, true},
        {"right of the list", list->width() + 1, titles / 2, true, false},
        {"before start-up ended", 20, titles / 2, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sort, stored preference and headings all go back to the name sort before each case, so
        // that an accepted click cannot make the next, refused one look accepted.
        C().Results().SetSort(0, false);
        Prefs::Write("sort_col", "0");
        const QStringList headings = C().GameHeaders();
        for (int column = 0; column < headings.size(); ++column)
            list->SetHeading(column, headings[column]);
        C().SetReady(c.ready);
        QCursor::setPos(list->mapToGlobal(QPoint(c.x, c.y)));
        // The handler returns true for refused clicks too, so acceptance has to be read from the
        // sort column, the preference and the heading below.
        EXPECT_TRUE(C().Results().OnGameHeaderPressed(list, 3));
        C().SetReady(true);
        EXPECT_EQ(C().Results().SortColumn() == 3, c.accepted);
        EXPECT_EQ(Prefs::Read("sort_col", ""), c.accepted ? "3" : "0");
        // A first click on Year sorts descending, hence the down triangle; a refused click leaves
        // the bare title.
        EXPECT_EQ(list->Heading(3), c.accepted ? "Year \u25BC" : "Year");
    }
}

TEST_F(ResultsColumns, ClickOnGameSortsByNameAscending)
{
    ListBox* list = C().Ui().GameList;
    QCursor::setPos(list->mapToGlobal(QPoint(20, list->header()->height() / 2)));
    // Sorting by Year first makes the later click on Game a real change of column, not a second
    // click on the sorted one.
    C().Results().OnGameHeaderPressed(list, 3);
    ASSERT_EQ(C().Results().SortColumn(), 3);
    C().Results().OnGameHeaderPressed(list, 0);
    EXPECT_EQ(C().Results().SortColumn(), 0);
    EXPECT_FALSE(C().Results().SortDescending());
    EXPECT_EQ(Prefs::Read("sort_col", ""), "0");
    EXPECT_EQ(Prefs::Read("sort_desc", ""), "0");
    EXPECT_EQ(list->Heading(0), "Game \u25B2");
    EXPECT_EQ(list->Heading(3), "Year");
    // The leading "The" does not count in the order: The Chaos Engine stands under C, between
    // Alien Breed and Lemmings.
    EXPECT_EQ(Column(0),
        (QStringList{"Alien Breed", "The Chaos Engine  (2 versions)", "Lemmings  (2 versions)",
            "Sensible Soccer (ADF)", "Superfrog"}));
    // Column titles outside the list's columns change nothing.
    C().Results().OnGameHeaderPressed(list, 6);
    // The columns run from 0 to 5, so 6 and -1 are the nearest numbers outside them.
    C().Results().OnGameHeaderPressed(list, -1);
    EXPECT_EQ(C().Results().SortColumn(), 0);
    EXPECT_FALSE(C().Results().SortDescending());
}

TEST_F(ResultsColumns, SelectShownOutsideTheGamesDoesNothing)
{
    C().Results().SelectShown(1);
    const CatGamePtr shown = C().CurrentGame();
    ASSERT_EQ(shown, C().Results().Shown()[1]);
    // These are the indexes just outside both ends; the cast gives both elements of the list the
    // same type.
    for (const qsizetype index : {qsizetype(-1), C().Results().Shown().size()}) {
        C().Results().SelectShown(index);
        EXPECT_EQ(C().CurrentGame(), shown) << index;
        EXPECT_TRUE(C().Ui().GameList->RowSelected(1)) << index;
    }

    // A game no row carries is still shown; the row selection stays.
    auto stray = CatGamePtr::create(*C().Results().Shown()[3]);
    // The stray is a copy with equal content but a pointer of its own, appended to the shown games
    // while the list box keeps its rows. Its index is therefore valid for the games but has no row
    // to select.
    GameArray games = C().Results().Shown();
    games.append(stray);
    C().Results().KeepShown(games, C().Results().RowsKey());
    C().Results().SelectShown(games.size() - 1);
    EXPECT_EQ(C().CurrentGame(), stray);
    EXPECT_TRUE(C().Ui().GameList->RowSelected(1));
}

} // namespace
