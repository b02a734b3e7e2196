// The result list driven in the main window: search and filters, the count line, a click on a column
// title, the context menu, favourites and a version pick.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "core/LocalDB.h"
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/FavouriteGames.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestWindow.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/running/RunGames.h"
#include "support/Printers.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QCursor>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using namespace SmallCat;

using ResultsWindow = ResultsTestWindow;

// The path is built on each call, so it follows the data folder LocalDB reports at that moment.
// The tests use it both to read the stored keys and to prove that no file was written.
QString FavouritesFile()
{
    return LocalDB::DataFolder() + "/favorites.txt";
}

// One window goes through a chain of filter states, and each step starts from what the last one
// left. The search has to be emptied and the tick taken back before the next count means anything.
// The counts run 5, 1, 5, 3, 1, 5 and 7.
TEST_F(ResultsWindow, TypingAndTickingNarrowTheListAndTheCount)
{
    // Larry is adult content; the two versions of Lemmings and of The Chaos Engine stand as one each.
    EXPECT_EQ(Column(0),
        (QStringList{"Alien Breed", "The Chaos Engine  (2 versions)", "Lemmings  (2 versions)",
            "Sensible Soccer (ADF)", "Superfrog"}));
    EXPECT_EQ(Column(3), (QStringList{"1991", "1993", "1991", "1992", "1993"}));
    // The label counts rows and not versions: a title with two versions adds one. The singular
    // form is checked further down, where one row reads "1 game".
    EXPECT_EQ(C().Ui().CountLabel->text(), "5 games");
    EXPECT_EQ(C().Results().Shown().size(), 5);

    QTest::keyClicks(C().Ui().SearchBox, "soccer");
    EXPECT_EQ(Column(0), QStringList{"Sensible Soccer (ADF)"});
    EXPECT_EQ(C().Ui().CountLabel->text(), "1 game");
    EXPECT_EQ(C().Results().Shown().size(), 1);

    // Typed keys are added to the text already in the box, so it is emptied first by selecting all
    // and deleting. Without this the later "frog" would be searched as "soccerfrog".
    QTest::keyClick(C().Ui().SearchBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(C().Ui().SearchBox, Qt::Key_Backspace);
    EXPECT_EQ(C().Ui().CountLabel->text(), "5 games");

    // The row is looked up by its label, so the test does not depend on the order of the filters.
    // A negative row ends the test here, before it is used for a click.
    const int aga = FilterRowOf("AGA");
    ASSERT_GE(aga, 0);
    ClickFilter(aga, true);
    // The tick is applied to versions before they are grouped into rows. Of each pair only one
    // version passes, so "(2 versions)" disappears and the row carries the name of the version
    // that is left.
    EXPECT_EQ(Column(0), (QStringList{"The Chaos Engine (AGA)", "Lemmings", "Superfrog"}));
    EXPECT_EQ(C().Ui().CountLabel->text(), "3 games");

    // The search narrows the ticked choice further.
    QTest::keyClicks(C().Ui().SearchBox, "frog");
    EXPECT_EQ(Column(0), QStringList{"Superfrog"});
    EXPECT_EQ(C().Ui().CountLabel->text(), "1 game");

    QTest::keyClick(C().Ui().SearchBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(C().Ui().SearchBox, Qt::Key_Backspace);
    // The same call a second time takes the tick back: with the search empty as well, the count
    // returns to 5.
    ClickFilter(aga, true);
    EXPECT_EQ(C().Ui().CountLabel->text(), "5 games");

    // Every version on its own row.
    C().Ui().ViewMenu->setCurrentIndex(2);
    // Five titles, two of them with a second version, give 5 + 2 = 7 rows once grouping is off.
    EXPECT_EQ(C().Ui().CountLabel->text(), "7 games");
    EXPECT_EQ(C().Ui().GameList->RowCount(), 7);
}

TEST_F(ResultsWindow, ColumnTitleClickSortsAndIsKept)
{
    ListBox* list = C().Ui().GameList;
    const QRect title = list->header()->geometry();
    // The handler is called directly, without a mouse event, but it goes by where the cursor is.
    // The cursor is therefore put on the title strip first; the last part of this test makes the
    // same kind of call with the cursor elsewhere and gets no sort.
    QCursor::setPos(list->mapToGlobal(QPoint(title.left() + 20, title.center().y())));
    C().Results().OnGameHeaderPressed(list, 3);
    // The first press on this column sorts it downwards, shown by the down triangle and by "1" in
    // sort_desc. The second press on the same column turns the order round, so 1991 comes first.
    EXPECT_EQ(list->Heading(3), "Year \u25BC");
    EXPECT_EQ(Prefs::Read("sort_col", ""), "3");
    EXPECT_EQ(Prefs::Read("sort_desc", ""), "1");
    EXPECT_EQ(Column(3), (QStringList{"1993", "1993", "1992", "1991", "1991"}));
    C().Results().OnGameHeaderPressed(list, 3);
    EXPECT_EQ(list->Heading(3), "Year \u25B2");
    EXPECT_EQ(Column(3).first(), "1991");

    // Far below the titles: nothing changes.
    QCursor::setPos(list->mapToGlobal(QPoint(20, title.bottom() + 40)));
    // Column 0 is asked for with the cursor 40 pixels under the title strip. The sort must stay on
    // column 3, which shows that the column number alone is not enough.
    C().Results().OnGameHeaderPressed(list, 0);
    EXPECT_EQ(C().Results().SortColumn(), 3);
}

TEST_F(ResultsWindow, ContextMenuAndFavourites)
{
    // The argument is an index into the shown list, counted from zero, so 2 is the third row,
    // Lemmings. The title id is asserted because the labels and the stored key below depend on it.
    C().Results().SelectShown(2);
    ASSERT_EQ(C().CurrentGame()->TitleID, 1);
    QMenu menu;
    const QStringList labels = MenuFor(2, menu);
    // The size is asserted first because first() further down needs a menu with entries. Only the
    // three leading labels are compared, so entries after them may change without breaking this
    // test.
    ASSERT_GE(labels.size(), 3);
    EXPECT_EQ(labels.mid(0, 3), (QStringList{"Add to favorites", "-", "Pick a random game from these"}));
    QAction* fav = menu.actions().first();
    EXPECT_TRUE(C().Results().OnListMenuPicked(C().Ui().GameList, fav));
    // The star goes in front of the row text and the version count stays behind it, so any code
    // that compares row texts has to allow for both.
    EXPECT_EQ(C().Ui().GameList->topLevelItem(2)->text(0), "\u2605 Lemmings  (2 versions)");
    EXPECT_EQ(C().Ui().FavButton->text(), "\u2605");
    // The favourite is stored once for the title, in lower case and without a version, on a line
    // ended by a carriage return and a line feed. Two versions of Lemmings still give one line.
    EXPECT_EQ(LocalDB::ReadAll(FavouritesFile(), LocalDB::kSmallFileMost), "lemmings\r\n");

    // The flag is set straight on the list's state, past the list menu, so the list has to be
    // refreshed by hand before the count can change.
    C().Pages().List().FavOnly = true;
    C().RefreshResults();
    EXPECT_EQ(C().Ui().CountLabel->text(), "1 game");
    QMenu again;
    // The marked game is now the only row, so its index went from 2 to 0. Taking the mark away
    // empties the list while it still shows favourites only, which brings up the hint in the
    // status line.
    EXPECT_EQ(MenuFor(0, again).first(), "Remove from favorites");
    C().Results().OnListMenuPicked(C().Ui().GameList, again.actions().first());
    EXPECT_EQ(C().Ui().CountLabel->text(), "0 games");
    EXPECT_EQ(C().Shell().StatusText(), "No favorites yet: pick a game and press the star next to its name.");
}

TEST_F(ResultsWindow, RightClickOnAnotherRowActsOnThatRowsGame)
{
    // A different game is made current first. If the menu acted on the current game instead of the
    // clicked row, title 2 would get the star and the checks below would fail.
    C().Results().SelectShown(ShownIndexOf(2));
    ASSERT_EQ(C().CurrentGame()->TitleID, 2);
    const int row = int(ShownIndexOf(1));
    ASSERT_FALSE(C().Ui().GameList->RowSelected(row));

    QStringList offered;
    // The timer must be armed before the event is sent, because the menu is read and answered
    // while sendEvent is still running. If no menu is open when it fires, the list of labels stays
    // empty and the assertion after the event reports it.
    QTimer::singleShot(50, [&] {
        auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!popup)
            return;
        // The labels are copied out before Return is pressed, since the choice closes the menu and
        // the popup may be gone by the time they are checked.
        for (QAction* item : popup->actions())
            offered.append(item->isSeparator() ? QStringLiteral("-") : item->text());
        popup->setActiveAction(Item(*popup, "Add to favorites"));
        QTest::keyClick(popup, Qt::Key_Return);
    });
    QWidget* viewport = C().Ui().GameList->viewport();
    // The rectangle of an item is in viewport coordinates, so the event is sent to the viewport
    // and not to the list, with the same point mapped to the screen as its global position.
    const QPoint at = C().Ui().GameList->visualItemRect(C().Ui().GameList->topLevelItem(row)).center();
    QContextMenuEvent click(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
    QApplication::sendEvent(viewport, &click);

    ASSERT_FALSE(offered.isEmpty());
    EXPECT_EQ(offered.first(), "Add to favorites");
    // The clicked row is selected and its game shown; the action was about it.
    EXPECT_TRUE(C().Ui().GameList->RowSelected(row));
    // These compare pointers, so the page must hold the very object that is in the shown list and
    // not one with equal fields.
    EXPECT_EQ(C().CurrentGame(), C().Results().Shown()[row]);
    EXPECT_EQ(C().GamePageView().PanelGame(), C().Results().Shown()[row]);
    EXPECT_EQ(C().Ui().TitleLabel->text(), "Lemmings");
    EXPECT_EQ(C().Ui().VersionMenu->count(), 2);
    EXPECT_EQ(LocalDB::ReadAll(FavouritesFile(), LocalDB::kSmallFileMost), "lemmings\r\n");
    EXPECT_EQ(C().Ui().FavButton->text(), "\u2605");
    EXPECT_EQ(C().Ui().GameList->topLevelItem(row)->text(0), "\u2605 Lemmings  (2 versions)");
    // The game that was current before the click must have gained no star. Its row is looked up
    // again by title.
    EXPECT_EQ(C().Ui().GameList->topLevelItem(int(ShownIndexOf(2)))->text(0), "Alien Breed");
}

TEST_F(ResultsWindow, SelectingARowShowsItsGameUnlessTheListIsBusy)
{
    // Title ids are turned into row numbers here, so the test holds whatever place the sort gives
    // the game.
    const int row = int(ShownIndexOf(4));
    QTest::mouseClick(C().Ui().GameList->viewport(), Qt::LeftButton, {},
        C().Ui().GameList->visualItemRect(C().Ui().GameList->topLevelItem(row)).center());
    EXPECT_EQ(C().CurrentGame(), C().Results().Shown()[row]);
    EXPECT_EQ(C().Ui().TitleLabel->text(), "Sensible Soccer (ADF)");
    EXPECT_EQ(C().Results().VersionCount(), 1);

    // A selection the controller makes itself shows nothing.
    WindowShell::BusyScope busy(C().Shell());
    ResultRows::Select(C().Ui().GameList, int(ShownIndexOf(5)));
    busy.End();
    // The index still belongs to title 4, although the selected row is now that of title 5. The
    // two are meant to differ here.
    EXPECT_EQ(C().CurrentGame(), C().Results().Shown()[row]);
}

// A list that leaves out the game shown, or lists nothing, selects no row and leaves the game page as it
// was: the game stays shown and can be started; choosing a listed one shows that.
TEST_F(ResultsWindow, AListWithoutTheGameShownLeavesItOnThePage)
{
    const int row = int(ShownIndexOf(4));
    C().Results().SelectShown(row);
    // The pointer is kept because the searches below drop this game from the shown list, after
    // which it cannot be looked up there by its index.
    const CatGamePtr shown = C().CurrentGame();
    ASSERT_EQ(C().Ui().TitleLabel->text(), "Sensible Soccer (ADF)");
    // The first search leaves one other game and the second leaves none. Both must keep the page,
    // and the first would fail if a lone result were selected by itself. Each text replaces the
    // one before, because the old one is selected when typing starts.
    for (const char* search : {"frog", "no such game"}) {
        QTest::keyClick(C().Ui().SearchBox, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(C().Ui().SearchBox, search);
        EXPECT_EQ(C().Ui().GameList->currentItem(), nullptr) << search;
        EXPECT_EQ(C().CurrentGame(), shown) << search;
        EXPECT_EQ(C().Ui().TitleLabel->text(), "Sensible Soccer (ADF)") << search;
        EXPECT_TRUE(C().Ui().ActionButton->isEnabled()) << search;
    }
    EXPECT_EQ(C().Ui().CountLabel->text(), "0 games");
    QTest::keyClick(C().Ui().SearchBox, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(C().Ui().SearchBox, "frog");
    // The same kind of selection from code as in the busy test, but with no busy scope around it,
    // so this time the page follows it.
    ResultRows::Select(C().Ui().GameList, 0);
    EXPECT_EQ(C().Ui().TitleLabel->text(), "Superfrog");
}

TEST_F(ResultsWindow, StarWithoutAGameChangesNothing)
{
    C().SetCurrentGame({});
    // A text of the test's own is put in the status line, so any message written by the click
    // would replace it and be noticed.
    C().ShowStatus("before");
    C().Ui().FavButton->click();
    EXPECT_EQ(C().Shell().StatusText(), "before");
    EXPECT_FALSE(QFile::exists(FavouritesFile()));
    // Favourites that were not loaded yet are as good as an empty set here. Loaded is asked first,
    // so Keys is not called before loading.
    EXPECT_TRUE(!C().Favourites().Loaded() || C().Favourites().Keys().isEmpty());
    EXPECT_FALSE(Column(0).join("").contains(QChar(0x2605)));
}

TEST_F(ResultsWindow, MarkedTitleShowsTheStarForEveryVersion)
{
    C().Results().SelectShown(ShownIndexOf(1));
    C().Ui().FavButton->click();
    EXPECT_EQ(C().Shell().StatusText(),
        "Added to your favorites. Choose \"\u2605 Favorites\" in the list menu to see only them.");
    // The versions are asked for through the current game, and exactly two are required because
    // the switch by index below relies on it.
    const QList<CatGamePtr> versions = C().Results().VersionsOf(C().CurrentGame());
    ASSERT_EQ(versions.size(), 2);
    for (const CatGamePtr& version : versions) {
        C().ShowGame(version);
        EXPECT_EQ(C().Ui().FavButton->text(), "\u2605") << version->Name.toStdString();
    }
    // Through the chooser as well.
    C().Ui().VersionMenu->setCurrentIndex(1 - C().Ui().VersionMenu->currentIndex());
    EXPECT_EQ(C().Ui().FavButton->text(), "\u2605");
    C().Results().SelectShown(ShownIndexOf(2));
    // A game without the mark gets the hollow star, U+2606, so the button is updated for each game
    // shown and does not keep the filled one.
    EXPECT_EQ(C().Ui().FavButton->text(), "\u2606");
}

TEST_F(ResultsWindow, PickingAVersionShowsItInItsRow)
{
    C().Results().SelectShown(2);
    ASSERT_EQ(C().Ui().VersionMenu->count(), 2);
    const int other = C().Ui().VersionMenu->currentIndex() == 0 ? 1 : 0;
    // The game is read from the entry before the switch, so the checks have a fixed object to
    // compare with even if the chooser is filled anew.
    const CatGamePtr picked = C().Ui().VersionMenu->itemData(other).value<CatGamePtr>();
    C().Ui().VersionMenu->setCurrentIndex(other);
    EXPECT_EQ(C().CurrentGame(), picked);
    // The key ends in the title id and the value is the config id of the version, so there is one
    // remembered version for each title.
    EXPECT_EQ(Prefs::Read(QStringLiteral("ver_1"), ""), QString::number(picked->ConfigID));
    // The row widget and the shown list each hold the game, and both must change. If only one did,
    // the row and the actions taken on it would be about different versions.
    EXPECT_EQ(ResultRows::GameAt(C().Ui().GameList, 2), picked);
    EXPECT_EQ(C().Results().Shown()[2], picked);

    // A new list puts the chosen version first too.
    C().Results().RefillAll();
    C().RefreshResults();
    EXPECT_EQ(C().Results().Shown()[2], picked);
}

TEST_F(ResultsWindow, MenuBelowTheRowsOffersOnlyTheListActions)
{
    // Two pixels above the lower edge of the viewport, where the few rows do not reach. The same
    // point serves all three menus.
    const QPoint below(10, C().Ui().GameList->viewport()->height() - 2);
    QMenu plain;
    EXPECT_EQ(MenuAt(below, plain), QStringList{"Pick a random game from these"});
    // One letter is enough to make the list a searched one, which adds the entry that undoes the
    // search, while several games remain for the random pick.
    Search("e");
    QMenu searched;
    EXPECT_EQ(MenuAt(below, searched), (QStringList{"Show all games", "-", "Pick a random game from these"}));
    Search("");
    const int sports = FilterRowOf("Sports");
    ASSERT_GE(sports, 0);
    ClickFilter(sports, true);
    // With a single game left a random pick has no choice to make. The menu stays empty and the
    // handler returns false to say there is nothing to open.
    ASSERT_EQ(C().Results().Shown().size(), 1);
    QMenu one;
    EXPECT_FALSE(C().Results().OnListMenu(C().Ui().GameList, one, below.x(), below.y()));
    EXPECT_TRUE(one.isEmpty());
}

TEST_F(ResultsWindow, SimilarGamesAndTheirStatusLine)
{
    C().Results().SelectShown(ShownIndexOf(2));
    C().Results().GameMenuPicked("SIMILAR");
    // Alien Breed and The Chaos Engine share the top-down shooters tag.
    EXPECT_EQ(Column(0), (QStringList{"Alien Breed", "The Chaos Engine  (2 versions)"}));
    EXPECT_EQ(C().Shell().StatusText(),
        "2 games like Alien Breed (the same tag). Clear filters shows all games again.");
    QMenu menu;
    EXPECT_EQ(MenuFor(0, menu).first(), "Show all games");

    // Lemmings has no tag: its own versions, ungrouped here to see both.
    C().Pages().SetGroupedForTest(false);
    // The version is found by config id in the whole catalogue, not in the shown list, which at
    // this point holds only the similar games from the step before.
    const auto lemmings = std::find_if(C().Cat()->Games.cbegin(), C().Cat()->Games.cend(),
        [](const CatGamePtr& game) { return game->ConfigID == LemmingsAdf; });
    ASSERT_NE(lemmings, C().Cat()->Games.cend());
    C().Results().FindSimilar(*lemmings);
    EXPECT_EQ(Column(0), (QStringList{"Lemmings (ADF)", "Lemmings"}));
    EXPECT_EQ(C().Shell().StatusText(),
        "2 games like Lemmings (its versions only: no similar-games tag set yet). Clear filters shows all "
        "games "
        "again.");

    // A game made by hand with a local path stands for the player's own configuration. It is
    // refused with a message and the two rows of the last search stay.
    auto own = CatGamePtr::create();
    own->Name = "Mine";
    own->LocalPath = "/c/Mine.fs-uae";
    C().Results().FindSimilar(own);
    EXPECT_EQ(
        C().Shell().StatusText(), "Your own configurations have no genre or tags to find similar games by.");
    EXPECT_EQ(C().Ui().GameList->RowCount(), 2);
}

TEST_F(ResultsWindow, RandomPickShowsAnotherGameAndScrollsToIt)
{
    C().Results().SelectShown(0);
    // One round could pass by luck, so ten are played. Each pick must differ from the game before
    // it and come from the shown list.
    for (int i = 0; i < 10; ++i) {
        const CatGamePtr current = C().CurrentGame();
        C().Results().GameMenuPicked("random");
        EXPECT_NE(C().CurrentGame(), current);
        ASSERT_TRUE(C().Shell().StatusText().startsWith("Random pick: "));
        // "Random pick: " is 13 characters long, so the rest of the text is the name as the window
        // displays it.
        EXPECT_EQ(C().Shell().StatusText().mid(13), C().ShowName(C().CurrentGame()->Name));
        EXPECT_TRUE(C().Results().Shown().contains(C().CurrentGame()));
    }
    Search("soccer");
    C().Results().SelectShown(0);
    C().Results().PickRandomGame();
    // With one game in the list the rule of picking another cannot hold, and the pick must end on
    // that same game.
    EXPECT_EQ(C().CurrentGame()->TitleID, 4);
}

TEST_F(ResultsWindow, PlayWithOthersOpensTheHostPageAndHostsWhenTheLobbyIsOn)
{
    // Hosting needs the lobby switched on and no game running. The page, list and selection are
    // checked alike for all three cases, since they must change whether or not hosting starts.
    struct Case {
        const char* name;
        bool useLobby;
        bool emuBusy;
        bool hosts;
    } const cases[] = {
        {"lobby on", true, false, true},
        {"lobby off", false, false, false},
        {"a game running", true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each round ends on the Host page, so the next has to go back to Play first to show that
        // the switch happens again.
        C().SetMode(Page::Play);
        Prefs::Write("use_lobby", c.useLobby ? "1" : "0");
        C().Running().SetBusyForTest(c.emuBusy);
        const CatGamePtr game = C().Results().Shown()[ShownIndexOf(4)];
        C().Results().PlayWithOthers(game);
        // Hosting is recognised by the name of the last step the app recorded. Renaming that step
        // would break this check though the behaviour stayed the same.
        EXPECT_EQ(App::LastStep().startsWith(QLatin1String("MainController.HostSession")), c.hosts);
        EXPECT_EQ(C().Shell().CurrentPage(), Page::Host);
        EXPECT_EQ(C().Ui().GameList, C().Ui().ListHost);
        EXPECT_EQ(C().CurrentGame(), game);
        // The row is searched for in the list of the Host page, which is now the active one,
        // because its place there need not match the one on the Play page.
        const int row = ResultRows::RowOf(C().Ui().GameList, game.data());
        ASSERT_GE(row, 0);
        EXPECT_TRUE(C().Ui().GameList->RowSelected(row));
    }
    C().Running().SetBusyForTest(false);

    // A version the Host list does not show is shown on the page all the same.
    C().SetMode(Page::Play);
    const auto cd32 = std::find_if(C().Cat()->Games.cbegin(), C().Cat()->Games.cend(),
        [](const CatGamePtr& game) { return game->ConfigID == LemmingsCd32; });
    ASSERT_NE(cd32, C().Cat()->Games.cend());
    C().Results().PlayWithOthers(*cd32);
    EXPECT_EQ(C().Shell().CurrentPage(), Page::Host);
    EXPECT_EQ(C().CurrentGame(), *cd32);
    EXPECT_EQ(C().GamePageView().PanelGame(), *cd32);

    // In a lobby this computer hosts, the game goes to the lobby's page and the lobby.
    C().Lobby().SetInLobby(true);
    C().Lobby().SetIsHost(true);
    C().Lobby().SetTab(Page::Play);
    // Taken from the shown list afresh, since the call before it left the window on the Host page.
    const CatGamePtr superfrog = C().Results().Shown()[ShownIndexOf(5)];
    C().Results().PlayWithOthers(superfrog);
    EXPECT_EQ(C().Lobby().Game(), superfrog);
    EXPECT_FALSE(C().Lobby().Picking());
    EXPECT_EQ(C().Shell().CurrentPage(), Page::Play);
    EXPECT_EQ(C().CurrentGame(), superfrog);
    // The lobby is left before the last case, so that case runs under the same conditions as the
    // first ones.
    C().Lobby().SetInLobby(false);

    // No game: nothing at all.
    C().SetMode(Page::Play);
    C().Results().PlayWithOthers({});
    EXPECT_EQ(C().Shell().CurrentPage(), Page::Play);
}

TEST_F(ResultsWindow, AskInChatSwitchesToTheFriendsPage)
{
    // Without a game the request is dropped and the page stays Play. That makes the later switch
    // to Friends the work of the menu command alone.
    C().Results().AskInChat({});
    EXPECT_EQ(C().Shell().CurrentPage(), Page::Play);
    C().Results().SelectShown(ShownIndexOf(1));
    C().Results().GameMenuPicked("chatask");
    EXPECT_EQ(C().Shell().CurrentPage(), Page::Friends);
}

} // namespace
