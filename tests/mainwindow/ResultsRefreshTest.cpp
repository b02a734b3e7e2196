// The refresh of the result list in the main window: the selection, the count line and the hints, and
// the count column kept per list.

#include "core/Prefs.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestWindow.h"
#include "mainwindow/running/RunGames.h"

#include <QLabel>

namespace {

using namespace SmallCat;
using ResultsRefresh = ResultsTestWindow;

TEST_F(ResultsRefresh, TheShownGameStaysSelected)
{
    C().Results().SelectShown(ShownIndexOf(3));
    const CatGamePtr chaos = C().CurrentGame();
    C().Ui().GameList->clearSelection();
    C().Results().SetSort(C().Results().SortColumn(), true);
    C().RefreshResults();
    const int row = ResultRows::RowOf(C().Ui().GameList, chaos.data());
    ASSERT_GE(row, 0);
    EXPECT_TRUE(C().Ui().GameList->RowSelected(row));
    EXPECT_EQ(C().CurrentGame(), chaos);

    // Another version of the title is the row's game while versions are grouped.
    C().Cat()->State(Chipset).Opts.insert(Aga);
    C().RefreshResults();
    const int other = int(ShownIndexOf(3));
    ASSERT_GE(other, 0);
    EXPECT_NE(C().Results().Shown()[other], chaos);
    EXPECT_TRUE(C().Ui().GameList->RowSelected(other));

    // Gone from the list: nothing selected, the game page keeps it.
    Search("soccer");
    EXPECT_TRUE(C().Ui().GameList->selectedItems().isEmpty());
    EXPECT_EQ(C().CurrentGame(), chaos);
}

TEST_F(ResultsRefresh, CountLineAndHints)
{
    C().Pages().List().LocalOnly = true;
    C().RefreshResults();
    EXPECT_EQ(C().Ui().CountLabel->text(), "0 configurations");
    EXPECT_EQ(C().Shell().StatusText(),
        "No configurations of your own yet: put .fs-uae files in FS-UAE/Configurations.");
    // An empty list never takes the quick path: computed again, the rows are unchanged and the count
    // line is left as the refill wrote it.
    C().RefreshResults();
    EXPECT_EQ(C().Ui().CountLabel->text(), "0 configurations");

    auto own = CatGamePtr::create();
    own->ConfigID = own->TitleID = -1;
    own->Name = own->SortName = "Mine";
    own->SearchText = "mine";
    own->LocalPath = "/c/Mine.fs-uae";
    C().Running().SetLocalGamesForTest({own});
    C().RefreshResults();
    EXPECT_EQ(C().Ui().CountLabel->text(), "1 configuration");
    EXPECT_EQ(C().Shell().StatusText(),
        "Your own configurations (FS-UAE/Configurations): they play on this computer only, not online.");
    // The quick path counts in games.
    C().RefreshResults();
    EXPECT_EQ(C().Ui().CountLabel->text(), "1 game");

    C().Pages().List().LocalOnly = false;
    C().Pages().List().HotMode = 1;
    C().RefreshResults();
    EXPECT_EQ(C().Ui().CountLabel->text(), "0 games");
    EXPECT_TRUE(C().Shell().StatusText().startsWith("Getting the play counts from "));

    C().Pages().List().HotMode = 0;
    C().Pages().List().FavOnly = true;
    C().RefreshResults();
    EXPECT_EQ(C().Shell().StatusText(), "No favorites yet: pick a game and press the star next to its name.");
}

TEST_F(ResultsRefresh, CountColumnIsKeptPerList)
{
    ASSERT_GT(C().Ui().FilterList->RowCount(), 0);
    ASSERT_TRUE(C().Results().CountCache().contains(Page::Play));
    const QStringList counted = C().Results().CountCache().value(Page::Play).texts;
    ASSERT_EQ(counted.size(), C().Ui().FilterList->RowCount());
    // A quick refresh puts a changed cell back from the cache.
    C().Ui().FilterList->topLevelItem(0)->setText(1, "tampered");
    C().RefreshResults();
    EXPECT_EQ(C().Ui().FilterList->topLevelItem(0)->text(1), counted[0]);

    // The Host page keeps its own list, versions and counts.
    C().SetMode(Page::Host);
    EXPECT_EQ(C().Ui().GameList, C().Ui().ListHost);
    C().Pages().SetGroupedForTest(false);
    C().RefreshResults();
    EXPECT_TRUE(C().Results().Versions().IsEmpty());
    EXPECT_TRUE(C().Results().CountCache().contains(Page::Host));
    C().SetMode(Page::Play);
    EXPECT_EQ(C().Ui().GameList, C().Ui().ListPlay);
    C().Pages().SetGroupedForTest(true);
    C().RefreshResults();
    EXPECT_EQ(C().Results().Versions().CountOf(1), 2);
}

// A column of the filter panel: 0 the captions, 1 the counts.
QStringList PanelColumn(const ListBox* panel, int column)
{
    QStringList texts;
    for (int row = 0; row < panel->RowCount(); ++row)
        texts.append(panel->topLevelItem(row)->text(column));
    return texts;
}

TEST_F(ResultsRefresh, ACountColumnIsPutBackOnlyOntoTheRowsItCameFrom)
{
    const auto press = [this](const char* kind, qint64 id) {
        for (int row = 0; row < C().Ui().FilterList->RowCount(); ++row) {
            const FilterRow* tag = C().Filters().FilterRowAt(row);
            if (tag->Kind == kind && (tag->Kind == "group" ? tag->Value : tag->AttrID) == id) {
                ASSERT_TRUE(C().Filters().OnFilterCellPressed(C().Ui().FilterList, row, 0, 0, 0));
                return;
            }
        }
        FAIL() << kind << " " << id << " is not in the panel";
    };
    C().SetMode(Page::Host);
    C().RefreshResults();
    ASSERT_TRUE(C().Results().CountCache().contains(Page::Play));
    const QStringList playColumn = C().Results().CountCache().value(Page::Play).texts;
    const int rows = C().Ui().FilterList->RowCount();
    const QStringList captions = PanelColumn(C().Ui().FilterList, 0);

    // On the Host page one heading is closed and two opened: as many rows as before, other ones.
    press("label", HotSeat);
    press("group", 1);
    press("group", 3);
    ASSERT_EQ(C().Ui().FilterList->RowCount(), rows);
    ASSERT_NE(PanelColumn(C().Ui().FilterList, 0), captions);

    // Back on the Play page with its list unchanged, the column is counted for the rows now shown.
    constexpr int kept = Qt::UserRole + 41;
    C().Ui().ListPlay->topLevelItem(0)->setData(0, kept, true);
    C().SetMode(Page::Play);
    C().RefreshResults();
    ASSERT_TRUE(C().Ui().GameList->topLevelItem(0)->data(0, kept).toBool()); // not refilled
    const QStringList shown = PanelColumn(C().Ui().FilterList, 1);
    EXPECT_NE(shown, playColumn);
    C().Results().UpdateCounts();
    EXPECT_EQ(shown, PanelColumn(C().Ui().FilterList, 1));

    // With nothing changed since, a switch there and back puts the column back without counting.
    C().Results().CountCache()[Page::Play].texts[rows - 1] = "777";
    C().SetMode(Page::Host);
    C().RefreshResults();
    C().SetMode(Page::Play);
    C().RefreshResults();
    EXPECT_EQ(C().Ui().FilterList->topLevelItem(rows - 1)->text(1), "777");
}

} // namespace
