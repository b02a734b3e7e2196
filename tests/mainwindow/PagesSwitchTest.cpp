#include "PagesFixture.h"

#include "appearance/AmigaCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTextEdit>

#include <functional>
#include <set>

namespace {

struct Shown {
    const char* name;
    std::function<QWidget*(const MainController&)> control;
    std::set<int> pages;
};

// Which page shows which control, in list view, for a computer that is no streamer client and runs
// no scripts.
std::vector<Shown> ListViewTable()
{
    const std::set<int> listPages{0, 2};
    const std::set<int> gamePages{0, 1, 2};
    const std::set<int> never;
    return {
        {"SearchBox", [](const MainController& c) { return c.SearchBox.data(); }, listPages},
        {"PresetMenu", [](const MainController& c) { return c.PresetMenu.data(); }, listPages},
        {"ViewMenu", [](const MainController& c) { return c.ViewMenu.data(); }, listPages},
        {"FiltersTitle", [](const MainController& c) { return c.FiltersTitle.data(); }, listPages},
        {"ClearButton", [](const MainController& c) { return c.ClearButton.data(); }, listPages},
        {"FilterList", [](const MainController& c) { return c.FilterList.data(); }, listPages},
        {"ListPlay", [](const MainController& c) { return c.ListPlay.data(); }, {0}},
        {"ListHost", [](const MainController& c) { return c.ListHost.data(); }, {2}},
        {"Grid", [](const MainController& c) { return c.Grid.data(); }, never},
        {"GridScroll", [](const MainController& c) { return c.GridScroll.data(); }, never},
        {"ServerHealthBar", [](const MainController& c) { return c.ServerHealthBar.data(); }, {1}},
        {"RefreshButton", [](const MainController& c) { return c.RefreshButton.data(); }, {1}},
        {"SessionList", [](const MainController& c) { return c.SessionList.data(); }, {1}},
        {"StreamerCheck", [](const MainController& c) { return c.StreamerCheck.data(); }, never},
        {"ObsButton", [](const MainController& c) { return c.ObsButton.data(); }, never},
        {"ScriptsCheck", [](const MainController& c) { return c.ScriptsCheck.data(); }, never},
        {"Shot", [](const MainController& c) { return c.Shot.data(); }, gamePages},
        {"PrevButton", [](const MainController& c) { return c.PrevButton.data(); }, gamePages},
        {"NextButton", [](const MainController& c) { return c.NextButton.data(); }, gamePages},
        {"ShotLabel", [](const MainController& c) { return c.ShotLabel.data(); }, gamePages},
        {"TitleLabel", [](const MainController& c) { return c.TitleLabel.data(); }, gamePages},
        {"FactsArea", [](const MainController& c) { return c.FactsArea.data(); }, gamePages},
        {"NotesArea", [](const MainController& c) { return c.NotesArea.data(); }, gamePages},
        {"ControllerLabel", [](const MainController& c) { return c.ControllerLabel.data(); }, gamePages},
        {"ControllerMenu", [](const MainController& c) { return c.ControllerMenu.data(); }, gamePages},
        {"ActionButton", [](const MainController& c) { return c.ActionButton.data(); }, gamePages},
        {"ControllerMore", [](const MainController& c) { return c.ControllerMore.data(); }, {0}},
        {"MapWarning", [](const MainController& c) { return c.MapWarning.data(); }, never},
        {"FavButton", [](const MainController& c) { return c.FavButton.data(); }, listPages},
        {"SimilarButton", [](const MainController& c) { return c.SimilarButton.data(); }, listPages},
        {"StateLabel", [](const MainController& c) { return c.StateLabel.data(); }, listPages},
        {"StateMenu", [](const MainController& c) { return c.StateMenu.data(); }, listPages},
        {"SlotLabel", [](const MainController& c) { return c.SlotLabel.data(); }, {1, 2}},
        {"SlotMenu", [](const MainController& c) { return c.SlotMenu.data(); }, {1, 2}},
        {"PlayersLabel", [](const MainController& c) { return c.PlayersLabel.data(); }, {2}},
        {"PlayersMenu", [](const MainController& c) { return c.PlayersMenu.data(); }, {2}},
        {"HostServerLabel", [](const MainController& c) { return c.HostServerLabel.data(); }, {2}},
        {"HostServerMenu", [](const MainController& c) { return c.HostServerMenu.data(); }, {2}},
        {"HostVisPop", [](const MainController& c) { return c.HostVisPop.data(); }, {2}},
        {"StreamCheck", [](const MainController& c) { return c.StreamCheck.data(); }, {2}},
        {"TwitchButton", [](const MainController& c) { return c.TwitchButton.data(); }, {2}},
        {"TabBar", [](const MainController& c) { return c.TabBar.data(); }, {0, 1, 2, 3, 4}},
        {"LogoCanvas", [](const MainController& c) { return c.LogoCanvas.data(); }, {0, 1, 2, 3, 4}},
        {"StatusLabel", [](const MainController& c) { return c.StatusLabel.data(); }, {0, 1, 2, 3, 4}},
        {"Splash", [](const MainController& c) { return c.Splash.data(); }, never},
    };
}

class PageSwitch : public PagesTest {
protected:
    void StartInListView(const QByteArray& settings = {})
    {
        shell.folder.Write("UserData/pref-view.txt", "list");
        Start(settings);
    }

    void ExpectPageShows(const std::vector<Shown>& table, int page) const
    {
        for (const Shown& row : table) {
            const QWidget* control = row.control(C());
            ASSERT_TRUE(control) << row.name;
            EXPECT_EQ(Shows(control), row.pages.count(page) == 1) << row.name << " on page " << page;
        }
    }
};

TEST_F(PageSwitch, EachTabShowsItsPageAndItsControls)
{
    StartInListView();
    const std::vector<Shown> table = ListViewTable();
    // Tabs in bar order: Friends stands before Options.
    const int pageOfTab[] = {0, 1, 2, 4, 3};
    for (const int tab : {1, 2, 3, 4, 0, 2, 1}) {
        SCOPED_TRACE(tab);
        ClickTab(tab);
        ASSERT_EQ(C().Mode, pageOfTab[tab]);
        ExpectPageShows(table, pageOfTab[tab]);
        const bool countRoom = !C().Layout->CountNoRoom();
        EXPECT_EQ(Shows(C().CountLabel), countRoom && (C().Mode == 0 || C().Mode == 2));
    }
}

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
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        fresh.Settings(c.settings);
        fresh.OpenShown();
        ASSERT_TRUE(fresh.WaitUntilStarted());
        MainController& controller = fresh.Controller();
        controller.SetMode(1);
        EXPECT_EQ(Shows(controller.StreamerCheck), c.streamer);
        EXPECT_EQ(Shows(controller.ObsButton), c.streamer);
        EXPECT_EQ(Shows(controller.ScriptsCheck), c.scripts);
        controller.SetMode(0);
        EXPECT_FALSE(Shows(controller.StreamerCheck));
        EXPECT_FALSE(Shows(controller.ScriptsCheck));
    }
}

TEST_F(PageSwitch, ThumbnailViewShowsTheGridInPlaceOfTheList)
{
    Start();
    ASSERT_TRUE(C().ThumbView);
    for (const int page : {0, 2}) {
        C().SetMode(page);
        EXPECT_TRUE(Shows(C().Grid));
        EXPECT_TRUE(Shows(C().GridScroll));
        EXPECT_FALSE(Shows(C().ListPlay));
        EXPECT_FALSE(Shows(C().ListHost));
    }
    C().SetMode(1);
    EXPECT_FALSE(Shows(C().Grid));
    EXPECT_FALSE(Shows(C().GridScroll));
}

TEST_F(PageSwitch, TabSettingRecordsOnlyTheListAndJoinPages)
{
    StartInListView();
    struct Step {
        int page;
        const char* tab;
        int lastCatMode;
    } const steps[] = {
        {2, "2", 2},
        {1, "1", 2},
        {3, "1", 2},
        {4, "1", 2},
        {0, "0", 0},
        {3, "0", 0},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.page);
        C().SetMode(step.page);
        EXPECT_EQ(C().Mode, step.page);
        EXPECT_EQ(Prefs::Read("tab", "<unset>"), step.tab);
        EXPECT_EQ(C().LastCatMode, step.lastCatMode);
    }
    // The page already shown is applied again without writing the setting.
    C().SetMode(0);
    Prefs::Write("tab", "9");
    ClickTab(0);
    EXPECT_EQ(Prefs::Read("tab", ""), "9");
}

TEST_F(PageSwitch, PlayAndHostKeepTheirOwnFiltersSearchAndGame)
{
    StartInListView();
    MainController& c = C();
    ASSERT_EQ(c.Mode, 0);
    c.SearchBox->setText(QStringLiteral("lemm"));
    CatFilterState& genre = c.Cat->State(SmallCat::Genre);
    genre.Opts.insert(SmallCat::Puzzle);
    const CatFilterState* playState = &genre;
    c.ListReverse = true;
    c.RefreshResults();
    ASSERT_GE(c.Shown.size(), 1);
    c.SelectShown(c.Shown.size() - 1);
    const CatGamePtr playGame = c.CurrentGame;
    ASSERT_TRUE(playGame);
    const GameArray playShown = c.Shown;

    ClickTab(2);
    ASSERT_EQ(c.Mode, 2);
    EXPECT_EQ(c.GameList, c.ListHost);
    EXPECT_TRUE(c.SearchBox->text().isEmpty());
    EXPECT_TRUE(c.Cat->States->isEmpty());
    EXPECT_FALSE(c.ListReverse);
    // Host lists its own games: every game, unfiltered.
    EXPECT_NE(c.Shown.constData(), playShown.constData());
    EXPECT_GT(c.Shown.size(), playShown.size());
    c.Cat->State(SmallCat::Players).HasMin = true;
    c.SearchBox->setText(QStringLiteral("soccer"));

    ClickTab(0);
    ASSERT_EQ(c.Mode, 0);
    EXPECT_EQ(c.GameList, c.ListPlay);
    EXPECT_EQ(c.SearchBox->text(), "lemm");
    EXPECT_TRUE(c.ListReverse);
    EXPECT_EQ(c.CurrentGame, playGame);
    ASSERT_TRUE(c.Cat->States->contains(SmallCat::Genre));
    EXPECT_FALSE(c.Cat->States->contains(SmallCat::Players));
    // The same filter-state object and the same list of shown games: nothing was copied.
    EXPECT_EQ(c.Cat->States->value(SmallCat::Genre).data(), playState);
    EXPECT_EQ(c.Shown.constData(), playShown.constData());
    // Host's own states are kept apart, in objects of their own.
    const PageState host = c.ModeStates.value(2);
    EXPECT_EQ(host.Query, "soccer");
    ASSERT_TRUE(host.States->contains(SmallCat::Players));
    EXPECT_FALSE(host.States->contains(SmallCat::Genre));
    EXPECT_NE(host.States->value(SmallCat::Players).data(), playState);
}

TEST_F(PageSwitch, ComingBackFromJoinRestoresThePageAsTheUserLeftIt)
{
    StartInListView();
    MainController& c = C();
    // An older snapshot of Play exists from a visit to Host.
    c.SearchBox->setText(QStringLiteral("old"));
    c.SetMode(2);
    c.SetMode(0);
    ASSERT_EQ(c.SearchBox->text(), "old");

    struct Path {
        const char* query;
        std::vector<int> pages;
    } const paths[] = {
        {"via join", {1, 0}},
        {"via options", {3, 1, 0}},
        {"via friends", {4, 1, 0}},
        {"via options and friends", {3, 4, 1, 0}},
    };
    int hot = 0;
    for (const Path& path : paths) {
        SCOPED_TRACE(path.query);
        // Changed since the last snapshot of Play.
        c.SearchBox->setText(QString::fromLatin1(path.query));
        c.HotMode = ++hot;
        for (const int page : path.pages)
            c.SetMode(page);
        EXPECT_EQ(c.SearchBox->text(), path.query);
        EXPECT_EQ(c.HotMode, hot);
        EXPECT_EQ(c.LastCatMode, 0);
    }
}

TEST_F(PageSwitch, JoinThenHostSavesPlayAgainAndRestoresHost)
{
    StartInListView();
    MainController& c = C();
    c.SetMode(2);
    c.SearchBox->setText(QStringLiteral("host words"));
    c.SetMode(0);
    c.SearchBox->setText(QStringLiteral("play words"));
    c.SetMode(1);
    ASSERT_EQ(c.ModeStates.value(0).Query, "play words");
    // The shared controls still hold Play while Join is shown: a change made meanwhile is Play's.
    c.HotMode = 3;
    c.SetMode(2);
    EXPECT_EQ(c.ModeStates.value(0).Query, "play words");
    EXPECT_EQ(c.ModeStates.value(0).Hot, 3);
    EXPECT_EQ(c.SearchBox->text(), "host words");
    EXPECT_EQ(c.HotMode, 0);
    EXPECT_EQ(c.LastCatMode, 2);
    EXPECT_EQ(c.GameList, c.ListHost);
    EXPECT_EQ(Prefs::Read("tab", ""), "2");
}

TEST_F(PageSwitch, ClickingTheTabShownNeitherSavesNorRestores)
{
    StartInListView();
    MainController& c = C();
    for (const int page : {0, 2}) {
        SCOPED_TRACE(page);
        c.SetMode(page);
        const PageState stored = c.ModeStates.value(page);
        c.Busy = true;
        c.SearchBox->setText(QStringLiteral("typed since"));
        c.Busy = false;
        c.HotMode = 2;
        const GameArray shown = c.Shown;
        ClickTab(page);
        EXPECT_EQ(c.Mode, page);
        // Not restored: the shared controls are as the user left them.
        EXPECT_EQ(c.SearchBox->text(), "typed since");
        EXPECT_EQ(c.HotMode, 2);
        EXPECT_EQ(c.Shown.constData(), shown.constData());
        // Not saved: the stored state is the one from before.
        EXPECT_EQ(c.ModeStates.value(page).Query, stored.Query);
        EXPECT_EQ(c.ModeStates.value(page).Hot, stored.Hot);
        c.HotMode = 0;
    }
}

TEST_F(PageSwitch, BackOnPlayWithNothingChangedKeepsItsRows)
{
    StartInListView();
    MainController& c = C();
    ASSERT_GT(c.ListPlay->RowCount(), 1);
    const GameArray shown = c.Shown;
    ASSERT_EQ(shown.size(), c.ListPlay->RowCount());
    const QTreeWidgetItem* first = c.ListPlay->topLevelItem(0);
    const QTreeWidgetItem* last = c.ListPlay->topLevelItem(c.ListPlay->RowCount() - 1);
    c.SetMode(2);
    ASSERT_EQ(c.GameList, c.ListHost);
    c.SetMode(0);
    // The same array of games and the same rows: nothing was computed into new rows.
    EXPECT_EQ(c.Shown.constData(), shown.constData());
    EXPECT_EQ(c.ListPlay->RowCount(), shown.size());
    EXPECT_EQ(c.ListPlay->topLevelItem(0), first);
    EXPECT_EQ(c.ListPlay->topLevelItem(c.ListPlay->RowCount() - 1), last);
}

TEST_F(PageSwitch, AControllerWarningShowsOnThePagesWithAGamePage)
{
    StartInListView();
    MainController& c = C();
    c.MapWarning->setText(QStringLiteral("Map the controller's buttons first"));
    for (const int page : {0, 1, 2, 3, 4, 2}) {
        SCOPED_TRACE(page);
        c.SetMode(page);
        EXPECT_EQ(Shows(c.MapWarning), page <= 2);
    }
    // Without a text it stays hidden everywhere.
    c.MapWarning->clear();
    for (const int page : {0, 1, 2}) {
        c.SetMode(page);
        EXPECT_FALSE(Shows(c.MapWarning));
    }
}

TEST_F(PageSwitch, TheStreamerStatusPollIsOneChainThatEndsOffTheHostPage)
{
    StartInListView();
    MainController& c = C();
    for (const int page : {1, 3, 4, 0})
        c.SetMode(page);
    EXPECT_FALSE(c.StreamerStatusScheduled);

    // With a poll pending, entering Host again posts no second one: a second poll would have run soon
    // and, finding Host left, ended the chain.
    MainController::pageTimes.streamerStatus = 3'600'000;
    c.SetMode(2);
    ASSERT_TRUE(c.StreamerStatusScheduled);
    MainController::pageTimes.streamerStatus = 10;
    c.SetMode(0);
    c.SetMode(2);
    c.SetMode(0);
    QTest::qWait(200);
    EXPECT_TRUE(c.StreamerStatusScheduled);

    // Entering Host posts the poll; the poll that finds Host left ends the chain.
    c.StreamerStatusScheduled = false;
    c.SetMode(2);
    EXPECT_TRUE(c.StreamerStatusScheduled);
    c.SetMode(0);
    ASSERT_TRUE(shell.WaitFor([&] { return !c.StreamerStatusScheduled; }, 5'000));
    QTest::qWait(100);
    EXPECT_FALSE(c.StreamerStatusScheduled);
}

TEST_F(PageSwitch, OptionsAndFriendsLeaveTheListPageUntouched)
{
    StartInListView();
    MainController& c = C();
    c.SearchBox->setText(QStringLiteral("frog"));
    const bool hadState = c.ModeStates.contains(0);
    const QString storedQuery = c.ModeStates.value(0).Query;
    c.SetMode(3);
    c.SetMode(4);
    c.SetMode(0);
    EXPECT_EQ(c.SearchBox->text(), "frog");
    EXPECT_EQ(c.ModeStates.contains(0), hadState);
    EXPECT_EQ(c.ModeStates.value(0).Query, storedQuery);
}

TEST_F(PageSwitch, JoinAsksTheServersAtMostOnceInThreeSecondsWhileItHasGames)
{
    StartInListView();
    MainController& c = C();
    for (int i = 0; i < 4; ++i)
        c.SessionList->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Game %1").arg(i)}));
    c.LastJoinRefresh = 0;
    c.SetMode(1);
    const qint64 asked = c.LastJoinRefresh;
    EXPECT_GT(asked, 0);

    c.SetMode(0);
    c.ShowStatus(QString());
    c.SetMode(1);
    EXPECT_EQ(c.LastJoinRefresh, asked);
    EXPECT_EQ(c.StatusText(), "4 open game(s). Pick one and press Join game.");

    // Older than three seconds: asked again.
    c.LastJoinRefresh -= 4'000'000;
    c.SetMode(0);
    c.SetMode(1);
    EXPECT_GT(c.LastJoinRefresh, asked - 4'000'000);

    // In a lobby: never asked, the count still shown.
    c.InLobby = true;
    c.LastJoinRefresh = 0;
    c.SetMode(0);
    c.ShowStatus(QString());
    c.SetMode(1);
    EXPECT_EQ(c.LastJoinRefresh, 0);
    EXPECT_EQ(c.StatusText(), "4 open game(s). Pick one and press Join game.");
}

TEST_F(PageSwitch, AnEmptyJoinListIsAskedForEveryTime)
{
    StartInListView();
    MainController& c = C();
    ASSERT_EQ(c.SessionList->RowCount(), 0);
    c.SetMode(1);
    const qint64 first = c.LastJoinRefresh;
    c.SetMode(0);
    QTest::qWait(2);
    c.SetMode(1);
    EXPECT_GT(c.LastJoinRefresh, first);
}

TEST_F(PageSwitch, StatusOnEnteringOptionsAndFriends)
{
    StartInListView();
    MainController& c = C();
    c.SetMode(3);
    EXPECT_EQ(c.StatusText(),
        "Options apply the next time a game starts. (Appearance > Lock the layout: off to move "
        "the groups.)");
    c.ShowStatus(QStringLiteral("kept"));
    c.SetMode(3);
    EXPECT_EQ(c.StatusText(), "kept");
    c.LayoutUnlocked = true;
    c.SetMode(0);
    c.SetMode(3);
    EXPECT_EQ(
        c.StatusText(), "Options apply the next time a game starts. Drag a group by its title to move it.");
    c.SetMode(4);
    EXPECT_EQ(c.StatusText(), "Sign in with Twitch to use Friends.");
}

TEST_F(PageSwitch, ActionButtonCaptionPerPage)
{
    StartInListView();
    MainController& c = C();
    c.SetMode(1);
    EXPECT_EQ(c.ActionButton->text(), "Join game");
    c.SetMode(2);
    EXPECT_EQ(c.ActionButton->text(), "Host game");
    c.StreamCheck->SetValue(true);
    c.SetMode(2);
    EXPECT_EQ(c.ActionButton->text(), "Host game and broadcast");
    c.InLobby = true;
    c.LobbyPicking = true;
    c.LobbyTab = 2;
    c.SetMode(2);
    EXPECT_EQ(c.ActionButton->text(), "Use this game in the lobby");
    c.SetMode(0);
    EXPECT_EQ(c.ActionButton->text(), "Start game");
    EXPECT_EQ(c.FreezeCount, 0);
}

TEST_F(PageSwitch, OptionsOpenedBeforeTheIdleBuildBuildsThePageThere)
{
    StartInListView();
    ASSERT_FALSE(C().OptionsBuilt);
    ClickTab(4);
    EXPECT_EQ(C().Mode, 3);
    EXPECT_TRUE(C().OptionsBuilt);
    EXPECT_FALSE(C().LateBuild);
}

} // namespace
