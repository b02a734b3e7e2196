// The result list's own state with a window made of plain data.

#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/shell/WindowShell.h"

#include "ResultsFakeHost.h"

#include <gtest/gtest.h>

namespace {

// Checks which lists the result list regards as filled, how it sorts and which games it keeps,
// with fake hosts in place of the window. The tests set host.shownList or call ResultList, then
// read the effect from it, the host or the list headings. Members are built in declaration order,
// so the shell, the hosts and the filters must stay above the objects whose constructors take
// them.
class ResultsListState : public testing::Test {
protected:
    WindowShell shell;
    ResultsFakeHost host;
    ResultsFakeFilterHost filterHost;
    FilterBox filters{shell, filterHost};
    FavouriteGames favourites{shell};
    ResultList results{shell, host, filters, favourites};
};

TEST_F(ResultsListState, OnlyTheFilledListNeedsNoRefill)
{
    // Nothing filled yet: every list must be refilled.
    EXPECT_TRUE(results.ListDirty());
    // Despite the setter's name, the set holds the lists already filled: with only Page::Play in
    // it, the play list needs no refill while the host list still does.
    results.SetDirtyLists(QSet<Page>{Page::Play});
    EXPECT_FALSE(results.ListDirty());
    host.shownList = &host.hostList;
    EXPECT_TRUE(results.ListDirty());
    host.shownList = nullptr;
    EXPECT_TRUE(results.ListDirty()) << "no result list shown";
    host.shownList = &host.playList;
    results.RefillAll();
    EXPECT_TRUE(results.ListDirty());
    // RefillAll drops the whole set, and no value means nothing is filled, as at the start.
    EXPECT_FALSE(results.DirtyLists().has_value());
}

TEST_F(ResultsListState, SortByPlaysTitlesTheShownListOnly)
{
    // Six columns make index 5 valid, the column SortByPlays sorts by and marks.
    host.playList.setColumnCount(6);
    host.hostList.SetHeading(5, QStringLiteral("Kept"));
    results.SetSort(1, false);
    results.SortByPlays();
    EXPECT_EQ(results.SortColumn(), 5);
    EXPECT_TRUE(results.SortDescending());
    EXPECT_EQ(host.playList.headerItem()->text(5), QStringLiteral("Plays \u25BC"));
    EXPECT_EQ(host.playList.headerItem()->text(1), QStringLiteral("Players"));
    EXPECT_EQ(host.hostList.headerItem()->text(5), QStringLiteral("Kept"))
        << "the other list keeps its titles";
}

TEST_F(ResultsListState, KeptGamesAndTheirRowsKeyComeBackUnchanged)
{
    const auto game = CatGamePtr::create();
    game->TitleID = 7;
    results.KeepShown({game}, QStringLiteral("rows-7"));
    ASSERT_EQ(results.Shown().size(), 1);
    EXPECT_EQ(results.Shown().first(), game);
    EXPECT_EQ(results.RowsKey(), "rows-7");
    results.SelectShown(0);
    EXPECT_EQ(host.current, game) << "choosing a shown game shows it";
    results.SelectShown(1);
    EXPECT_EQ(host.current, game) << "a place past the end chooses nothing";
}

} // namespace
