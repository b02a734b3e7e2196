/*
 * Checks how a page's state moves between the store in Pages and the controls that Play and Host
 * share: the search box, preset menu, filter map, list settings and current game. SetModeState or
 * SaveModeState fills the store, and RestoreModeState puts a state back, lists the matching games
 * and settles which game the game page shows. Filter maps and games are held by shared pointer, so
 * many checks compare identity rather than content. After a catalogue is replaced, RemapModeStates
 * must run, because stored games still point into the old one.
 */
#include "PagesFixture.h"

#include "mainwindow/gamepage/GameView.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/results/ResultList.h"

#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QScrollBar>

namespace {

class PageStateTest : public PagesTest {
protected:
    void SetUp() override
    {
        shell.folder.Write("UserData/pref-view.txt", "list");
        Start();
        // The preset menu with one own list: own list 0 exists, own list 5 does not.
        QComboBox* presets = C().Ui().PresetMenu;
        // Clearing and refilling a combo box changes its current index and emits signals, so this
        // happens while the shell is marked busy.
        WindowShell::BusyScope busy(C().Shell());
        presets->clear();
        for (const char* tag : {"all", "fav", "local", "my:0", "custom"})
            presets->addItem(QString::fromLatin1(tag), QString::fromLatin1(tag));
        busy.End();
    }

    // Stores a Play page state and restores it.
    void Restore(const PageState& state) const
    {
        // RestoreModeState reads from the store, so the state has to be put there first.
        C().Pages().SetModeState(Page::Play, state);
        C().Pages().RestoreModeState(Page::Play);
    }

    // Null if the id is not in the catalogue now loaded; the tests compare these pointers
    // directly.
    CatGamePtr Game(qint64 configId) const
    {
        for (const CatGamePtr& game : C().Cat()->Games) {
            if (game->ConfigID == configId)
                return game;
        }
        return {};
    }
};

TEST_F(PageStateTest, PresetTagShownForTheStoredOne)
{
    // LocalOnly wins over any stored tag. Otherwise a tag the menu holds is kept, whatever its
    // case: "MY:0" becomes "my:0". For the rest, including "local" without LocalOnly, an active
    // filter gives "own", then FavOnly gives "fav", then "all". So "local" with both a filter and
    // FavOnly on shows "own".
    struct Case {
        const char* stored;
        bool localOnly;
        bool filterOn;
        bool favOnly;
        const char* shown;
    } const cases[] = {
        {"all", true, false, false, "local"},
        {"my:0", true, true, true, "local"},
        {"all", false, true, false, "all"},
        {"fav", false, false, true, "fav"},
        {"my:0", false, false, false, "my:0"},
        {"own", false, true, false, "own"},
        {"local", false, true, true, "own"},
        {"my:5", false, true, false, "own"},
        {"whatever", false, true, false, "own"},
        {"own", false, false, true, "fav"},
        {"my:5", false, false, true, "fav"},
        {"local", false, false, false, "all"},
        {"MY:0", false, false, false, "my:0"},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.stored);
        PageState state;
        state.Preset = QString::fromLatin1(t.stored);
        state.List.LocalOnly = t.localOnly;
        state.List.FavOnly = t.favOnly;
        if (t.filterOn) {
            auto action = CatFilterStatePtr::create();
            action->Opts.insert(SmallCat::Action);
            state.States->insert(SmallCat::Genre, action);
        }
        Restore(state);
        EXPECT_EQ(C().Filters().PresetTag(), t.shown);
        // Restoring must leave the shell free again.
        EXPECT_FALSE(C().Shell().Busy());
    }
}

TEST_F(PageStateTest, RestorePutsBackEveryFieldAndTheSearchWords)
{
    PageState state;
    auto from1991 = CatFilterStatePtr::create();
    from1991->HasMin = true;
    from1991->MinValue = 1991;
    state.States->insert(SmallCat::Year, from1991);
    // The box gets the text back exactly as stored, while the search words are split at spaces,
    // lower-cased and stripped of empty parts: "chaos" and "engine".
    state.Query = QStringLiteral("  Chaos  Engine ");
    state.Preset = QStringLiteral("fav");
    state.List.HotMode = 1;
    state.List.NeverOnly = true;
    state.List.ListLimit = 25;
    state.List.ListReverse = true;
    state.List.FavOnly = true;
    // The query does not name this game, yet it must stay the current one: a stored game is not
    // swapped for a listed one.
    state.Game = Game(SmallCat::Superfrog);
    state.List.SimilarTo = Game(SmallCat::AlienBreed);
    Restore(state);
    MainController& c = C();
    // Compares addresses: the page gets the very filter object that was stored, not a copy of it.
    EXPECT_EQ(c.Cat()->States->value(SmallCat::Year).data(), state.States->value(SmallCat::Year).data());
    EXPECT_EQ(c.Ui().SearchBox->text(), state.Query);
    EXPECT_EQ(c.Cat()->QueryWords, QStringList({"chaos", "engine"}));
    EXPECT_EQ(c.Pages().List(), state.List);
    EXPECT_EQ(c.CurrentGame(), state.Game);
    EXPECT_EQ(c.GamePageView().PanelGame(), state.Game);
    // The plays column is titled for the page's own period.
    EXPECT_EQ(c.Ui().GameList->Heading(5), "24h");
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListPlay);
}

TEST_F(PageStateTest, APageWithoutStateStartsReset)
{
    MainController& c = C();
    const CatGamePtr larry = Game(SmallCat::Larry);
    // Each shared setting is first moved away from its default, so that anything the reset forgets
    // shows up below.
    c.Cat()->State(SmallCat::Genre).Opts.insert(SmallCat::Puzzle);
    c.Ui().SearchBox->setText(QStringLiteral("x"));
    c.Pages().List().HotMode = 3;
    c.Pages().List().NeverOnly = c.Pages().List().ListReverse = c.Pages().List().FavOnly
        = c.Pages().List().LocalOnly = true;
    c.Pages().List().ListLimit = 4;
    c.SetCurrentGame(larry);
    c.Pages().List().SimilarTo = larry;
    // Keeps hold of Play's row data, so that its address can be compared with that of the rows
    // made for Host.
    const GameArray playShown = c.Results().Shown();
    c.Pages().ForgetModeState(Page::Host);
    // Host is made current before it is restored, as on a real page change.
    c.Shell().SetCurrentPage(Page::Host);
    c.Pages().RestoreModeState(Page::Host);
    c.Shell().SetCurrentPage(Page::Play);
    // Still Host's list although Play is current again: it is the restore that moves GameList, not
    // the page number.
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListHost);
    EXPECT_TRUE(c.Cat()->States->isEmpty());
    EXPECT_TRUE(c.Ui().SearchBox->text().isEmpty());
    EXPECT_EQ(c.Filters().PresetTag(), "all");
    EXPECT_EQ(c.Pages().List(), ListSettings());
    // Host's list is filled anew with every game, not with Play's rows, and its first game is shown.
    ASSERT_FALSE(c.Results().Shown().isEmpty());
    EXPECT_NE(c.Results().Shown().constData(), playShown.constData());
    EXPECT_EQ(c.Ui().ListHost->RowCount(), c.Results().Shown().size());
    EXPECT_FALSE(c.Results().RowsKey().isEmpty());
    // If Larry came first, the next checks would also pass with the old game simply left in place.
    ASSERT_NE(c.Results().Shown().first(), larry);
    EXPECT_EQ(c.CurrentGame(), c.Results().Shown().first());
    EXPECT_EQ(c.GamePageView().PanelGame(), c.Results().Shown().first());
    EXPECT_TRUE(c.Ui().ListHost->RowSelected(0));
}

TEST_F(PageStateTest, ScrollPositionsAreKeptWithinTheirRange)
{
    MainController& c = C();
    // A list a few rows high, so that it scrolls.
    c.Ui().GameList->resize(c.Ui().GameList->width(), 50);
    // Fills the list at its new height, so that the scroll range read next is the one the cases
    // meet.
    Restore(PageState());
    ASSERT_GE(c.Ui().GameList->RowCount(), 5);
    const int lastTop = c.Ui().GameList->verticalScrollBar()->maximum();
    // The first case needs position 2 to lie inside the range, short of its end.
    ASSERT_GT(lastTop, 2);
    // A stored position is held between 0 and the last one: 500 becomes lastTop and -3 becomes 0.
    // With no rows there is nothing to scroll, so 7 becomes 0 as well.
    struct Case {
        int stored;
        const char* query; // "zzz" lists no game
        int top;
    } const cases[] = {{2, "", 2}, {500, "", lastTop}, {-3, "", 0}, {7, "zzz", 0}};
    for (const Case& t : cases) {
        SCOPED_TRACE(t.stored);
        PageState state;
        state.Query = QString::fromLatin1(t.query);
        // A page with its own game: one without has its first row selected afterwards, brought into view.
        state.Game = Game(SmallCat::AlienBreed);
        state.Scroll = t.stored;
        Restore(state);
        // Only the "zzz" query may empty the list; otherwise a position of 0 would prove nothing.
        EXPECT_EQ(c.Ui().GameList->RowCount() == 0, QByteArray(t.query) == "zzz");
        EXPECT_EQ(c.Ui().GameList->ScrollPosition(), t.top);
    }
    // A low grid: its content is taller than the grid, so the range is the content's.
    c.Ui().Grid->resize(c.Ui().Grid->width(), 50);
    PageState state;
    state.GScroll = 1000;
    Restore(state);
    // Guards both grid checks: 1000 is cut to the maximum, and 120 must fit so that it comes back
    // unchanged.
    ASSERT_GT(c.Ui().GridScroll->maximum(), 120);
    EXPECT_EQ(c.Ui().GridScroll->value(), c.Ui().GridScroll->maximum());
    state.GScroll = 120;
    Restore(state);
    EXPECT_EQ(c.Ui().GridScroll->value(), 120);
}

TEST_F(PageStateTest, SavingTakesTheSharedControlsAsTheyAre)
{
    MainController& c = C();
    c.Ui().SearchBox->setText(QStringLiteral("breed"));
    c.Filters().SetPresetTag(QStringLiteral("my:0"));
    c.Pages().List().HotMode = 2;
    c.Pages().List().ListLimit = 9;
    c.SetCurrentGame(Game(SmallCat::AlienBreed));
    // Saved twice, so that the second save is seen to replace the first.
    c.Pages().SaveModeState(Page::Play);
    ASSERT_EQ(c.Pages().ModeStates().value(Page::Play).Query, "breed");
    c.Ui().SearchBox->setText(QStringLiteral("second"));
    // Sets known rows and a known key, to be found again in the saved state.
    c.Results().KeepShown(GameArray{Game(SmallCat::AlienBreed)}, QStringLiteral("rows-1"));
    c.Pages().SaveModeState(Page::Play);
    const PageState saved = c.Pages().ModeStates().value(Page::Play);
    EXPECT_EQ(saved.Query, "second");
    EXPECT_EQ(saved.Preset, "my:0");
    EXPECT_EQ(saved.List.HotMode, 2);
    EXPECT_EQ(saved.List.ListLimit, 9);
    EXPECT_EQ(saved.Game, c.CurrentGame());
    ASSERT_TRUE(saved.Shown.has_value());
    // The same address means the saved rows share their data with the list shown.
    EXPECT_EQ(saved.Shown->constData(), c.Results().Shown().constData());
    EXPECT_EQ(saved.RowsKey, "rows-1");
    // The page keeps the catalogue's own filter map, not a copy: a filter set after the save, even on an
    // attribute that had none, is in the saved state too.
    c.Pages().SaveModeState(Page::Play);
    // Compares the pointers to the maps, not what is in them.
    EXPECT_EQ(c.Pages().ModeStates().value(Page::Play).States, c.Cat()->States);
    c.Cat()->State(SmallCat::Genre).Opts.insert(SmallCat::Action);
    const CatFilterStatesPtr kept = c.Pages().ModeStates().value(Page::Play).States;
    ASSERT_TRUE(kept->contains(SmallCat::Genre));
    EXPECT_TRUE(kept->value(SmallCat::Genre)->Opts.contains(SmallCat::Action));
}

TEST_F(PageStateTest, GamePageShowsTheStoredGameOrTheFirstShown)
{
    MainController& c = C();
    const CatGamePtr frog = Game(SmallCat::Superfrog);
    const CatGamePtr breed = Game(SmallCat::AlienBreed);

    // The game page already shows the game with its pictures: they are not loaded again.
    c.ShowGame(frog);
    GameView& page = c.GamePageView();
    // Placed under the page's current generation. Showing the game anew would drop the picture and
    // raise the generation, so both tell whether that happened.
    page.PlacePicture(1, page.Generation(), {}, QImage(4, 4, QImage::Format_RGB32));
    const qint64 generation = page.Generation();
    PageState same;
    same.Game = frog;
    Restore(same);
    EXPECT_EQ(c.CurrentGame(), frog);
    EXPECT_EQ(page.Pictures().Count(), 1);
    EXPECT_EQ(page.Generation(), generation);

    // Another game: shown anew.
    PageState other;
    other.Game = breed;
    Restore(other);
    EXPECT_EQ(c.GamePageView().PanelGame(), breed);
    EXPECT_TRUE(page.Pictures().IsEmpty());
    // The generation has moved on, which sets this game's pictures apart from those asked for
    // earlier.
    EXPECT_GT(page.Generation(), generation);

    // No game: the first one listed, its row selected.
    c.ShowGame(frog);
    PageState none;
    none.Query = QStringLiteral("lemmings");
    Restore(none);
    ASSERT_FALSE(c.Results().Shown().isEmpty());
    // Makes sure the game page really has to change for the checks that follow.
    ASSERT_NE(c.Results().Shown().first(), frog);
    EXPECT_EQ(c.Results().Shown().first()->TitleName, "Lemmings");
    EXPECT_EQ(c.CurrentGame(), c.Results().Shown().first());
    EXPECT_EQ(c.GamePageView().PanelGame(), c.Results().Shown().first());
    EXPECT_TRUE(c.Ui().GameList->RowSelected(0));

    // Nothing listed and no game: the game page stays as it was.
    c.ShowGame(frog);
    PageState empty;
    empty.Query = QStringLiteral("zzz");
    Restore(empty);
    EXPECT_TRUE(c.Results().Shown().isEmpty());
    // Here the two part ways: no game is current, but the game page still shows the last one.
    EXPECT_FALSE(c.CurrentGame());
    EXPECT_EQ(c.GamePageView().PanelGame(), frog);
}

TEST_F(PageStateTest, AReloadedCatalogueTakesTheGamesBackByFileAndFolder)
{
    MainController& c = C();
    // These shared pointers keep the old games alive after the catalogue is replaced, so they can
    // still be compared.
    const CatGamePtr frog = Game(SmallCat::Superfrog);
    const CatGamePtr larry = Game(SmallCat::Larry);
    PageState play;
    play.Game = frog;
    play.List.SimilarTo = larry;
    play.Shown = GameArray{frog, larry};
    play.RowsKey = QStringLiteral("k");
    c.Pages().SetModeState(Page::Play, play);
    PageState host;
    host.Game = larry;
    c.Pages().SetModeState(Page::Host, host);

    // The new catalogue: Superfrog's file in other letters, Larry gone.
    CatalogueFixture next = SmallCatalogue();
    // The id stays the same and only the case of the file name changes, so the match by file must
    // ignore case.
    next.Statement(QStringLiteral("UPDATE configs SET config_file = upper(config_file) WHERE config_id = %1")
                       .arg(SmallCat::Superfrog));
    next.Statement(QStringLiteral("DELETE FROM configs WHERE config_id = %1").arg(SmallCat::Larry));
    QDir().mkpath(shell.folder.File("next"));
    // The new catalogue has to be in place before the remap, which looks the stored games up in
    // it.
    c.SetCat(next.Load(shell.folder.File("next")));
    ASSERT_TRUE(c.Cat());
    c.Pages().RemapModeStates();

    const PageState remapped = c.Pages().ModeStates().value(Page::Play);
    ASSERT_TRUE(remapped.Game);
    // The game must be the new catalogue's object, even though its id is the same.
    EXPECT_NE(remapped.Game, frog);
    EXPECT_EQ(remapped.Game->ConfigID, SmallCat::Superfrog);
    // A game the new catalogue lacks becomes null instead of staying as an old object.
    EXPECT_FALSE(remapped.List.SimilarTo);
    // The stored rows point to old games, so they are dropped along with their key and the list
    // has to be filled again.
    EXPECT_FALSE(remapped.Shown.has_value());
    EXPECT_TRUE(remapped.RowsKey.isEmpty());
    EXPECT_FALSE(c.Pages().ModeStates().value(Page::Host).Game);
    // A page without a game can be remapped too: null gives null.
    EXPECT_FALSE(c.Pages().NewGameFor(CatGamePtr()));
}

} // namespace
