/*
 * Checks that drawing freezes on the main window are counted, nest, and are released again even
 * when an exception cuts a page switch, the start page or a preload short. The tests drive a
 * MainController and then compare its freeze count, busy state and current page with the window's
 * updatesEnabled. Failures come from a read fault set in LocalDB for the lifetime of a
 * FailingReads object. The later tests turn to work done out of sight, such as filling the other
 * list page or building the options page when idle, which must leave the visible page as it was.
 */
#include "PagesFixture.h"

#include "core/LocalDB.h"
#include "mainwindow/pages/LateBuildScope.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/shell/FreezeScope.h"

#include <QMainWindow>
#include <QPushButton>

#include <stdexcept>

namespace {

class Freeze : public PagesTest { };

// While it lives, reading the view-kind file of this name fails with an error thrown from inside the
// read, as any failure inside a pass over the window may.
class FailingReads {
public:
    explicit FailingReads(const char* name)
    {
        // The slash belongs to the ending, so the whole file name has to match: "pref-view.txt"
        // does not also catch a name that merely ends that way, and "pref-view_host.txt" is a
        // separate fault.
        const QString ending = QLatin1Char('/') + QLatin1String(name);
        LocalDB::SetReadFaultForTest([ending](const QString& file) -> bool {
            if (file.endsWith(ending))
                throw std::logic_error("the read failed");
            return false;
        });
    }
    // Reads work again as soon as the scope ends, also when an assertion leaves the test early. A
    // copy's destructor would clear the fault too soon, hence the deleted copy operations.
    ~FailingReads() { LocalDB::SetReadFaultForTest(nullptr); }
    FailingReads(const FailingReads&) = delete;
    FailingReads& operator=(const FailingReads&) = delete;
};

TEST_F(Freeze, NestedFreezesDrawAgainOnlyAtTheOutermostEnd)
{
    Start();
    MainController& c = C();
    ASSERT_TRUE(c.Shell().Win()->isVisible());
    c.Shell().FreezeDrawing(true);
    EXPECT_FALSE(c.Shell().Win()->updatesEnabled());
    EXPECT_TRUE(c.Shell().Frozen());
    c.Shell().FreezeDrawing(true);
    c.Shell().FreezeDrawing(false);
    // The count has gone 1, 2 and back to 1, so the outer freeze still holds the window.
    EXPECT_FALSE(c.Shell().Win()->updatesEnabled());
    EXPECT_EQ(c.Shell().FreezeCount(), 1);
    c.Shell().FreezeDrawing(false);
    EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
    EXPECT_FALSE(c.Shell().Frozen());
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
    // An unfreeze without a freeze changes nothing.
    c.Shell().FreezeDrawing(false);
    // The count stops at 0. At -1 the next freeze would only bring it back to 0 and the nesting
    // would be off by one.
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
    EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
}

TEST_F(Freeze, AHiddenWindowIsNotFrozenButTheCountNests)
{
    Start();
    MainController& c = C();
    c.Shell().Win()->hide();
    c.Shell().FreezeDrawing(true);
    c.Shell().FreezeDrawing(true);
    // Frozen tells whether drawing was really turned off, FreezeCount how deep the calls nest.
    // They differ here because the window was hidden when the outermost freeze began.
    EXPECT_FALSE(c.Shell().Frozen());
    EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
    EXPECT_EQ(c.Shell().FreezeCount(), 2);
    // Shown meanwhile: the freeze that began hidden still draws nothing new.
    c.Shell().Win()->show();
    c.Shell().FreezeDrawing(false);
    c.Shell().FreezeDrawing(false);
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
    EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
}

TEST_F(Freeze, AFailureInsideAFrozenPassReleasesTheFreezeAndTheLateBuild)
{
    Start();
    MainController& c = C();
    try {
        FreezeScope freeze(c.Shell());
        // Declared after the freeze, so unwinding ends the late build first, while the window is
        // still frozen, and only then lets it draw.
        LateBuildScope late(c.WarmUp());
        EXPECT_TRUE(c.WarmUp().LateBuild());
        EXPECT_FALSE(c.Shell().Win()->updatesEnabled());
        throw std::runtime_error("failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
    EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
    EXPECT_FALSE(c.WarmUp().LateBuild());
    // Place works normally again afterwards.
    auto* control = new QWidget;
    c.Place(control, 10, 10, 20, 20, true, false, false);
    EXPECT_EQ(control->geometry(), QRect(10, 10, 20, 20));
    // Nothing recorded here means that Place no longer treats the control as part of a late build.
    EXPECT_TRUE(c.WarmUp().LateMoved().isEmpty());
}

TEST_F(Freeze, AFailureInsideAPageSwitchOrTheStartPageLeavesTheWindowDrawing)
{
    shell.folder.Write("UserData/pref-view.txt", "list");
    shell.folder.Write("UserData/pref-view_host.txt", "list");
    Start();
    MainController& c = C();
    {
        // Entering Host restores its view kind, inside the switch's freeze.
        FailingReads failing("pref-view_host.txt");
        // The error has to reach the caller, but by then the freeze count, the updates and the
        // busy state must already be restored.
        EXPECT_THROW(c.SetMode(Page::Host), std::logic_error);
        EXPECT_EQ(c.Shell().FreezeCount(), 0);
        EXPECT_FALSE(c.Shell().Frozen());
        EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
        EXPECT_FALSE(c.Shell().Busy());
    }
    c.SetMode(Page::Play);
    ASSERT_EQ(c.Shell().FreezeCount(), 0);
    {
        // The start page is restored inside the start-up's freeze.
        FailingReads failing("pref-view.txt");
        ASSERT_TRUE(c.Pages().ModeStates().contains(Page::Play));
        // Called directly on a window that has already started, so the failure hits a working
        // window whose updates were on.
        EXPECT_THROW(c.StartUp3(), std::logic_error);
        EXPECT_EQ(c.Shell().FreezeCount(), 0);
        EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
    }
    // The window switches pages normally afterwards.
    c.SetMode(Page::Host);
    EXPECT_EQ(c.Shell().CurrentPage(), Page::Host);
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
}

TEST_F(Freeze, AFailedPreloadLeavesTheSharedControlsWithTheListPageTheyHold)
{
    shell.folder.Write("UserData/pref-view.txt", "list");
    Start();
    MainController& c = C();
    // Host was the list page shown last; Join is shown now.
    c.SetMode(Page::Host);
    c.SetMode(Page::Join);
    ASSERT_EQ(c.Pages().LastCatMode(), Page::Host);
    // GameList points at the list of the list page shown last. Join is not one, so the pointer
    // stays on Host's list.
    ASSERT_EQ(c.Ui().GameList, c.Ui().ListHost);
    // A value must be present now for its loss below to prove anything: no value means that every
    // list needs filling.
    ASSERT_TRUE(c.Results().DirtyLists().has_value());
    // Filling Play's list fails half way.
    FailingReads failing("pref-view.txt");
    // Unlike SetMode, the preload is expected to keep the error to itself; one that escaped would
    // fail this test.
    c.PreloadOtherTab();
    EXPECT_EQ(c.Shell().CurrentPage(), Page::Join);
    EXPECT_EQ(c.Pages().LastCatMode(), Page::Host);
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListHost);
    // Every list is filled anew when next shown.
    EXPECT_FALSE(c.Results().DirtyLists().has_value());
    EXPECT_TRUE(c.Results().ResultKeys().isEmpty());
    EXPECT_FALSE(c.SkipAutoRefresh());
    EXPECT_FALSE(c.Shell().Busy());
}

TEST_F(Freeze, FillingTheOtherListPageOutOfSightLeavesTheStatusLineAlone)
{
    Start();
    MainController& c = C();
    c.SetMode(Page::Play);
    ASSERT_EQ(c.Pages().LastCatMode(), Page::Play);
    // Set after the page switch, so a text from the switch cannot replace it and only the preload
    // could.
    c.Shell().ShowStatus(QStringLiteral("Game list updated."));
    // Host's list, filled out of sight, may select a game and suggest its players there.
    c.PreloadOtherTab();
    EXPECT_EQ(c.Shell().CurrentPage(), Page::Play);
    EXPECT_EQ(c.Shell().StatusText(), QStringLiteral("Game list updated."));
}

TEST_F(Freeze, PageSwitchesLeaveNoFreezeBehind)
{
    Start();
    MainController& c = C();
    // Play comes twice in a row to cover a switch to the page already on show.
    for (const Page page : {Page::Join, Page::Host, Page::Options, Page::Friends, Page::Play, Page::Play})
        c.SetMode(page);
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
    EXPECT_TRUE(c.Shell().Win()->updatesEnabled());
}

TEST_F(Freeze, SetVisTouchesOnlyRealChanges)
{
    Start();
    MainController& c = C();
    MainController::SetVis(nullptr, true);
    QPushButton* button = c.Ui().ClearButton;
    ASSERT_TRUE(Shows(button));
    int changes = 0;
    struct Counter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == QEvent::Hide || event->type() == QEvent::Show)
                ++*count;
            return false;
        }
    } counter;
    // The pointer has no initial value, so it must be set before the filter is installed and
    // events arrive.
    counter.count = &changes;
    button->installEventFilter(&counter);
    MainController::SetVis(button, true);
    EXPECT_EQ(changes, 0);
    MainController::SetVis(button, false);
    EXPECT_EQ(changes, 1);
    // Hiding what is already hidden must not count: the steps give 0 for visible to visible, 1 for
    // visible to hidden, and still 1 here.
    MainController::SetVis(button, false);
    EXPECT_EQ(changes, 1);
    button->removeEventFilter(&counter);
}

TEST_F(Freeze, OptionsPageIsBuiltOnceAndNeverBeforeTheWindowExists)
{
    // This controller never opens a window, so even a direct request must build nothing.
    MainController alone;
    alone.WarmUp().EnsureOptionsPage(true);
    EXPECT_FALSE(alone.WarmUp().OptionsBuilt());

    Start();
    MainController& c = C();
    c.WarmUp().EnsureOptionsPage(false);
    EXPECT_TRUE(c.WarmUp().OptionsBuilt());
    EXPECT_FALSE(c.WarmUp().LateBuild());
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
}

TEST_F(Freeze, IdleBuildWaitsWhileTheProgramIsBusy)
{
    // The short retry lets several attempts fit into the waits below, while the two warm-up times
    // are pushed far out so that neither pass runs in between. The times belong to the class, not
    // to one controller, and are set before Start.
    MainController::pageTimes.optionsIdleRetry = 20;
    MainController::pageTimes.warmJoinTab = 3'600'000;
    MainController::pageTimes.warmOtherTab = 3'600'000;
    Start();
    MainController& c = C();
    auto* bigPicture = new QWidget(c.Ui().Content);
    bigPicture->show();
    c.Ui().BigPic = bigPicture;
    // QPointer turns null once the widget is deleted, which is how the test later sees that the
    // old overlay was really destroyed.
    const QPointer<QWidget> open = bigPicture;
    c.WarmUp().BuildOptionsIdle();
    EXPECT_FALSE(c.WarmUp().OptionsBuilt());
    QTest::qWait(100);
    EXPECT_FALSE(c.WarmUp().OptionsBuilt());
    bigPicture->hide();
    // Nobody calls BuildOptionsIdle again after the overlay is hidden, so the build can only come
    // from its own retry.
    ASSERT_TRUE(shell.WaitFor([&] { return c.WarmUp().OptionsBuilt(); }, 5'000));
    // The build closed the overlays (made anew, hidden, above the new controls) and left no freeze.
    EXPECT_FALSE(open);
    ASSERT_TRUE(c.Ui().BigPic);
    EXPECT_TRUE(c.Ui().BigPic->isHidden());
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
}

TEST_F(Freeze, WarmUpFillsTheOtherListPageOnlyWhenItNeedsIt)
{
    Start();
    MainController& c = C();
    ASSERT_EQ(c.Pages().LastCatMode(), Page::Play);
    // With the saved states emptied, an entry that turns up later shows that a fill took place.
    c.Pages().ForgetModeStates();
    // With Host's list in this set the warm-up has nothing to do and must leave the states empty.
    c.Results().SetDirtyLists(QSet<Page>{*c.ListId(c.Ui().ListHost)});
    c.WarmUp().WarmOtherTab();
    EXPECT_TRUE(c.Pages().ModeStates().isEmpty());

    c.Results().RefillAll();
    // RefillAll has created the need, but a visible splash cover still holds the warm-up back.
    c.Splash().Cover()->show();
    c.WarmUp().WarmOtherTab();
    EXPECT_TRUE(c.Pages().ModeStates().isEmpty());

    c.Splash().Cover()->hide();
    c.WarmUp().WarmOtherTab();
    EXPECT_TRUE(c.Pages().ModeStates().contains(Page::Play));
    EXPECT_TRUE(c.Pages().ModeStates().contains(Page::Host));
    // The pass goes through Host's list and must come back: the page and the shared GameList
    // pointer are Play's again.
    EXPECT_EQ(c.Shell().CurrentPage(), Page::Play);
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListPlay);
    EXPECT_EQ(c.Shell().FreezeCount(), 0);
}

} // namespace
