// The refresh of the result list in the main window: its quick path, the unchanged rows, the count
// line and the hints, and the count column kept per list.

#include "core/Prefs.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestWindow.h"

#include <QLabel>

namespace {

using namespace SmallCat;
using ResultsRefresh = ResultsTestWindow;

QList<QTreeWidgetItem*> Items(const ListBox* list)
{
    QList<QTreeWidgetItem*> items;
    for (int row = 0; row < list->RowCount(); ++row)
        items.append(list->topLevelItem(row));
    return items;
}

TEST_F(ResultsRefresh, NothingChangedKeepsTheRows)
{
    const QList<QTreeWidgetItem*> before = Items(C().GameList);
    const GameArray shown = C().Shown;
    C().CountLabel->setText("stale");
    C().RefreshResults();
    EXPECT_EQ(Items(C().GameList), before);
    EXPECT_EQ(C().CountLabel->text(), "5 games");

    // A new result key with the same games: the rows stay, the key is stored.
    Search("e");
    const QList<QTreeWidgetItem*> searched = Items(C().GameList);
    const QString key = C().ResultKeys.value(0);
    C().SearchBox->setText("e ");
    C().RefreshResults();
    EXPECT_EQ(Items(C().GameList), searched);
    EXPECT_NE(C().ResultKeys.value(0), key);

    // A search differing only in letter case is the same result.
    C().SearchBox->setText("E ");
    C().RefreshResults();
    EXPECT_EQ(Items(C().GameList), searched);

    // Marked for a refill, the same games are filled anew.
    C().DirtyLists.reset();
    C().RefreshResults();
    EXPECT_NE(Items(C().GameList), searched);
    EXPECT_EQ(C().Shown.size(), searched.size());
    EXPECT_EQ(shown.size(), 5); // the old list was never changed
}

TEST_F(ResultsRefresh, TheShownGameStaysSelected)
{
    C().SelectShown(ShownIndexOf(3));
    const CatGamePtr chaos = C().CurrentGame;
    C().GameList->clearSelection();
    C().SortDesc = true;
    C().RefreshResults();
    const int row = ResultRows::RowOf(C().GameList, chaos.data());
    ASSERT_GE(row, 0);
    EXPECT_TRUE(C().GameList->RowSelected(row));
    EXPECT_EQ(C().CurrentGame, chaos);

    // Another version of the title is the row's game while versions are grouped.
    C().Cat->State(Chipset).Opts.insert(Aga);
    C().RefreshResults();
    const int other = int(ShownIndexOf(3));
    ASSERT_GE(other, 0);
    EXPECT_NE(C().Shown[other], chaos);
    EXPECT_TRUE(C().GameList->RowSelected(other));

    // Gone from the list: nothing selected, the game page keeps it.
    Search("soccer");
    EXPECT_TRUE(C().GameList->selectedItems().isEmpty());
    EXPECT_EQ(C().CurrentGame, chaos);
}

TEST_F(ResultsRefresh, CountLineAndHints)
{
    C().LocalOnly = true;
    C().RefreshResults();
    EXPECT_EQ(C().CountLabel->text(), "0 configurations");
    EXPECT_EQ(
        C().StatusText(), "No configurations of your own yet: put .fs-uae files in FS-UAE/Configurations.");
    // The quick path counts in games.
    C().RefreshResults();
    EXPECT_EQ(C().CountLabel->text(), "0 configurations");

    auto own = CatGamePtr::create();
    own->ConfigID = own->TitleID = -1;
    own->Name = own->SortName = "Mine";
    own->SearchText = "mine";
    own->LocalPath = "/c/Mine.fs-uae";
    C().LocalGames = {own};
    C().RefreshResults();
    EXPECT_EQ(C().CountLabel->text(), "1 configuration");
    EXPECT_EQ(C().StatusText(),
        "Your own configurations (FS-UAE/Configurations): they play on this computer only, not online.");
    C().RefreshResults();
    EXPECT_EQ(C().CountLabel->text(), "1 game");

    C().LocalOnly = false;
    C().HotMode = 1;
    C().RefreshResults();
    EXPECT_EQ(C().CountLabel->text(), "0 games");
    EXPECT_TRUE(C().StatusText().startsWith("Getting the play counts from "));

    C().HotMode = 0;
    C().FavOnly = true;
    C().RefreshResults();
    EXPECT_EQ(C().StatusText(), "No favorites yet: pick a game and press the star next to its name.");
}

TEST_F(ResultsRefresh, CountColumnIsKeptPerList)
{
    ASSERT_GT(C().FilterList->RowCount(), 0);
    ASSERT_TRUE(C().CountCache.contains(0));
    const QStringList counted = C().CountCache.value(0);
    ASSERT_EQ(counted.size(), C().FilterList->RowCount());
    // A quick refresh puts a changed cell back from the cache.
    C().FilterList->topLevelItem(0)->setText(1, "tampered");
    C().RefreshResults();
    EXPECT_EQ(C().FilterList->topLevelItem(0)->text(1), counted[0]);

    // The Host page keeps its own list, versions and counts.
    C().SetMode(2);
    EXPECT_EQ(C().GameList, C().ListHost);
    C().Grouped = false;
    C().RefreshResults();
    EXPECT_TRUE(C().Versions.IsEmpty());
    EXPECT_TRUE(C().CountCache.contains(2));
    C().SetMode(0);
    EXPECT_EQ(C().GameList, C().ListPlay);
    C().Grouped = true;
    C().RefreshResults();
    EXPECT_EQ(C().Versions.CountOf(1), 2);
}

} // namespace
