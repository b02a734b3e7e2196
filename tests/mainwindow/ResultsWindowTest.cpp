// The result list driven in the main window: search and filters, the count line, a click on a column
// title, the context menu, favourites and a version pick.

#include "catalogue/Catalog.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestWindow.h"
#include "support/Printers.h"

#include <QAction>
#include <QComboBox>
#include <QCursor>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SmallCat;

using ResultsWindow = ResultsTestWindow;

TEST_F(ResultsWindow, SearchAndFiltersNarrowTheListAndTheCount)
{
    // Larry is adult content; the two versions of Lemmings and of The Chaos Engine stand as one each.
    EXPECT_EQ(Column(0),
        (QStringList{"Alien Breed", "The Chaos Engine  (2 versions)", "Lemmings  (2 versions)",
            "Sensible Soccer (ADF)", "Superfrog"}));
    EXPECT_EQ(Column(3), (QStringList{"1991", "1993", "1991", "1992", "1993"}));
    EXPECT_EQ(C().CountLabel->text(), "5 games");
    EXPECT_EQ(C().Shown.size(), 5);

    Search("soccer");
    EXPECT_EQ(Column(0), QStringList{"Sensible Soccer (ADF)"});
    EXPECT_EQ(C().CountLabel->text(), "1 game");

    Search("");
    C().Cat->State(Chipset).Opts.insert(Aga);
    C().RefreshResults();
    EXPECT_EQ(Column(0), (QStringList{"The Chaos Engine (AGA)", "Lemmings", "Superfrog"}));
    EXPECT_EQ(C().CountLabel->text(), "3 games");

    C().Grouped = false;
    C().Cat->States->clear();
    C().RefreshResults();
    EXPECT_EQ(C().CountLabel->text(), "7 games");
}

TEST_F(ResultsWindow, ColumnTitleClickSortsAndIsKept)
{
    ListBox* list = C().GameList;
    const QRect title = list->header()->geometry();
    QCursor::setPos(list->mapToGlobal(QPoint(title.left() + 20, title.center().y())));
    C().OnGameHeaderPressed(list, 3);
    EXPECT_EQ(list->Heading(3), "Year \u25BC");
    EXPECT_EQ(Prefs::Read("sort_col", ""), "3");
    EXPECT_EQ(Prefs::Read("sort_desc", ""), "1");
    EXPECT_EQ(Column(3), (QStringList{"1993", "1993", "1992", "1991", "1991"}));
    C().OnGameHeaderPressed(list, 3);
    EXPECT_EQ(list->Heading(3), "Year \u25B2");
    EXPECT_EQ(Column(3).first(), "1991");

    // Far below the titles: nothing changes.
    QCursor::setPos(list->mapToGlobal(QPoint(20, title.bottom() + 40)));
    C().OnGameHeaderPressed(list, 0);
    EXPECT_EQ(C().SortCol, 3);
}

TEST_F(ResultsWindow, ContextMenuAndFavourites)
{
    C().SelectShown(2);
    ASSERT_EQ(C().CurrentGame->TitleID, 1);
    QMenu menu;
    const QStringList labels = MenuFor(2, menu);
    ASSERT_GE(labels.size(), 3);
    EXPECT_EQ(labels.mid(0, 3), (QStringList{"Add to favorites", "-", "Pick a random game from these"}));
    QAction* fav = menu.actions().first();
    EXPECT_TRUE(C().OnListMenuPicked(C().GameList, fav));
    EXPECT_EQ(C().GameList->topLevelItem(2)->text(0), "\u2605 Lemmings  (2 versions)");
    EXPECT_EQ(C().FavButton->text(), "\u2605");
    EXPECT_EQ(LocalDB::ReadAll(LocalDB::DataFolder() + "/favorites.txt"), "lemmings\r\n");

    C().FavOnly = true;
    C().RefreshResults();
    EXPECT_EQ(C().CountLabel->text(), "1 game");
    QMenu again;
    EXPECT_EQ(MenuFor(0, again).first(), "Remove from favorites");
    C().OnListMenuPicked(C().GameList, again.actions().first());
    EXPECT_EQ(C().CountLabel->text(), "0 games");
    EXPECT_EQ(C().StatusText(), "No favorites yet: pick a game and press the star next to its name.");
}

TEST_F(ResultsWindow, PickingAVersionShowsItInItsRow)
{
    C().SelectShown(2);
    const CatGamePtr shown = C().CurrentGame;
    C().FillVersionMenu(shown);
    ASSERT_EQ(C().VersionMenu->count(), 2);
    const int other = C().VersionMenu->currentIndex() == 0 ? 1 : 0;
    const CatGamePtr picked = C().VersionMenu->itemData(other).value<CatGamePtr>();
    C().VersionMenu->setCurrentIndex(other);
    EXPECT_EQ(C().CurrentGame, picked);
    EXPECT_EQ(Prefs::Read(QStringLiteral("ver_1"), ""), QString::number(picked->ConfigID));
    EXPECT_EQ(ResultRows::GameAt(C().GameList, 2), picked);
    EXPECT_EQ(C().Shown[2], picked);

    // A new list puts the chosen version first too.
    C().DirtyLists.reset();
    C().RefreshResults();
    EXPECT_EQ(C().Shown[2], picked);
}

TEST_F(ResultsWindow, MenuBelowTheRowsOffersOnlyTheListActions)
{
    const QPoint below(10, C().GameList->viewport()->height() - 2);
    QMenu plain;
    EXPECT_EQ(MenuAt(below, plain), QStringList{"Pick a random game from these"});
    Search("e");
    QMenu searched;
    EXPECT_EQ(MenuAt(below, searched), (QStringList{"Show all games", "-", "Pick a random game from these"}));
    Search("");
    C().Cat->State(Genre).Opts.insert(Sports);
    C().RefreshResults();
    ASSERT_EQ(C().Shown.size(), 1);
    QMenu one;
    EXPECT_FALSE(C().OnListMenu(C().GameList, one, below.x(), below.y()));
    EXPECT_TRUE(one.isEmpty());
}

TEST_F(ResultsWindow, SimilarGamesAndTheirStatusLine)
{
    C().SelectShown(ShownIndexOf(2));
    C().GameMenuPicked("SIMILAR");
    // Alien Breed and The Chaos Engine share the top-down shooters tag.
    EXPECT_EQ(Column(0), (QStringList{"Alien Breed", "The Chaos Engine  (2 versions)"}));
    EXPECT_EQ(
        C().StatusText(), "2 games like Alien Breed (the same tag). Clear filters shows all games again.");
    QMenu menu;
    EXPECT_EQ(MenuFor(0, menu).first(), "Show all games");

    // Lemmings has no tag: its own versions, ungrouped here to see both.
    C().Grouped = false;
    const auto lemmings = std::find_if(C().Cat->Games.cbegin(), C().Cat->Games.cend(),
        [](const CatGamePtr& game) { return game->ConfigID == LemmingsAdf; });
    ASSERT_NE(lemmings, C().Cat->Games.cend());
    C().FindSimilar(*lemmings);
    EXPECT_EQ(Column(0), (QStringList{"Lemmings (ADF)", "Lemmings"}));
    EXPECT_EQ(C().StatusText(),
        "2 games like Lemmings (its versions only: no similar-games tag set yet). Clear filters shows all "
        "games "
        "again.");

    auto own = CatGamePtr::create();
    own->Name = "Mine";
    own->LocalPath = "/c/Mine.fs-uae";
    C().FindSimilar(own);
    EXPECT_EQ(C().StatusText(), "Your own configurations have no genre or tags to find similar games by.");
    EXPECT_EQ(C().GameList->RowCount(), 2);
}

TEST_F(ResultsWindow, RandomPickShowsAnotherGameAndScrollsToIt)
{
    C().SelectShown(0);
    const CatGamePtr before = C().CurrentGame;
    for (int i = 0; i < 10; ++i) {
        const CatGamePtr current = C().CurrentGame;
        C().GameMenuPicked("random");
        EXPECT_NE(C().CurrentGame, current);
        ASSERT_TRUE(C().StatusText().startsWith("Random pick: "));
        EXPECT_EQ(C().StatusText().mid(13), C().ShowName(C().CurrentGame->Name));
        EXPECT_TRUE(C().Shown.contains(C().CurrentGame));
    }
    Search("soccer");
    C().SelectShown(0);
    C().PickRandomGame();
    EXPECT_EQ(C().CurrentGame->TitleID, 4);
}

} // namespace
