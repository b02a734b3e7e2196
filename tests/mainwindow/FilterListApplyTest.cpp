/*
 * Starts the main window on a small catalogue with three stored lists and picks rows of the preset
 * menu by their tag. A pick goes from the menu through the filters object into the catalogue's
 * filter states and the page's list settings. The tests then read the outcome from the panel's
 * ticks and counts, the result list, the sort heading and the stored preferences. The fixture has
 * no automatic set-up, so a test body calls Start before it touches the controller. Where a test
 * has to move the menu without the program reacting, it holds a busy scope around that step.
 */
#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/menus/PlayStats.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "support/ShellFixture.h"

#include "FilterPanelDriver.h"

#include <QComboBox>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <functional>

namespace {

// Choosing rows of the preset menu on the small catalogue, with three own lists, RELEASE and Genre open
// in the filter panel and the list sorted by players.
class FilterListApply : public testing::Test {
protected:
    // The settings have to be in place before the window opens, because the open headings, the
    // sort and the list rows are read from them.
    void Start()
    {
        shell.WriteStarter(SmallCatalogue());
        // In a list's states the key is an attribute and the value its condition: "3" with option
        // 31 becomes the Action tick under Genre, "4" with min 2 the two-player minimum under
        // Players.
        shell.Settings(QByteArrayLiteral("filters_closed=g1=0,a3=0\n"
                                         "sort_col=1\n"
                                         "sort_desc=0\n"
                                         "sort_v43=1\nsort_v230=1\nsort_v292=1\nsort_v338=1\n"
                                         R"(my_lists=[{"name":"Action","def":{"states":{"3":{"o":[31]}}}},)"
                                         R"({"name":"Duos","def":{"states":{"4":{"min":2}}}},)"
                                         R"({"name":"Hot twenty","def":{"hot":1,"limit":20,"reverse":true}}])"
                                         "\n"));
        shell.OpenShown(QSize(1200, 760));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
        // Rows count from 0: all, fav, local and a separator take 0 to 3, so the lists my:0, my:1
        // and my:2 stand at 4, 5 and 6.
        ASSERT_EQ(C().Filters().PresetRow(QStringLiteral("my:2")), 6);
    }

    MainController& C() const { return shell.Controller(); }
    ListBox& Panel() const { return *C().Ui().FilterList; }
    // Goes through the combo box, so its change signal drives the program as a user's pick would.
    // Choosing the row that is already current sends no signal and therefore does nothing.
    void ChoosePreset(const QString& tag) const
    {
        C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(tag));
    }

    int RowFor(const char* kind, qint64 attribute, qint64 key = 0) const
    {
        return FilterPanelDriver::RowFor(C(), kind, attribute, key);
    }
    // A missing row (-1) reads as not ticked, so an expected false proves something only if the
    // row is known to exist.
    bool Ticked(int row) const { return row >= 0 && Panel().topLevelItem(row)->checkState(0) == Qt::Checked; }
    // A missing row gives "?", which can't be mistaken for the empty text of a heading with
    // nothing on.
    QString Count(int row) const
    {
        return row >= 0 ? Panel().topLevelItem(row)->text(1) : QStringLiteral("?");
    }

    ShellFixture shell;
};

TEST_F(FilterListApply, TheChosenListsTicksAndHeadingCountsShowInThePanel)
{
    Start();
    // The row numbers are taken once and used for both lists, which holds only as long as applying
    // a list leaves the panel's rows in place.
    const int action = RowFor("opt", SmallCat::Genre, SmallCat::Action);
    const int genre = RowFor("label", SmallCat::Genre);
    const int release = RowFor("group", 0, 1);
    const int twoPlus = RowFor("min", SmallCat::Players, 2);
    const int players = RowFor("label", SmallCat::Players);
    ASSERT_GE(action, 0);
    ASSERT_GE(twoPlus, 0);

    ChoosePreset(QStringLiteral("my:0")); // an option
    EXPECT_TRUE(Ticked(action));
    EXPECT_EQ(Count(genre), QStringLiteral("1 on"));
    // The count shows on the attribute's heading and also on the group that holds it.
    EXPECT_EQ(Count(release), QStringLiteral("1 on"));
    EXPECT_FALSE(Ticked(twoPlus));
    EXPECT_EQ(Count(players), QString());

    ChoosePreset(QStringLiteral("my:1")); // a minimum
    EXPECT_FALSE(Ticked(action));
    // The second list replaces the first instead of adding to it, and a heading with nothing on
    // shows no text rather than "0 on".
    EXPECT_EQ(Count(genre), QString());
    EXPECT_EQ(Count(release), QString());
    EXPECT_TRUE(Ticked(twoPlus));
    // A minimum of 2 ticks the row for 2 alone, not the higher values it also lets through.
    EXPECT_FALSE(Ticked(RowFor("min", SmallCat::Players, 3)));
    EXPECT_EQ(Count(players), QStringLiteral("1 on"));
    EXPECT_EQ(Count(RowFor("group", 0, 2)), QStringLiteral("1 on"));
}

TEST_F(FilterListApply, AHotListMovesTheSortMarkWithoutSavingTheSort)
{
    Start();
    ASSERT_EQ(C().Results().SortColumn(), 1);
    ASSERT_EQ(C().Ui().GameList->Heading(1), QStringLiteral("Players \u25B2"));
    ChoosePreset(QStringLiteral("my:2"));
    EXPECT_EQ(C().Results().SortColumn(), 5);
    // The sort is descending even though this list has "reverse" set.
    EXPECT_TRUE(C().Results().SortDescending());
    EXPECT_EQ(C().Ui().GameList->Heading(1), QStringLiteral("Players"));
    EXPECT_EQ(C().Ui().GameList->Heading(5), QStringLiteral("24h \u25BC"));
    // The stored sort is still column 1 ascending, so the hot list's order applies to the view
    // only.
    EXPECT_EQ(Prefs::Read(QStringLiteral("sort_col"), {}), QStringLiteral("1"));
    EXPECT_EQ(Prefs::Read(QStringLiteral("sort_desc"), {}), QStringLiteral("0"));

    // A list without a hot period leaves the sort as it is.
    ChoosePreset(QStringLiteral("my:1"));
    EXPECT_EQ(C().Results().SortColumn(), 5);
    EXPECT_TRUE(C().Results().SortDescending());
    EXPECT_EQ(Prefs::Read(QStringLiteral("sort_col"), {}), QStringLiteral("1"));
}

TEST_F(FilterListApply, PlayStatisticsAreAskedForOnlyWhereTheListNeedsThem)
{
    Start();
    ASSERT_FALSE(Stats::Loaded());
    // A hot period or "never" needs the statistics; a minimum, a limit or a reversed order does
    // not, and hot 0 or never false counts as not set.
    struct Case {
        const char* definition;
        bool fetch;
    } const cases[] = {
        {R"({"hot":2})", true},
        {R"({"never":true,"limit":5})", true},
        {R"({"states":{"4":{"min":2}},"limit":5,"reverse":true})", false},
        {R"({"hot":0,"never":false})", false},
    };
    for (const Case& c : cases) {
        C().Filters().ApplyListDef(nlohmann::ordered_json::parse(c.definition));
        // Asking for them is the last thing a list does.
        EXPECT_EQ(App::LastStep() == QStringLiteral("MainController.FetchStats"), c.fetch) << c.definition;
    }
}

TEST_F(FilterListApply, AllGamesClearsFavouritesHotListsSimilarGamesAndEveryFilter)
{
    Start();
    // Taken before anything is chosen; clearing has to bring back exactly this many games.
    const int all = int(C().Results().Shown().size());
    struct Case {
        const char* name;
        std::function<void()> show;
    } const cases[] = {
        {"favourites with a filter",
            [this] {
                ChoosePreset(QStringLiteral("fav"));
                // Written straight into the state, past the panel, so the ticks and the results
                // have to be brought up to date by the two calls that follow.
                C().Cat()->State(SmallCat::Players).HasMin = true;
                C().Cat()->State(SmallCat::Players).MinValue = 2;
                C().Filters().SyncFilterChecks();
                C().RefreshResults();
            }},
        {"a hot list with a limit and reversed", [this] { ChoosePreset(QStringLiteral("my:2")); }},
        {"similar games within a list",
            [this] {
                ChoosePreset(QStringLiteral("my:1"));
                C().Results().FindSimilar(C().Results().Shown().first());
            }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.show();
        // Makes sure the case really left "all"; otherwise the next pick would be no change of row
        // and the checks would prove nothing.
        ASSERT_NE(C().Filters().PresetTag(), QStringLiteral("all"));
        ChoosePreset(QStringLiteral("all"));
        EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("all"));
        // Comparing with default settings covers the list-wide settings in one go, including
        // limit, reverse, hot period and similar game.
        EXPECT_EQ(C().Pages().List(), ListSettings());
        EXPECT_FALSE(C().Filters().AnyFilterOn());
        EXPECT_FALSE(Ticked(RowFor("min", SmallCat::Players, 2)));
        EXPECT_EQ(C().Results().Shown().size(), all);
    }
}

TEST_F(FilterListApply, ChoosingTheOwnFiltersRowItselfKeepsTheFilters)
{
    Start();
    C().Cat()->State(SmallCat::Players).HasMin = true;
    C().Cat()->State(SmallCat::Players).MinValue = 2;
    C().Filters().ShowCustomPreset();
    C().Filters().SyncFilterChecks();
    ASSERT_EQ(C().Filters().PresetTag(), QStringLiteral("own"));
    // The menu moved by the program's own filling, the row "Your own filters" still in it.
    WindowShell::BusyScope busy(C().Shell());
    // Moves the menu off "own" while the tag stays "own". Without this the later pick would name
    // the current row, send no signal and test nothing.
    C().Ui().PresetMenu->setCurrentIndex(0);
    // Ended before the pick, which must be handled as a user's.
    busy.End();
    ASSERT_GE(C().Filters().PresetRow(QStringLiteral("own")), 0);

    ChoosePreset(QStringLiteral("own"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("own"));
    EXPECT_EQ(C().Ui().PresetMenu->currentData().toString(), QStringLiteral("own"));
    const CatFilterStatePtr state = C().Cat()->States->value(SmallCat::Players);
    ASSERT_TRUE(state);
    EXPECT_TRUE(state->HasMin);
    EXPECT_TRUE(Ticked(RowFor("min", SmallCat::Players, 2)));
}

TEST_F(FilterListApply, ATagNoRowHasLeavesAllGamesAlsoBeforeTheMenuIsFilled)
{
    Start();
    WindowShell::BusyScope busy(C().Shell());
    C().Ui().PresetMenu->clear();
    busy.End();
    // The list my:1 is stored, but the emptied menu has no row for it, so the tag falls back to
    // "all".
    C().Filters().SelectPresetTag(QStringLiteral("my:1"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("all"));
    // "own" is the exception: its row is added on demand, even to an empty menu.
    C().Filters().SelectPresetTag(QStringLiteral("own"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("own"));
    EXPECT_EQ(C().Ui().PresetMenu->currentText(), QStringLiteral("Your own filters"));

    C().Filters().FillPresets();
    // Only my:0 to my:2 exist, so with a filled menu the fall-back also lands on row 0.
    C().Filters().SelectPresetTag(QStringLiteral("my:7"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("all"));
    EXPECT_EQ(C().Ui().PresetMenu->currentIndex(), 0);
}

TEST_F(FilterListApply, AListLeavesOutTheStatesOfHiddenAttributes)
{
    Start();
    // Replaces the stored lists while the window is open; the menu learns of it only through
    // FillPresets, which therefore has to come before the pick.
    Prefs::Write(QStringLiteral("my_lists"),
        QStringLiteral(R"([{"name":"Adult action","def":{"states":{"8":{"on":true},"3":{"o":[31]}}}}])"));
    C().Filters().FillPresets();
    ChoosePreset(QStringLiteral("my:0"));
    // Start's settings don't turn adult filters on, so state "8" is left out while the Genre
    // option of the same list still applies.
    EXPECT_FALSE(C().Cat()->States->contains(SmallCat::Adult));
    EXPECT_TRUE(Ticked(RowFor("opt", SmallCat::Genre, SmallCat::Action)));
    // Alien Breed, The Chaos Engine and Superfrog, where the adult state would have left none.
    EXPECT_GE(C().Results().Shown().size(), 3);
}

} // namespace
