/*
 * Drives a whole started window from page to page, by a tab click or by SetMode, and checks what
 * the switch leaves behind in the controls, the settings and the status line. Play and Host share
 * one search box, one set of filter states and one set of list settings, so much of the checking
 * is about whose view those hold and when it is put into or taken out of ModeStates. Files and
 * settings that a test depends on at start are written before the window starts; C() gives the
 * running controller afterwards. Timer-driven parts are tested by setting a very long or a very
 * short delay and then waiting.
 */
#include "PagesFixture.h"

#include "appearance/AmigaCheck.h"
#include "mainwindow/broadcast/Twitch.h"
#include "mainwindow/controllers/PadInput.h"
#include "mainwindow/lobby/LobbyClient.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/results/ResultList.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTextEdit>

#include <functional>
#include <set>

namespace {

// One row of the visibility table. The control is a function rather than a pointer because the
// table is built without a controller: the widget is looked up when the row is checked.
struct Shown {
    const char* name;
    std::function<QWidget*(const MainController&)> control;
    std::set<Page> pages;
};

// Which page shows which control, in list view, for a computer that is no streamer client and runs
// no scripts.
std::vector<Shown> ListViewTable()
{
    // Named sets for the combinations that come back often. A row with pages of its own, such as
    // SlotMenu on Join and Host, spells them out instead.
    const std::set<Page> listPages{Page::Play, Page::Host};
    const std::set<Page> gamePages{Page::Play, Page::Join, Page::Host};
    // An empty set makes the lookup count 0 on whatever page is shown, so the row demands that the
    // control stays hidden. Such rows catch a control that leaks in from another mode, such as the
    // thumbnail grid in list view.
    const std::set<Page> never;
    const std::set<Page> every{Page::Play, Page::Join, Page::Host, Page::Options, Page::Friends};
    // The rows hold for list view and default settings. A setting that reveals a control, such as
    // streamer_client for ObsButton, belongs in a test of its own, or its row here would no longer
    // be right. CountLabel is left out because its visibility also depends on the room in the
    // layout.
    return {
        {"SearchBox", [](const MainController& c) { return c.Ui().SearchBox.data(); }, listPages},
        {"PresetMenu", [](const MainController& c) { return c.Ui().PresetMenu.data(); }, listPages},
        {"ViewMenu", [](const MainController& c) { return c.Ui().ViewMenu.data(); }, listPages},
        {"FiltersTitle", [](const MainController& c) { return c.Ui().FiltersTitle.data(); }, listPages},
        {"ClearButton", [](const MainController& c) { return c.Ui().ClearButton.data(); }, listPages},
        {"FilterList", [](const MainController& c) { return c.Ui().FilterList.data(); }, listPages},
        {"ListPlay", [](const MainController& c) { return c.Ui().ListPlay.data(); }, {Page::Play}},
        {"ListHost", [](const MainController& c) { return c.Ui().ListHost.data(); }, {Page::Host}},
        {"Grid", [](const MainController& c) { return c.Ui().Grid.data(); }, never},
        {"GridScroll", [](const MainController& c) { return c.Ui().GridScroll.data(); }, never},
        {"ServerHealthBar", [](const MainController& c) { return c.Ui().ServerHealthBar.data(); },
            {Page::Join}},
        {"RefreshButton", [](const MainController& c) { return c.Ui().RefreshButton.data(); }, {Page::Join}},
        {"SessionList", [](const MainController& c) { return c.Ui().SessionList.data(); }, {Page::Join}},
        {"StreamerCheck", [](const MainController& c) { return c.Ui().StreamerCheck.data(); }, never},
        {"ObsButton", [](const MainController& c) { return c.Ui().ObsButton.data(); }, never},
        {"ScriptsCheck", [](const MainController& c) { return c.Ui().ScriptsCheck.data(); }, never},
        {"Shot", [](const MainController& c) { return c.Ui().Shot.data(); }, gamePages},
        {"PrevButton", [](const MainController& c) { return c.Ui().PrevButton.data(); }, gamePages},
        {"NextButton", [](const MainController& c) { return c.Ui().NextButton.data(); }, gamePages},
        {"ShotLabel", [](const MainController& c) { return c.Ui().ShotLabel.data(); }, gamePages},
        {"TitleLabel", [](const MainController& c) { return c.Ui().TitleLabel.data(); }, gamePages},
        {"FactsArea", [](const MainController& c) { return c.Ui().FactsArea.data(); }, gamePages},
        {"NotesArea", [](const MainController& c) { return c.Ui().NotesArea.data(); }, gamePages},
        {"ControllerLabel", [](const MainController& c) { return c.Ui().ControllerLabel.data(); }, gamePages},
        {"ControllerMenu", [](const MainController& c) { return c.Ui().ControllerMenu.data(); }, gamePages},
        {"ActionButton", [](const MainController& c) { return c.Ui().ActionButton.data(); }, gamePages},
        {"ControllerMore", [](const MainController& c) { return c.Ui().ControllerMore.data(); },
            {Page::Play}},
        {"MapWarning", [](const MainController& c) { return c.Ui().MapWarning.data(); }, never},
        {"FavButton", [](const MainController& c) { return c.Ui().FavButton.data(); }, listPages},
        {"SimilarButton", [](const MainController& c) { return c.Ui().SimilarButton.data(); }, listPages},
        {"StateLabel", [](const MainController& c) { return c.Ui().StateLabel.data(); }, listPages},
        {"StateMenu", [](const MainController& c) { return c.Ui().StateMenu.data(); }, listPages},
        {"SlotLabel", [](const MainController& c) { return c.Ui().SlotLabel.data(); },
            {Page::Join, Page::Host}},
        {"SlotMenu", [](const MainController& c) { return c.Ui().SlotMenu.data(); },
            {Page::Join, Page::Host}},
        {"PlayersLabel", [](const MainController& c) { return c.Ui().PlayersLabel.data(); }, {Page::Host}},
        {"PlayersMenu", [](const MainController& c) { return c.Ui().PlayersMenu.data(); }, {Page::Host}},
        {"HostServerLabel", [](const MainController& c) { return c.Ui().HostServerLabel.data(); },
            {Page::Host}},
        {"HostServerMenu", [](const MainController& c) { return c.Ui().HostServerMenu.data(); },
            {Page::Host}},
        {"HostVisPop", [](const MainController& c) { return c.Ui().HostVisPop.data(); }, {Page::Host}},
        {"StreamCheck", [](const MainController& c) { return c.Ui().StreamCheck.data(); }, {Page::Host}},
        {"TwitchButton", [](const MainController& c) { return c.Ui().TwitchButton.data(); }, {Page::Host}},
        {"TabBar", [](const MainController& c) { return c.Ui().TabBar.data(); }, every},
        {"LogoCanvas", [](const MainController& c) { return c.Splash().Logo(); }, every},
        {"StatusLabel", [](const MainController& c) { return c.Shell().StatusLabel(); }, every},
        {"Splash", [](const MainController& c) { return c.Splash().Cover(); }, never},
    };
}

// Within this unnamed namespace the fixture hides the program's class of the same name, so the
// tests reach the real page switch through C().Pages().
class PageSwitch : public PagesTest {
protected:
    // Starts the window with the list instead of the thumbnails, which a plain Start() comes up
    // with. The argument is the settings text, one name=value per line.
    void StartInListView(const QByteArray& settings = {})
    {
        // Must come before Start(), as the view preference has to be on disk when the window comes
        // up.
        shell.folder.Write("UserData/pref-view.txt", "list");
        Start(settings);
    }

    // Compares each row of the table with what is visible now. The page is passed in and not read
    // from the shell, so the caller has to check first that the switch really arrived there.
    void ExpectPageShows(const std::vector<Shown>& table, Page page) const
    {
        for (const Shown& row : table) {
            // A missing control ends this helper, not the calling test: an ASSERT returns from the
            // function it stands in. The rows after it then go unchecked for that page.
            const QWidget* control = row.control(C());
            ASSERT_TRUE(control) << row.name;
            // Checks both directions: a control missing from its page fails, and so does one shown
            // on a page that is not in its set. For FavButton on Join the count is 0, so it must
            // be hidden.
            EXPECT_EQ(Shows(control), row.pages.count(page) == 1) << row.name << " on page " << int(page);
        }
    }
};

TEST_F(PageSwitch, EachTabShowsItsPageAndItsControls)
{
    StartInListView();
    const std::vector<Shown> table = ListViewTable();
    // Tabs in bar order: Friends stands before Options.
    const Page pageOfTab[] = {Page::Play, Page::Join, Page::Host, Page::Friends, Page::Options};
    // Starts at 1 because Play is already shown; tab 0 comes after Options, so Play is really
    // entered. The last two steps add Play to Host and Host to Join, so controls are checked after
    // different predecessors too.
    for (const int tab : {1, 2, 3, 4, 0, 2, 1}) {
        SCOPED_TRACE(tab);
        ClickTab(tab);
        ASSERT_EQ(C().Shell().CurrentPage(), pageOfTab[tab]);
        ExpectPageShows(table, pageOfTab[tab]);
        // The label needs two things, a list page and room for it, so a window too narrow or low
        // for it must hide it on Play and Host as well.
        const bool countRoom = !C().Layout()->CountNoRoom();
        EXPECT_EQ(Shows(C().Ui().CountLabel),
            countRoom
                && (C().Shell().CurrentPage() == Page::Play || C().Shell().CurrentPage() == Page::Host));
    }
}

// ScriptsCheck follows either setting: streamer_client=1 alone shows it although run_scripts is
// not given, while run_scripts=1 alone shows it without the two streamer controls.
TEST_F(PageSwitch, JoinPageExtrasFollowStreamerAndScriptSettings)
{
    struct Case {
        const char* settings;
        bool streamer;
        bool scripts;
    } const cases[] = {
        {"streamer_client=1\n", true, true},
        {"run_scripts=1\n", false, true},
        {"run_scripts=0\n", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        // A window of its own for each case, with the settings written before it opens, so nothing
        // carries over from the case before.
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        fresh.Settings(c.settings);
        fresh.OpenShown();
        ASSERT_TRUE(fresh.WaitUntilStarted());
        MainController& controller = fresh.Controller();
        controller.SetMode(Page::Join);
        EXPECT_EQ(Shows(controller.Ui().StreamerCheck), c.streamer);
        EXPECT_EQ(Shows(controller.Ui().ObsButton), c.streamer);
        EXPECT_EQ(Shows(controller.Ui().ScriptsCheck), c.scripts);
        // The extras belong to Join alone, so leaving must hide them again even where the settings
        // turn them on.
        controller.SetMode(Page::Play);
        EXPECT_FALSE(Shows(controller.Ui().StreamerCheck));
        EXPECT_FALSE(Shows(controller.Ui().ScriptsCheck));
    }
}

// Both list pages share the one grid, whereas in list view each has a list widget of its own. Both
// lists must therefore be hidden on both pages.
TEST_F(PageSwitch, ThumbnailViewShowsTheGridInPlaceOfTheList)
{
    Start();
    // Guards the premise: without thumbnails as the starting view the checks below would test the
    // wrong mode.
    ASSERT_TRUE(C().Pages().ThumbView());
    for (const Page page : {Page::Play, Page::Host}) {
        C().SetMode(page);
        EXPECT_TRUE(Shows(C().Ui().Grid));
        EXPECT_TRUE(Shows(C().Ui().GridScroll));
        EXPECT_FALSE(Shows(C().Ui().ListPlay));
        EXPECT_FALSE(Shows(C().Ui().ListHost));
    }
    C().SetMode(Page::Join);
    EXPECT_FALSE(Shows(C().Ui().Grid));
    EXPECT_FALSE(Shows(C().Ui().GridScroll));
}

// Two memories are compared step by step. The setting follows Play, Join and Host, while
// LastCatMode follows only Play and Host. After Host then Join the setting is "1" but LastCatMode
// is still Host; Options and Friends change neither.
TEST_F(PageSwitch, TabSettingRecordsOnlyTheListAndJoinPages)
{
    StartInListView();
    struct Step {
        Page page;
        const char* tab;
        Page lastCatMode;
    } const steps[] = {
        {Page::Host, "2", Page::Host},
        {Page::Join, "1", Page::Host},
        {Page::Options, "1", Page::Host},
        {Page::Friends, "1", Page::Host},
        {Page::Play, "0", Page::Play},
        {Page::Options, "0", Page::Play},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(int(step.page));
        C().SetMode(step.page);
        EXPECT_EQ(C().Shell().CurrentPage(), step.page);
        // The fallback "<unset>" equals none of the expected values, so a setting that was never
        // written fails instead of passing by chance.
        EXPECT_EQ(Prefs::Read("tab", "<unset>"), step.tab);
        EXPECT_EQ(C().Pages().LastCatMode(), step.lastCatMode);
    }
    // The page already shown is applied again without writing the setting.
    C().SetMode(Page::Play);
    // A marker that no page writes: had the click on the shown tab stored its page, the value
    // would read "0".
    Prefs::Write("tab", "9");
    ClickTab(0);
    EXPECT_EQ(Prefs::Read("tab", ""), "9");
}

// Gives Play a search, a genre filter, a reversed order and a selection, then visits Host, changes
// other things there and returns. Each page must come back with its own values and none of the
// other's.
TEST_F(PageSwitch, PlayAndHostKeepTheirOwnFiltersSearchAndGame)
{
    StartInListView();
    MainController& c = C();
    ASSERT_EQ(c.Shell().CurrentPage(), Page::Play);
    c.Ui().SearchBox->setText(QStringLiteral("lemm"));
    // Asking for a state puts it into States, so the genre entry exists from here on. Its address
    // is kept to show later that the very same object comes back.
    CatFilterState& genre = c.Cat()->State(SmallCat::Genre);
    genre.Opts.insert(SmallCat::Puzzle);
    const CatFilterState* playState = &genre;
    c.Pages().List().ListReverse = true;
    // The option and the order were set directly on the data, so the results are worked out again
    // by hand before they are recorded.
    c.RefreshResults();
    ASSERT_GE(c.Results().Shown().size(), 1);
    // Takes the last shown game, so that with more than one result a fallback to the first row
    // would not pass as a restored selection.
    c.Results().SelectShown(c.Results().Shown().size() - 1);
    const CatGamePtr playGame = c.CurrentGame();
    ASSERT_TRUE(playGame);
    // Holding this copy keeps the shared storage alive, so an equal constData() later means the
    // same array and not a new one at a reused address.
    const GameArray playShown = c.Results().Shown();

    ClickTab(2);
    ASSERT_EQ(c.Shell().CurrentPage(), Page::Host);
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListHost);
    EXPECT_TRUE(c.Ui().SearchBox->text().isEmpty());
    EXPECT_TRUE(c.Cat()->States->isEmpty());
    EXPECT_FALSE(c.Pages().List().ListReverse);
    // Host lists its own games: every game, unfiltered.
    EXPECT_NE(c.Results().Shown().constData(), playShown.constData());
    // Play's filters leave fewer games than the catalogue has, so a longer list shows that they
    // did not follow to Host.
    EXPECT_GT(c.Results().Shown().size(), playShown.size());
    // A filter on a different category than Play's. If the pages shared their states, Players
    // would turn up on Play or Genre on Host.
    c.Cat()->State(SmallCat::Players).HasMin = true;
    c.Ui().SearchBox->setText(QStringLiteral("soccer"));

    ClickTab(0);
    ASSERT_EQ(c.Shell().CurrentPage(), Page::Play);
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListPlay);
    EXPECT_EQ(c.Ui().SearchBox->text(), "lemm");
    EXPECT_TRUE(c.Pages().List().ListReverse);
    EXPECT_EQ(c.CurrentGame(), playGame);
    ASSERT_TRUE(c.Cat()->States->contains(SmallCat::Genre));
    EXPECT_FALSE(c.Cat()->States->contains(SmallCat::Players));
    // The same filter-state object and the same list of shown games: nothing was copied.
    EXPECT_EQ(c.Cat()->States->value(SmallCat::Genre).data(), playState);
    EXPECT_EQ(c.Results().Shown().constData(), playShown.constData());
    // Host's own states are kept apart, in objects of their own.
    const PageState host = c.Pages().ModeStates().value(Page::Host);
    EXPECT_EQ(host.Query, "soccer");
    ASSERT_TRUE(host.States->contains(SmallCat::Players));
    EXPECT_FALSE(host.States->contains(SmallCat::Genre));
    EXPECT_NE(host.States->value(SmallCat::Players).data(), playState);
}

// Guards against a stale snapshot: Play already has one holding "old", and entering Join has to
// replace it before Play is put back from it.
TEST_F(PageSwitch, ComingBackFromJoinRestoresThePageAsTheUserLeftIt)
{
    StartInListView();
    MainController& c = C();
    // An older snapshot of Play exists from a visit to Host.
    c.Ui().SearchBox->setText(QStringLiteral("old"));
    c.SetMode(Page::Host);
    c.SetMode(Page::Play);
    ASSERT_EQ(c.Ui().SearchBox->text(), "old");

    struct Path {
        const char* query;
        std::vector<Page> pages;
    } const paths[] = {
        {"via join", {Page::Join, Page::Play}},
        {"via options", {Page::Options, Page::Join, Page::Play}},
        {"via friends", {Page::Friends, Page::Join, Page::Play}},
        {"via options and friends", {Page::Options, Page::Friends, Page::Join, Page::Play}},
    };
    int hot = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.query);
        // Changed since the last snapshot of Play.
        c.Ui().SearchBox->setText(QString::fromLatin1(path.query));
        // Counts up from 1 to 4, so each path has its own value and one restored from an earlier
        // path would be noticed.
        c.Pages().List().HotMode = ++hot;
        for (const Page page : path.pages)
            c.SetMode(page);
        EXPECT_EQ(c.Ui().SearchBox->text(), path.query);
        EXPECT_EQ(c.Pages().List().HotMode, hot);
        // None of the paths visits Host, so the page whose view the shared controls hold stays
        // Play throughout.
        EXPECT_EQ(c.Pages().LastCatMode(), Page::Play);
    }
}

// The view of Play is stored twice: once on entering Join and again on going from Join to Host.
// The second save is the one that catches HotMode 3, which was set after the first.
TEST_F(PageSwitch, JoinThenHostSavesPlayAgainAndRestoresHost)
{
    StartInListView();
    MainController& c = C();
    c.SetMode(Page::Host);
    c.Ui().SearchBox->setText(QStringLiteral("host words"));
    c.SetMode(Page::Play);
    c.Ui().SearchBox->setText(QStringLiteral("play words"));
    c.SetMode(Page::Join);
    ASSERT_EQ(c.Pages().ModeStates().value(Page::Play).Query, "play words");
    // The shared controls still hold Play while Join is shown: a change made meanwhile is Play's.
    c.Pages().List().HotMode = 3;
    c.SetMode(Page::Host);
    EXPECT_EQ(c.Pages().ModeStates().value(Page::Play).Query, "play words");
    EXPECT_EQ(c.Pages().ModeStates().value(Page::Play).List.HotMode, 3);
    EXPECT_EQ(c.Ui().SearchBox->text(), "host words");
    // Host was left with HotMode 0, so a 3 here would mean that Play's change had spilled over.
    EXPECT_EQ(c.Pages().List().HotMode, 0);
    EXPECT_EQ(c.Pages().LastCatMode(), Page::Host);
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListHost);
    EXPECT_EQ(Prefs::Read("tab", ""), "2");
}

TEST_F(PageSwitch, ClickingTheTabShownNeitherSavesNorRestores)
{
    StartInListView();
    MainController& c = C();
    for (const Page page : {Page::Play, Page::Host}) {
        SCOPED_TRACE(int(page));
        c.SetMode(page);
        // The first round finds no snapshot of Play; value() then gives an empty PageState, whose
        // Query differs from the text typed below, so a wrong save would still be seen.
        const PageState stored = c.Pages().ModeStates().value(page);
        WindowShell::BusyScope busy(c.Shell());
        c.Ui().SearchBox->setText(QStringLiteral("typed since"));
        // Ended before the click, so the click meets a window that is no longer busy and is
        // handled as a user's would be.
        busy.End();
        c.Pages().List().HotMode = 2;
        const GameArray shown = c.Results().Shown();
        ClickTab(TabGeometry::IndexOf(page));
        EXPECT_EQ(c.Shell().CurrentPage(), page);
        // Not restored: the shared controls are as the user left them.
        EXPECT_EQ(c.Ui().SearchBox->text(), "typed since");
        EXPECT_EQ(c.Pages().List().HotMode, 2);
        EXPECT_EQ(c.Results().Shown().constData(), shown.constData());
        // Not saved: the stored state is the one from before.
        EXPECT_EQ(c.Pages().ModeStates().value(page).Query, stored.Query);
        EXPECT_EQ(c.Pages().ModeStates().value(page).List.HotMode, stored.List.HotMode);
        // Put back so that the 2 does not go into Play's snapshot when the next round switches to
        // Host.
        c.Pages().List().HotMode = 0;
    }
}

TEST_F(PageSwitch, BackOnPlayWithNothingChangedKeepsItsRows)
{
    StartInListView();
    MainController& c = C();
    // At least two rows are needed, or the first and the last item would be the same and the
    // second comparison would add nothing.
    ASSERT_GT(c.Ui().ListPlay->RowCount(), 1);
    const GameArray shown = c.Results().Shown();
    ASSERT_EQ(shown.size(), c.Ui().ListPlay->RowCount());
    // The items are compared by address only and never read through these pointers, so the check
    // stays valid even if a rebuild had deleted them.
    const QTreeWidgetItem* first = c.Ui().ListPlay->topLevelItem(0);
    const QTreeWidgetItem* last = c.Ui().ListPlay->topLevelItem(c.Ui().ListPlay->RowCount() - 1);
    c.SetMode(Page::Host);
    ASSERT_EQ(c.Ui().GameList, c.Ui().ListHost);
    c.SetMode(Page::Play);
    // The same array of games and the same rows: nothing was computed into new rows.
    EXPECT_EQ(c.Results().Shown().constData(), shown.constData());
    EXPECT_EQ(c.Ui().ListPlay->RowCount(), shown.size());
    EXPECT_EQ(c.Ui().ListPlay->topLevelItem(0), first);
    EXPECT_EQ(c.Ui().ListPlay->topLevelItem(c.Ui().ListPlay->RowCount() - 1), last);
}

TEST_F(PageSwitch, AControllerWarningShowsOnThePagesWithAGamePage)
{
    // A chosen pad without a mapping in the FS-UAE folder.
    shell.folder.Write("FS-UAE/Controllers/notes.txt", "");
    StartInListView(
        "fsuae_folder=" + QFile::encodeName(shell.folder.File("FS-UAE")) + "\ncontroller=Twin Pad\n");
    // The listing begun by the start could otherwise finish later and replace the pads filled in
    // by hand below.
    MainController& c = C();
    // Built from the pad once the start's own listing is over, whatever this computer lists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !c.Pad().Listing(); }, 20'000));
    c.Pad().FillControllersFrom({"Twin Pad"});
    ASSERT_FALSE(c.Ui().MapWarning->text().isEmpty());
    // Host comes twice, the second time after Options and Friends, to show that the warning
    // returns once it has been hidden.
    const struct {
        Page page;
        bool shows;
    } steps[] = {{Page::Play, true}, {Page::Join, true}, {Page::Host, true}, {Page::Options, false},
        {Page::Friends, false}, {Page::Host, true}};
    for (const auto& step : steps) {
        SCOPED_TRACE(int(step.page));
        c.SetMode(step.page);
        EXPECT_EQ(Shows(c.Ui().MapWarning), step.shows);
    }
    // Without a text it stays hidden everywhere.
    shell.folder.Write("FS-UAE/Controllers/twin_pad.conf", "[fs-uae-controller]\n");
    // The pad "Twin Pad" is matched by the file twin_pad.conf, in lower case and with an
    // underscore for the space. Writing the file alone changes nothing on screen; this call looks
    // again and empties the text.
    c.Pad().UpdateMapWarning();
    ASSERT_TRUE(c.Ui().MapWarning->text().isEmpty());
    for (const Page page : {Page::Play, Page::Join, Page::Host}) {
        c.SetMode(page);
        EXPECT_FALSE(Shows(c.Ui().MapWarning));
    }
}

// The flag StreamerStatusScheduled stands for the single pending poll. Entering Host sets it, and
// a poll that runs while another page is shown clears it.
TEST_F(PageSwitch, TheStreamerStatusPollIsOneChainThatEndsOffTheHostPage)
{
    StartInListView();
    MainController& c = C();
    for (const Page page : {Page::Join, Page::Options, Page::Friends, Page::Play})
        c.SetMode(page);
    EXPECT_FALSE(c.Pages().StreamerStatusScheduled());

    // With a poll pending, entering Host again posts no second one: a second poll would have run soon
    // and, finding Host left, ended the chain.
    MainController::pageTimes.streamerStatus = 3'600'000;
    c.SetMode(Page::Host);
    ASSERT_TRUE(c.Pages().StreamerStatusScheduled());
    // Applies to polls posted from now on; the one already pending keeps its hour. A second poll
    // would thus run within the 200 ms wait below, find Play shown and clear the flag.
    MainController::pageTimes.streamerStatus = 10;
    c.SetMode(Page::Play);
    c.SetMode(Page::Host);
    c.SetMode(Page::Play);
    QTest::qWait(200);
    EXPECT_TRUE(c.Pages().StreamerStatusScheduled());

    // Entering Host posts the poll; the poll that finds Host left ends the chain.
    c.Pages().SetStreamerStatusScheduled(false);
    c.SetMode(Page::Host);
    EXPECT_TRUE(c.Pages().StreamerStatusScheduled());
    c.SetMode(Page::Play);
    ASSERT_TRUE(shell.WaitFor([&] { return !c.Pages().StreamerStatusScheduled(); }, 5'000));
    // Ten times the poll delay, to see that the ended chain does not start again by itself.
    QTest::qWait(100);
    EXPECT_FALSE(c.Pages().StreamerStatusScheduled());
}

// Neither page uses the shared list controls, so passing through them takes no snapshot and puts
// none back: the text survives in the search box itself.
TEST_F(PageSwitch, OptionsAndFriendsLeaveTheListPageUntouched)
{
    StartInListView();
    MainController& c = C();
    c.Ui().SearchBox->setText(QStringLiteral("frog"));
    // Whether a snapshot exists is compared as well as its text, since value() gives an empty
    // Query for a missing entry and would hide a new empty one.
    const bool hadState = c.Pages().ModeStates().contains(Page::Play);
    const QString storedQuery = c.Pages().ModeStates().value(Page::Play).Query;
    c.SetMode(Page::Options);
    c.SetMode(Page::Friends);
    c.SetMode(Page::Play);
    EXPECT_EQ(c.Ui().SearchBox->text(), "frog");
    EXPECT_EQ(c.Pages().ModeStates().contains(Page::Play), hadState);
    EXPECT_EQ(c.Pages().ModeStates().value(Page::Play).Query, storedQuery);
}

// Covers the three answers on entering Join with rows in the list: asked recently, asked too long
// ago, and in a lobby. LastJoinRefresh is in microseconds and moves only when the servers are
// asked, so it serves as the witness.
TEST_F(PageSwitch, JoinAsksTheServersAtMostOnceInThreeSecondsWhileItHasGames)
{
    StartInListView();
    MainController& c = C();
    // A search empties the list; the games it found come in afterwards.
    const auto gamesFound = [&c] {
        for (int i = 0; i < 4; ++i)
            c.Ui().SessionList->addTopLevelItem(
                new QTreeWidgetItem(QStringList{QStringLiteral("Game %1").arg(i)}));
    };
    gamesFound();
    // Zero counts as long ago, so the first entry asks although the list already has rows.
    c.Pages().SetLastJoinRefresh(0);
    c.SetMode(Page::Join);
    const qint64 asked = c.Pages().LastJoinRefresh();
    EXPECT_GT(asked, 0);
    gamesFound();

    c.SetMode(Page::Play);
    // Clears the line, so the count checked below must have been written by this entry to Join.
    c.ShowStatus(QString());
    c.SetMode(Page::Join);
    EXPECT_EQ(c.Pages().LastJoinRefresh(), asked);
    EXPECT_EQ(c.Shell().StatusText(), "4 open game(s). Pick one and press Join game.");

    // Older than three seconds: asked again.
    c.Pages().SetLastJoinRefresh(c.Pages().LastJoinRefresh() - 4'000'000);
    c.SetMode(Page::Play);
    c.SetMode(Page::Join);
    EXPECT_GT(c.Pages().LastJoinRefresh(), asked - 4'000'000);
    gamesFound();

    // In a lobby: never asked, the count still shown with why it is not new.
    c.Lobby().SetInLobby(true);
    // Zero would normally lead to a question at once, so its staying zero shows that the lobby
    // takes precedence over the age.
    c.Pages().SetLastJoinRefresh(0);
    c.SetMode(Page::Play);
    c.ShowStatus(QString());
    c.SetMode(Page::Join);
    EXPECT_EQ(c.Pages().LastJoinRefresh(), 0);
    EXPECT_EQ(c.Shell().StatusText(),
        "4 open game(s) from the last search; no new search while you are in a lobby: press Refresh to look "
        "again.");
}

TEST_F(PageSwitch, AnEmptyJoinListIsAskedForEveryTime)
{
    StartInListView();
    MainController& c = C();
    ASSERT_EQ(c.Ui().SessionList->RowCount(), 0);
    c.SetMode(Page::Join);
    const qint64 first = c.Pages().LastJoinRefresh();
    c.SetMode(Page::Play);
    // Lets the clock move on, as the comparison below needs a strictly later time.
    QTest::qWait(2);
    c.SetMode(Page::Join);
    EXPECT_GT(c.Pages().LastJoinRefresh(), first);
}

TEST_F(PageSwitch, StatusOnEnteringOptionsAndFriends)
{
    StartInListView();
    MainController& c = C();
    c.SetMode(Page::Options);
    EXPECT_EQ(c.Shell().StatusText(),
        "Options apply the next time a game starts. (Appearance > Lock the layout: off to move "
        "the groups.)");
    // Replaces the hint so that choosing Options again can show that the hint is written on
    // entering the page and not on applying it once more.
    c.ShowStatus(QStringLiteral("kept"));
    c.SetMode(Page::Options);
    EXPECT_EQ(c.Shell().StatusText(), "kept");
    c.SetLayoutUnlocked(true);
    // Options has to be left first, because the hint for the unlocked layout appears only on a
    // real entry.
    c.SetMode(Page::Play);
    c.SetMode(Page::Options);
    EXPECT_EQ(c.Shell().StatusText(),
        "Options apply the next time a game starts. Drag a group by its title to move it.");
    c.SetMode(Page::Friends);
    EXPECT_EQ(c.Shell().StatusText(), "Sign in with Twitch to use Friends.");
}

TEST_F(PageSwitch, ActionButtonCaptionPerPage)
{
    // Broadcasting needs a Twitch sign-in here: a client id and an account kept from an earlier run,
    // not checked again during the test.
    Twitch::ResetForTest();
    const auto forget = qScopeGuard([] { Twitch::ResetForTest(); });
    // Puts the start-up check of the account an hour away, so it cannot run during the test and
    // change the sign-in.
    MainController::times.startupTwitch = 3'600'000;
    shell.folder.Write("UserData/twitch.ini", "login=ann\nrefresh_token=r\n");
    StartInListView("twitch_client_id=cid\n");
    MainController& c = C();
    c.SetMode(Page::Join);
    EXPECT_EQ(c.Ui().ActionButton->text(), "Join game");
    c.SetMode(Page::Host);
    EXPECT_EQ(c.Ui().ActionButton->text(), "Host game");
    c.Ui().StreamCheck->SetValue(true);
    // Applies the page already shown once more, which works out the caption again from the check
    // box just set.
    c.SetMode(Page::Host);
    EXPECT_EQ(c.Ui().ActionButton->text(), "Host game and broadcast");
    // The lobby caption is tested with all three set: in a lobby, picking a game, and Host as the
    // lobby's tab. It takes the place of the broadcast caption although StreamCheck is still on.
    c.Lobby().SetInLobby(true);
    c.Lobby().SetPicking(true);
    c.Lobby().SetTab(Page::Host);
    c.SetMode(Page::Host);
    EXPECT_EQ(c.Ui().ActionButton->text(), "Use this game in the lobby");
    c.SetMode(Page::Play);
    // The lobby state is unchanged here, so the Play page's caption does not depend on it.
    EXPECT_EQ(c.Ui().ActionButton->text(), "Start game");
    // Each switch holds the window's drawing while it works; a count above 0 at rest would mean
    // that one of them did not let go.
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
}

TEST_F(PageSwitch, OptionsOpenedBeforeTheIdleBuildBuildsThePageThere)
{
    StartInListView();
    // If the idle build had already run, the click would find a finished page and prove nothing,
    // so the test stops here in that case.
    ASSERT_FALSE(C().WarmUp().OptionsBuilt());
    ClickTab(4);
    EXPECT_EQ(C().Shell().CurrentPage(), Page::Options);
    EXPECT_TRUE(C().WarmUp().OptionsBuilt());
    EXPECT_FALSE(C().WarmUp().LateBuild());
}

} // namespace
