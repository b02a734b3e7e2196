#include "PagesFixture.h"

#include "mainwindow/pages/FreezeScope.h"

#include <QMainWindow>
#include <QPushButton>

#include <stdexcept>

namespace {

class Freeze : public PagesTest { };

TEST_F(Freeze, NestedFreezesDrawAgainOnlyAtTheOutermostEnd)
{
    Start();
    MainController& c = C();
    ASSERT_TRUE(c.Win->isVisible());
    c.FreezeDrawing(true);
    EXPECT_FALSE(c.Win->updatesEnabled());
    EXPECT_TRUE(c.Frozen);
    c.FreezeDrawing(true);
    c.FreezeDrawing(false);
    EXPECT_FALSE(c.Win->updatesEnabled());
    EXPECT_EQ(c.FreezeCount, 1);
    c.FreezeDrawing(false);
    EXPECT_TRUE(c.Win->updatesEnabled());
    EXPECT_FALSE(c.Frozen);
    EXPECT_EQ(c.FreezeCount, 0);
    // An unfreeze without a freeze changes nothing.
    c.FreezeDrawing(false);
    EXPECT_EQ(c.FreezeCount, 0);
    EXPECT_TRUE(c.Win->updatesEnabled());
}

TEST_F(Freeze, AHiddenWindowIsNotFrozenButTheCountNests)
{
    Start();
    MainController& c = C();
    c.Win->hide();
    c.FreezeDrawing(true);
    c.FreezeDrawing(true);
    EXPECT_FALSE(c.Frozen);
    EXPECT_TRUE(c.Win->updatesEnabled());
    EXPECT_EQ(c.FreezeCount, 2);
    // Shown meanwhile: the freeze that began hidden still draws nothing new.
    c.Win->show();
    c.FreezeDrawing(false);
    c.FreezeDrawing(false);
    EXPECT_EQ(c.FreezeCount, 0);
    EXPECT_TRUE(c.Win->updatesEnabled());
}

TEST_F(Freeze, AFailureInsideAFrozenPassReleasesTheFreezeAndTheLateBuild)
{
    Start();
    MainController& c = C();
    try {
        FreezeScope freeze(c);
        LateBuildScope late(c);
        EXPECT_TRUE(c.LateBuild);
        EXPECT_FALSE(c.Win->updatesEnabled());
        throw std::runtime_error("failed half way");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(c.FreezeCount, 0);
    EXPECT_TRUE(c.Win->updatesEnabled());
    EXPECT_FALSE(c.LateBuild);
    // Place works normally again afterwards.
    auto* control = new QWidget;
    c.Place(control, 10, 10, 20, 20, true, false, false);
    EXPECT_EQ(control->geometry(), QRect(10, 10, 20, 20));
    EXPECT_TRUE(c.LateMoved.isEmpty());
}

TEST_F(Freeze, PageSwitchesLeaveNoFreezeBehind)
{
    Start();
    MainController& c = C();
    for (const int page : {1, 2, 3, 4, 0, 0})
        c.SetMode(page);
    EXPECT_EQ(c.FreezeCount, 0);
    EXPECT_TRUE(c.Win->updatesEnabled());
}

TEST_F(Freeze, SetVisTouchesOnlyRealChanges)
{
    Start();
    MainController& c = C();
    MainController::SetVis(nullptr, true);
    QPushButton* button = c.ClearButton;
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
    counter.count = &changes;
    button->installEventFilter(&counter);
    MainController::SetVis(button, true);
    EXPECT_EQ(changes, 0);
    MainController::SetVis(button, false);
    EXPECT_EQ(changes, 1);
    MainController::SetVis(button, false);
    EXPECT_EQ(changes, 1);
    button->removeEventFilter(&counter);
}

TEST_F(Freeze, OptionsPageIsBuiltOnceAndNeverBeforeTheWindowExists)
{
    MainController alone;
    alone.EnsureOptionsPage(true);
    EXPECT_FALSE(alone.OptionsBuilt);

    Start();
    MainController& c = C();
    c.EnsureOptionsPage(false);
    EXPECT_TRUE(c.OptionsBuilt);
    EXPECT_FALSE(c.LateBuild);
    EXPECT_EQ(c.FreezeCount, 0);
}

TEST_F(Freeze, IdleBuildWaitsWhileTheProgramIsBusy)
{
    MainController::pageTimes.optionsIdleRetry = 20;
    MainController::pageTimes.warmJoinTab = 3'600'000;
    MainController::pageTimes.warmOtherTab = 3'600'000;
    Start();
    MainController& c = C();
    auto* bigPicture = new QWidget(c.Content);
    bigPicture->show();
    c.BigPic = bigPicture;
    c.BuildOptionsIdle();
    EXPECT_FALSE(c.OptionsBuilt);
    QTest::qWait(100);
    EXPECT_FALSE(c.OptionsBuilt);
    bigPicture->hide();
    ASSERT_TRUE(shell.WaitFor([&] { return c.OptionsBuilt; }, 5'000));
    // The build closed the overlays and left no freeze.
    EXPECT_FALSE(c.BigPic);
    EXPECT_EQ(c.FreezeCount, 0);
}

TEST_F(Freeze, WarmUpFillsTheOtherListPageOnlyWhenItNeedsIt)
{
    Start();
    MainController& c = C();
    ASSERT_EQ(c.LastCatMode, 0);
    c.ModeStates.clear();
    c.DirtyLists = QSet<int>{c.ListId(c.ListHost)};
    c.WarmOtherTab();
    EXPECT_TRUE(c.ModeStates.isEmpty());

    c.DirtyLists.reset();
    c.Splash->show();
    c.WarmOtherTab();
    EXPECT_TRUE(c.ModeStates.isEmpty());

    c.Splash->hide();
    c.WarmOtherTab();
    EXPECT_TRUE(c.ModeStates.contains(0));
    EXPECT_TRUE(c.ModeStates.contains(2));
    EXPECT_EQ(c.Mode, 0);
    EXPECT_EQ(c.GameList, c.ListPlay);
    EXPECT_EQ(c.FreezeCount, 0);
}

} // namespace
