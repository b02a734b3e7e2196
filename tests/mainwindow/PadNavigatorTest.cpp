/*
 * Drives the gamepad navigator over real Qt controls and checks where the highlight, the selection
 * and the scroll position end up. The fixture builds the controls in one window and files them by
 * area in the fake host; a test then picks an area, sends direction, A, B or mouse events, and
 * reads the navigator, the host's fields or the controls themselves. Area and edge moves are
 * tables of cases, while lists, cards, sliders and pop-up menus have tests of their own. Expected
 * numbers follow from the sizes set in the fixture, so those must change together.
 */
#include "mainwindow/controllers/PadNavigator.h"
#include "appearance/AmigaCheck.h"
#include "mainwindow/pages/widgets/ListBox.h"

#include "PadNavFakeHost.h"
#include "support/ProgramFolder.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace pad_navigator_test {

// The parent deletes the list. Row height and the height of the place decide the page sizes and
// scroll positions the tests expect.
ListBox* MakeList(QWidget* parent, int rows, int rowHeight, const QRect& place)
{
    auto* list = new ListBox(parent);
    list->SetHasHeading(false);
    list->SetDefaultRowHeight(rowHeight);
    for (int i = 0; i < rows; ++i)
        list->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("row %1").arg(i)}));
    list->setGeometry(place);
    return list;
}

QComboBox* MakeMenu(QWidget* parent, int rows, int selected, const QRect& place)
{
    auto* menu = new QComboBox(parent);
    for (int i = 0; i < rows; ++i)
        menu->addItem(QStringLiteral("choice %1").arg(i));
    // Must come after the rows are added: an index without a row would leave nothing chosen.
    menu->setCurrentIndex(selected);
    menu->setGeometry(place);
    return menu;
}

// A window of real controls in the areas of a game-list page, an options page and the open games.
class PadNavigatorTest : public testing::Test {
protected:
    // The order inside each control list is the order in which up and down walk it, and several
    // tests count steps along it.
    PadNavigatorTest()
    {
        window->resize(1000, 700);
        search = new QLineEdit(window.get());
        preset = MakeMenu(window.get(), 3, 0, {100, 0, 90, 24});
        view = MakeMenu(window.get(), 2, 0, {200, 0, 90, 24});
        clear = new QPushButton(QStringLiteral("Clear filters"), window.get());
        host.controls[PadZone::Toolbar] = {search, preset, view, clear};

        fav = new QPushButton(window.get());
        // The last of five rows is chosen, so one step down shows that the menu does not wrap.
        version = MakeMenu(window.get(), 5, 4, {700, 100, 200, 24});
        controller = MakeMenu(window.get(), 10, 5, {700, 130, 200, 24});
        stream = new AmigaCheck(window.get());
        action = new QPushButton(QStringLiteral("Start game"), window.get());
        host.controls[PadZone::Panel] = {fav, version, controller, stream, action};
        host.actionButton = action;
        // This menu is to change on A and not while rows are passed, unlike the version menu.
        host.confirmMenu = controller;

        option = new AmigaCheck(window.get());
        slider = new QSlider(Qt::Horizontal, window.get());
        slider->setRange(0, 100);
        host.controls[PadZone::Options] = {option, slider};

        host.lists[PadZone::Filters] = MakeList(window.get(), 40, 22, {0, 40, 200, 300});
        host.lists[PadZone::Games] = MakeList(window.get(), 100, 20, {210, 40, 400, 400});
        host.lists[PadZone::Sessions] = MakeList(window.get(), 3, 20, {210, 450, 400, 100});
        // Row 0 gets no record, so the filter highlight has to skip it.
        for (int row = 1; row < 40; ++row)
            host.filterRows.insert(row);
        host.grid = new QWidget(window.get());
        host.grid->setGeometry(0, 0, 1000, 500);
        host.grid->hide();
        host.padMenu = new QWidget(window.get());
        host.padMenu->hide();
        // Controls count as visible once their window is shown, and the navigator leaves hidden
        // ones out, so the window must be up before a test starts.
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    ListBox* List(PadZone zone) const { return host.lists.value(zone); }
    // Gives -1 when nothing is selected, so a missing selection cannot pass for row 0.
    static int Selected(const ListBox* list)
    {
        const auto selected = list->selectedItems();
        return selected.isEmpty() ? -1 : list->indexOfTopLevelItem(selected.first());
    }

    ProgramFolder folder; // the controls paint in the shape the settings give
    // Members are destroyed in reverse order: the navigator and the host go before the window,
    // which deletes the controls they point to.
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    PadNavFakeHost host;
    PadNavigator nav{host};
    // These pointers are owned by the window, not by the fixture.
    QLineEdit* search;
    QComboBox* preset;
    QComboBox* view;
    QPushButton* clear;
    QPushButton* fav;
    QComboBox* version;
    QComboBox* controller;
    AmigaCheck* stream;
    QPushButton* action;
    AmigaCheck* option;
    QSlider* slider;
};

// The name also becomes part of the test's name, so it must be unique and made of letters and
// digits.
struct ZoneCase {
    const char* name;
    QList<PadZone> zones;
    PadZone from;
    int delta;
    PadZone to;
};

class PadZoneMoves : public PadNavigatorTest, public testing::WithParamInterface<ZoneCase> { };

TEST_P(PadZoneMoves, TheShouldersWalkThePageAreasRoundAndRound)
{
    const ZoneCase& c = GetParam();
    // The areas go in before the starting area, because a move is counted along this list.
    host.zones = c.zones;
    nav.SetZone(c.from);
    nav.MoveZone(c.delta);
    EXPECT_EQ(nav.Zone(), c.to) << c.name;
}

const QList<PadZone> kPlay{PadZone::Tabs, PadZone::Toolbar, PadZone::Filters, PadZone::Games, PadZone::Panel};
const QList<PadZone> kJoin{PadZone::Tabs, PadZone::Sessions, PadZone::Panel};
const QList<PadZone> kOptions{PadZone::Tabs, PadZone::Options};

// Moves wrap at both ends: back from Tabs, the first of five, lands on Panel. Sessions is not on
// the Play page and counts as place 0, so one step on gives Toolbar and one step back gives Panel.
INSTANTIATE_TEST_SUITE_P(Pages, PadZoneMoves,
    testing::Values(ZoneCase{"PlayBackFromTabs", kPlay, PadZone::Tabs, -1, PadZone::Panel},
        ZoneCase{"PlayOnFromPanel", kPlay, PadZone::Panel, +1, PadZone::Tabs},
        ZoneCase{"PlayOnFromToolbar", kPlay, PadZone::Toolbar, +1, PadZone::Filters},
        ZoneCase{"JoinOnFromTabs", kJoin, PadZone::Tabs, +1, PadZone::Sessions},
        ZoneCase{"OptionsOn", kOptions, PadZone::Tabs, +1, PadZone::Options},
        ZoneCase{"OptionsOnAgain", kOptions, PadZone::Options, +1, PadZone::Tabs},
        ZoneCase{"OptionsBack", kOptions, PadZone::Tabs, -1, PadZone::Options},
        // An area the page does not have counts as its first.
        ZoneCase{"UnknownOn", kPlay, PadZone::Sessions, +1, PadZone::Toolbar},
        ZoneCase{"UnknownBack", kPlay, PadZone::Sessions, -1, PadZone::Panel}),
    [](const testing::TestParamInfo<ZoneCase>& info) { return std::string(info.param.name); });

TEST_F(PadNavigatorTest, EnteringThePanelLandsOnTheActionButtonOrElseTheFirstControl)
{
    nav.SetZone(PadZone::Games);
    nav.MoveZone(+1);
    EXPECT_EQ(nav.Zone(), PadZone::Panel);
    EXPECT_EQ(nav.CurrentControl(), action);
    EXPECT_EQ(window->focusWidget(), action);

    // A hidden or disabled control drops out; the places after it shift.
    action->setEnabled(false);
    version->hide();
    // With action disabled and version hidden three controls remain, and the entry below falls
    // back to the first of them.
    EXPECT_EQ(nav.ZoneControls(PadZone::Panel), (QList<QWidget*>{fav, controller, stream}));
    nav.SetZone(PadZone::Games);
    nav.MoveZone(+1);
    EXPECT_EQ(nav.CurrentControl(), fav);
}

// One press of a direction: dx is -1 for left and 1 for right, dy is -1 for up and 1 for down.
struct JumpCase {
    const char* name;
    QString mode;
    QList<PadZone> zones;
    PadZone from;
    int dx;
    int dy;
    PadZone to;
};

class PadJumps : public PadNavigatorTest, public testing::WithParamInterface<JumpCase> { };

TEST_P(PadJumps, EdgesJumpToTheNeighbouringAreaOnlyWhenLeftAndRightJump)
{
    const JumpCase& c = GetParam();
    // In mode "2" left and right jump between areas; in mode "1" they move inside the area.
    host.mode = c.mode;
    host.zones = c.zones;
    nav.SetZone(c.from);
    nav.Dir(c.dx, c.dy);
    EXPECT_EQ(nav.Zone(), c.to) << c.name;
    // Cases that start in the panel are left out, since no entry takes place there.
    if (c.to == PadZone::Panel && c.from != PadZone::Panel) {
        EXPECT_EQ(nav.CurrentControl(), action) << c.name;
    }
}

// Down from the toolbar goes to the games and passes over the filters, although these come next in
// the area list. Where no neighbour lies on that side, as left of the filters or right of the
// panel, the area stays.
INSTANTIATE_TEST_SUITE_P(Modes, PadJumps,
    testing::Values(JumpCase{"TabsDown", "2", kPlay, PadZone::Tabs, 0, 1, PadZone::Toolbar},
        JumpCase{"TabsDownMoving", "1", kPlay, PadZone::Tabs, 0, 1, PadZone::Tabs},
        JumpCase{"ToolbarDownToTheGames", "2", kPlay, PadZone::Toolbar, 0, 1, PadZone::Games},
        JumpCase{"FiltersRight", "2", kPlay, PadZone::Filters, 1, 0, PadZone::Games},
        JumpCase{"FiltersLeftStays", "2", kPlay, PadZone::Filters, -1, 0, PadZone::Filters},
        JumpCase{"GamesLeft", "2", kPlay, PadZone::Games, -1, 0, PadZone::Filters},
        JumpCase{"GamesRight", "2", kPlay, PadZone::Games, 1, 0, PadZone::Panel},
        JumpCase{"GamesRightMovingPages", "1", kPlay, PadZone::Games, 1, 0, PadZone::Games},
        JumpCase{"PanelLeft", "2", kPlay, PadZone::Panel, -1, 0, PadZone::Games},
        JumpCase{"PanelRightStays", "2", kPlay, PadZone::Panel, 1, 0, PadZone::Panel},
        JumpCase{"PanelUpNeverLeaves", "2", kPlay, PadZone::Panel, 0, -1, PadZone::Panel},
        JumpCase{"SessionsRight", "2", kJoin, PadZone::Sessions, 1, 0, PadZone::Panel},
        JumpCase{"SessionsLeftStays", "2", kJoin, PadZone::Sessions, -1, 0, PadZone::Sessions},
        JumpCase{"JoinPanelLeftToTheOpenGames", "2", kJoin, PadZone::Panel, -1, 0, PadZone::Sessions}),
    [](const testing::TestParamInfo<JumpCase>& info) { return std::string(info.param.name); });

TEST_F(PadNavigatorTest, PageSizesFollowTheListHeightsAndTheSelectionStaysInView)
{
    nav.SetZone(PadZone::Filters);
    // 300 / 22 gives 13 whole rows, less 2 makes a page of 11; the games list below gives 20 - 2 =
    // 18.
    EXPECT_EQ(nav.PageSize(), 300 / 22 - 2);
    nav.SetZone(PadZone::Games);
    EXPECT_EQ(nav.PageSize(), 400 / 20 - 2);
    host.cards = true;
    host.grid->setFixedHeight(600);
    host.cardHeight = 186;
    // Three card rows of 186 with gaps of 10 take 588 of the 600.
    EXPECT_EQ(nav.PageSize(), 3);
    host.cards = false;

    ListBox* games = List(PadZone::Games);
    // With no row selected yet, focusing the area selects the first.
    nav.Focus();
    EXPECT_EQ(Selected(games), 0);
    games->SetScrollPosition(10);
    games->setCurrentItem(games->topLevelItem(39));
    nav.Dir(0, 1);
    EXPECT_EQ(Selected(games), 40);
    // The list counts 19 rows as in view, so row 40 as the last of them puts row 22 at the top.
    EXPECT_EQ(games->ScrollPosition(), 40 - (400 / 20 - 1) + 1);
    // Right moves a page down while it only moves around; never past the last row.
    for (int i = 0; i < 5; ++i)
        nav.Dir(1, 0);
    // Pages of 18 lead from 40 to 58, 76 and 94, then stop at 99, where the fifth press changes
    // nothing.
    EXPECT_EQ(Selected(games), 99);
    nav.Dir(0, -100);
    EXPECT_EQ(Selected(games), 0);
    EXPECT_EQ(games->ScrollPosition(), 0);
}

TEST_F(PadNavigatorTest, TheFilterRowSkipsRowsWithoutARecordAndStopsAtTheEnds)
{
    host.filterRows = {2, 3, 5};
    // A start of -1 means no row yet. With no further record in the direction asked, the start
    // comes back unchanged, be it 5 or -1.
    EXPECT_EQ(nav.NextFilterRow(-1, +1), 2);
    EXPECT_EQ(nav.NextFilterRow(3, +1), 5);
    EXPECT_EQ(nav.NextFilterRow(5, +1), 5);
    EXPECT_EQ(nav.NextFilterRow(-1, -1), -1);
    host.filterRows.clear();
    EXPECT_EQ(nav.NextFilterRow(-1, +1), -1);

    host.filterRows = {1, 2, 3, 30, 31};
    nav.SetZone(PadZone::Filters);
    nav.Focus();
    EXPECT_EQ(host.filterRow, 1);
    // Three steps count rows with a record, not list rows: 1, 2, 3, then 30.
    nav.Dir(0, 3);
    EXPECT_EQ(host.filterRow, 30);
    // 13 whole rows less 1 count as in view, so row 30 as the last of 12 puts row 19 at the top.
    EXPECT_EQ(List(PadZone::Filters)->ScrollPosition(), 30 - (300 / 22 - 1) + 1);
    // Left moves a page up, never before the first row with a record.
    nav.Dir(-1, 0);
    // Just three rows with a record lie above 30, fewer than a page, so the move ends at row 1.
    EXPECT_EQ(host.filterRow, 1);
}

TEST_F(PadNavigatorTest, AOnFilterRowsOpensHeadingsAndTicksTheOthers)
{
    host.filterRows = {1, 2};
    host.headings = {1};
    nav.SetZone(PadZone::Filters);
    // The row lives in the host, so setting it there is enough to aim the next press.
    host.filterRow = 1;
    nav.A();
    host.filterRow = 2;
    nav.A();
    host.filterRow = 0; // no record
    nav.A();
    EXPECT_EQ(host.done, (QStringList{"heading 1", "tick 2"}));
}

TEST_F(PadNavigatorTest, CardsMoveByRowsAndColumnsJumpAtTheEdgesAndScrollIntoView)
{
    host.cards = true;
    host.grid->show();
    host.cardCount = 20;
    nav.SetZone(PadZone::Games);
    // With six columns, up from 8 gives 2; from 2 it would give -4 and stops at 0. Down from 14
    // would give 20 and stops at 19, the last of 20 cards.
    host.currentCard = 8;
    nav.Dir(0, -1);
    EXPECT_EQ(host.currentCard, 2);
    nav.Dir(0, -1);
    EXPECT_EQ(host.currentCard, 0);
    host.currentCard = 14;
    nav.Dir(0, 1);
    EXPECT_EQ(host.currentCard, 19);

    // Card 11 is the last of its row. While left and right only move, the step runs on to 12 in
    // the next row and back again.
    host.currentCard = 11;
    nav.Dir(1, 0);
    EXPECT_EQ(host.currentCard, 12);
    nav.Dir(-1, 0);
    EXPECT_EQ(host.currentCard, 11);
    // Now the row ends are edges: right from 11 leaves for the panel and left from 12 for the
    // filters.
    host.mode = QStringLiteral("2");
    nav.Dir(1, 0);
    EXPECT_EQ(nav.Zone(), PadZone::Panel);
    nav.SetZone(PadZone::Games);
    host.currentCard = 12;
    nav.Dir(-1, 0);
    EXPECT_EQ(nav.Zone(), PadZone::Filters);
    nav.SetZone(PadZone::Games);
    // Card 19 stands in the second column, but no card follows it, so right leaves the area here
    // too.
    host.currentCard = 19;
    nav.Dir(1, 0);
    EXPECT_EQ(nav.Zone(), PadZone::Panel);

    // Card rows 172 apart from 10: a card of row 3 (top 526) in a grid 500 high scrolls to 198.
    nav.SetZone(PadZone::Games);
    host.mode = QStringLiteral("1");
    host.currentCard = 12;
    nav.Dir(0, 1);
    EXPECT_EQ(host.currentCard, 18);
    EXPECT_EQ(host.gridOffset, 526 + 162 + 10 - 500);
    nav.Dir(0, -1);
    // Card 12 has its top at 354 and is fully in view from offset 198, so nothing scrolls.
    EXPECT_EQ(host.gridOffset, 198);
    nav.Dir(0, -1);
    // Card 6 has its top at 182, above the view, so the grid scrolls to that less the gap of 10.
    EXPECT_EQ(host.gridOffset, 172);
}

TEST_F(PadNavigatorTest, TabsMoveWithoutWrapAndTheOptionSlidersStepByFive)
{
    nav.SetZone(PadZone::Tabs);
    host.tab = 4;
    nav.Dir(1, 0);
    host.tab = 0;
    nav.Dir(-1, 0);
    nav.Dir(1, 0);
    // The host is asked even when the tab cannot move: right on 4 asks for 4 and left on 0 asks
    // for 0.
    EXPECT_EQ(host.done, (QStringList{"tab 4", "tab 0", "tab 1"}));

    host.zones = kOptions;
    nav.SetZone(PadZone::Tabs);
    nav.MoveZone(+1);
    // Entering the options lands on the check box, the first control, so one step down reaches the
    // slider.
    nav.Dir(0, 1);
    EXPECT_EQ(nav.CurrentControl(), slider);
    // A step of five from 98 would give 103 and from 3 would give -2; the slider's range holds
    // them at 100 and 0.
    slider->setValue(98);
    nav.Dir(1, 0);
    EXPECT_EQ(slider->value(), 100);
    slider->setValue(3);
    nav.Dir(-1, 0);
    EXPECT_EQ(slider->value(), 0);
    nav.Dir(0, -1);
    nav.A();
    EXPECT_TRUE(option->Value());
}

TEST_F(PadNavigatorTest, AOnControlsPressesButtonsTicksBoxesAndFocusesTheSearchBox)
{
    QSignalSpy pressed(action, &QPushButton::clicked);
    nav.SetZone(PadZone::Games);
    // The first A on a game just moves to the button, so a start takes two presses.
    nav.A(); // to the action button
    EXPECT_EQ(pressed.count(), 0);
    nav.A();
    EXPECT_EQ(pressed.count(), 1);
    // The stream box is the control right above the action button.
    nav.Dir(0, -1);
    nav.A();
    EXPECT_TRUE(stream->Value());

    nav.SetZone(PadZone::Tabs);
    nav.MoveZone(+1);
    EXPECT_EQ(window->focusWidget(), search);
    nav.A();
    EXPECT_EQ(window->focusWidget(), search);
    // The search box gets the focus, but editing is reserved for an open pop-up, so there is none
    // here.
    EXPECT_EQ(nav.Editing(), nullptr);

    // B goes to the area the host names, and arriving in that list selects its first row.
    host.back = PadZone::Sessions;
    nav.B();
    EXPECT_EQ(nav.Zone(), PadZone::Sessions);
    EXPECT_EQ(Selected(List(PadZone::Sessions)), 0);
}

TEST_F(PadNavigatorTest, PopUpChoicesApplyAsRowsAreReachedAndCancelPutsTheFirstBack)
{
    nav.SetZone(PadZone::Panel);
    // More steps than there are controls stop at the first one, which gives a known start wherever
    // entry landed.
    nav.Dir(0, -10);
    nav.Dir(0, 1); // the version menu, 5 rows, row 4 chosen
    ASSERT_EQ(nav.CurrentControl(), version);
    nav.A();
    EXPECT_EQ(nav.Editing(), version);
    EXPECT_TRUE(host.padMenu->isVisible());
    EXPECT_EQ(host.status, "Choosing: up / down to pick   A = OK   B = cancel");
    nav.Dir(0, 1);
    EXPECT_EQ(version->currentIndex(), 4);
    nav.Dir(0, -1);
    EXPECT_EQ(version->currentIndex(), 3);
    // Left acts like up inside an open menu.
    nav.Dir(-1, 0);
    EXPECT_EQ(version->currentIndex(), 2);
    // The row chosen at opening, 4, is restored although 3 and 2 were applied on the way.
    nav.B();
    EXPECT_EQ(version->currentIndex(), 4);
    EXPECT_FALSE(host.padMenu->isVisible());
    EXPECT_EQ(nav.Editing(), nullptr);
    EXPECT_EQ(host.status, PadPoll::HintText());

    nav.A();
    nav.Dir(0, -1);
    nav.A();
    EXPECT_EQ(version->currentIndex(), 3);
    // A zone move keeps the row chosen.
    nav.A();
    // The menu was opened on row 3, kept by the A before, so this step applies row 2.
    nav.Dir(0, -1);
    nav.MoveZone(+1);
    EXPECT_EQ(version->currentIndex(), 2);
    EXPECT_EQ(nav.Editing(), nullptr);
}

TEST_F(PadNavigatorTest, TheControllerMenuChangesOnlyOnAAndEveryRowIsReachable)
{
    // Made after the fixture chose row 5, so that first choice is not counted.
    QSignalSpy changed(controller, &QComboBox::currentIndexChanged);
    nav.SetZone(PadZone::Panel);
    nav.Dir(0, -10);
    nav.Dir(0, 2);
    ASSERT_EQ(nav.CurrentControl(), controller);
    nav.A();
    // Row 5 plus six steps passes the end, so the highlight stops at 9 while the menu itself still
    // holds 5.
    for (int i = 0; i < 6; ++i)
        nav.Dir(0, 1);
    EXPECT_EQ(nav.EditRow(), 9);
    EXPECT_EQ(changed.count(), 0);
    nav.B();
    EXPECT_EQ(controller->currentIndex(), 5);
    EXPECT_EQ(changed.count(), 0);

    nav.A();
    // The cancelled highlight is forgotten: opening starts at 5 again, and four steps reach 9.
    for (int i = 0; i < 4; ++i)
        nav.Dir(0, 1);
    nav.A();
    EXPECT_EQ(controller->currentIndex(), 9);
    EXPECT_EQ(changed.count(), 1);
}

struct WindowCase {
    int rows;
    int highlighted;
    int first;
    int count;
};

TEST(PadMenuRows, TheWindowOfRowsKeepsTheHighlightInTheMiddleWhereTheListAllows)
{
    // At most 12 rows show, six of them before the highlight where possible: 19 - 6 = 13. Near the
    // end the window stops at 30 - 12 = 18, near the start at 0, and a short list shows whole.
    const WindowCase cases[]
        = {{30, 19, 13, 12}, {30, 29, 18, 12}, {30, 0, 0, 12}, {5, 4, 0, 5}, {0, 0, 0, 0}};
    for (const WindowCase& c : cases) {
        // Starting values no case expects, so an output left unset fails, also for the empty list.
        int first = -1;
        int count = -1;
        PadNavigator::MenuWindow(c.rows, c.highlighted, first, count);
        EXPECT_EQ(first, c.first) << c.rows << " " << c.highlighted;
        EXPECT_EQ(count, c.count) << c.rows << " " << c.highlighted;
    }
}

TEST_F(PadNavigatorTest, TheMenuOpensBesideItsPopUpInsideTheWindow)
{
    host.controls[PadZone::Panel] = {version};
    nav.SetZone(PadZone::Panel);
    version->setGeometry(900, 100, 150, 24);
    nav.A();
    // At x 900 a menu 260 wide would pass the right edge, so it is pushed back to 732, leaving 8
    // free. Its top is 2 below the pop-up's bottom at 124, and five rows of 26 plus 8 make its
    // height.
    EXPECT_EQ(host.padMenu->geometry(), QRect(1000 - 260 - 8, 126, 260, 5 * 26 + 8));
    nav.B();

    // Too low for the list below it: it opens above.
    window->resize(1000, 700);
    for (int i = 0; i < 10; ++i)
        version->addItem(QStringLiteral("more"));
    version->setGeometry(100, 500, 150, 24);
    nav.A();
    // Fifteen rows show as 12, which makes 12 * 26 + 8 = 320. Below the pop-up that would reach
    // from 526 to 846 in a window 700 high.
    EXPECT_EQ(host.padMenu->geometry(), QRect(100, 500 - 320 - 2, 260, 320));
}

TEST_F(PadNavigatorTest, TheMouseMovesThePadAndHidesTheHighlightUnlessThePadActs)
{
    nav.Wake();
    nav.FollowMouse(PadZone::Toolbar, clear);
    EXPECT_EQ(nav.Zone(), PadZone::Toolbar);
    EXPECT_EQ(nav.CurrentControl(), clear);
    EXPECT_FALSE(nav.Visible());
    EXPECT_EQ(nav.ZoneOf(preset), PadZone::Toolbar);
    // Options is not among the page's areas here, yet a control is still found by the list it
    // belongs to.
    EXPECT_EQ(nav.ZoneOf(slider), PadZone::Options);
    EXPECT_EQ(nav.ZoneOf(version), PadZone::Panel);

    nav.Wake();
    // While the pad acts, a mouse report must not change the area or hide the highlight, so both
    // stay as they were.
    nav.SetActing(true);
    nav.FollowMouse(PadZone::Games, nullptr);
    EXPECT_EQ(nav.Zone(), PadZone::Toolbar);
    EXPECT_TRUE(nav.Visible());
}

} // namespace pad_navigator_test
