// The warm-up after start-up: the Join page's list fetched early, the other game-list page filled while
// the user is idle, and the options page built with its time in the debug log.

#include "PagesFixture.h"

#include "app/App.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/results/ResultList.h"
#include "mainwindow/sessions/GameServers.h"

#include <QGuiApplication>
#include <QRegularExpression>

#include <functional>
#include <optional>

namespace {

class WarmUp : public PagesTest {
protected:
    // Stored before the bodies call Start, so the shell comes up with the grouped list instead of
    // the default cards.
    void SetUp() override { shell.folder.Write("UserData/pref-view.txt", "list"); }

    // The other list page was filled: the preload stores both pages.
    bool Preloaded() const
    {
        // Both pages have to be there: one stored state alone does not show that the other list
        // was filled.
        return C().Pages().ModeStates().contains(Page::Play) && C().Pages().ModeStates().contains(Page::Host);
    }

    // Makes the other list page need filling, as after new play statistics.
    void NeedsFilling() const
    {
        // Dropping the stored states makes Preloaded() false again, whatever start-up has already
        // filled; the refill then marks the results as out of date.
        C().Pages().ForgetModeStates();
        C().Results().RefillAll();
    }
};

// Each of the last three cases breaks one condition: Join itself is shown, the list already has
// rows, or a fetch is running. Which other page is shown makes no difference.
TEST_F(WarmUp, TheJoinListIsFetchedOnlyWhileHiddenEmptyAndNotBeingFetched)
{
    Start();
    MainController& c = C();
    struct Case {
        Page page;
        int rows;
        bool asking;
        bool fetched;
    } const cases[] = {
        {Page::Play, 0, false, true},
        {Page::Host, 0, false, true},
        {Page::Friends, 0, false, true},
        {Page::Join, 0, false, false},
        {Page::Play, 3, false, false},
        {Page::Play, 0, true, false},
    };
    for (const Case& t : cases) {
        // Packs the case into one number for the trace: the last digit is the asking flag and the
        // tens are the rows, so Play with three rows ends in 30.
        SCOPED_TRACE(int(t.page) * 100 + t.rows * 10 + int(t.asking));
        c.SetMode(t.page);
        c.Ui().SessionList->clear();
        for (int i = 0; i < t.rows; ++i)
            c.Ui().SessionList->addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Game")}));
        // Written for every case, so a flag left over from the case before cannot decide this one.
        c.Servers().SetAsking(t.asking);
        c.WarmUp().WarmJoinTab();
        // Asking the game servers is the step's only work.
        EXPECT_EQ(App::LastStep() == QLatin1String("MainController.RefreshSessions"), t.fetched);
    }
    c.Servers().SetAsking(false);
}

TEST_F(WarmUp, TheOtherListWaitsWhileTheProgramIsBusyOrSearching)
{
    // The busy wait is short enough to run out several times within the 150 ms below. The mouse
    // wait is far longer than the 5 s limit, so a fill that comes in time must have come by the
    // busy path.
    MainController::pageTimes.warmOtherBusy = 30;
    MainController::pageTimes.warmOtherMouse = 3'600'000;
    Start();
    MainController& c = C();
    // Plays both the big picture and the gamepad menu. Content owns it, and a child added to a
    // shown parent stays hidden until setVisible(true).
    auto* overlay = new QWidget(c.Ui().Content);
    // A scope lasts as long as its object; the optional lets one call of hold open it and a later
    // call close it.
    std::optional<WindowShell::BusyScope> filling;
    struct Case {
        const char* what;
        std::function<void(bool)> hold;
    } const cases[] = {
        {"filling controls",
            [&](bool on) {
                if (on)
                    filling.emplace(c.Shell());
                else
                    filling.reset();
            }},
        {"big picture open",
            [&](bool on) {
                c.Ui().BigPic = overlay;
                overlay->setVisible(on);
            }},
        {"gamepad menu open",
            [&](bool on) {
                c.Ui().PadMenu = overlay;
                overlay->setVisible(on);
            }},
        {"searching for games", [&](bool on) { c.Servers().SetAsking(on); }},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.what);
        NeedsFilling();
        t.hold(true);
        // Called once per case. The fill after the release therefore has to come from the
        // warm-up's own retry.
        c.WarmUp().WarmOtherTab();
        QTest::qWait(150);
        EXPECT_FALSE(Preloaded());
        t.hold(false);
        ASSERT_TRUE(shell.WaitFor([&] { return Preloaded(); }, 5'000));
        // Filling the other page must leave no trace: the current page, the active list and the
        // freeze count are as before.
        EXPECT_EQ(c.Shell().CurrentPage(), Page::Play);
        EXPECT_EQ(c.Ui().GameList, c.Ui().ListPlay);
        EXPECT_EQ(c.Shell().FreezeCount(), 0);
        // Both pointers share one overlay. If BigPic stayed set, the gamepad case would show the
        // big picture as well and prove nothing about PadMenu.
        c.Ui().BigPic = nullptr;
        c.Ui().PadMenu = nullptr;
    }
}

TEST_F(WarmUp, TheOtherListWaitsWhileAMouseButtonIsHeld)
{
    // The reverse of the busy test: only the mouse wait is short, so only the retry after a held
    // button can fill the list in time.
    MainController::pageTimes.warmOtherBusy = 3'600'000;
    MainController::pageTimes.warmOtherMouse = 30;
    Start();
    MainController& c = C();
    NeedsFilling();
    QTest::mousePress(c.Shell().StatusLabel(), Qt::LeftButton);
    // If the platform does not report the simulated press, the warm-up has nothing to wait for, so
    // the test stops here.
    ASSERT_NE(QGuiApplication::mouseButtons(), Qt::NoButton) << "the held button is not reported";
    c.WarmUp().WarmOtherTab();
    QTest::qWait(150);
    EXPECT_FALSE(Preloaded());
    QTest::mouseRelease(c.Shell().StatusLabel(), Qt::LeftButton);
    ASSERT_TRUE(shell.WaitFor([&] { return Preloaded(); }, 5'000));
}

TEST_F(WarmUp, TheWarmUpEndsForGoodWhileTheSplashCoversTheWindow)
{
    MainController::pageTimes.warmOtherBusy = 30;
    MainController::pageTimes.warmOtherMouse = 30;
    Start();
    MainController& c = C();
    NeedsFilling();
    // The cover is up only during the call itself. A busy program merely delays the warm-up, but
    // the cover ends it: nothing is filled in the 200 ms after hiding, though both waits are 30.
    c.Splash().Cover()->show();
    c.WarmUp().WarmOtherTab();
    c.Splash().Cover()->hide();
    QTest::qWait(200);
    EXPECT_FALSE(Preloaded());
}

// Lines of the debug log written while a test listens.
QStringList& Logged()
{
    // Qt takes a plain function as its message handler, so the lambda below can capture nothing
    // and needs a list it can reach without that.
    static QStringList lines;
    return lines;
}

TEST_F(WarmUp, TheOptionsPageBuildWritesItsTimeToTheDebugLog)
{
    Start();
    Logged().clear();
    const QtMessageHandler before
        = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
              if (type == QtDebugMsg)
                  Logged().append(text);
          });
    C().WarmUp().EnsureOptionsPage(false);
    // The earlier handler goes back before the checks; until then messages are not passed on, and
    // those other than debug lines are dropped.
    qInstallMessageHandler(before);
    const QRegularExpression line(QStringLiteral("^Pelloquin: Options page built in \\d+ ms$"));
    EXPECT_EQ(Logged().filter(line).size(), 1) << Logged().join(QLatin1Char('\n')).toStdString();
}

TEST_F(WarmUp, ABuildAboutToBeShownRunsFrozenAndRepaintsTheWindowAtItsEnd)
{
    struct Case {
        const char* how;
        std::function<void(MainController&)> build;
        bool repainted;
    } const cases[] = {
        {"in idle time", [](MainController& c) { c.WarmUp().EnsureOptionsPage(false); }, false},
        {"forced", [](MainController& c) { c.WarmUp().EnsureOptionsPage(true); }, true},
        {"with Options shown",
            [](MainController& c) {
                // Making Options the current page is enough: the build then counts as about to be
                // shown, even with false passed.
                c.Shell().SetCurrentPage(Page::Options);
                c.WarmUp().EnsureOptionsPage(false);
                c.Shell().SetCurrentPage(Page::Play);
            },
            true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.how);
        // A page once built stays built, so each way of building needs a shell of its own.
        ShellFixture fresh;
        fresh.WriteStarter(SmallCatalogue());
        fresh.OpenShown();
        ASSERT_TRUE(fresh.WaitUntilStarted());
        MainController& c = fresh.Controller();
        // Lets paints still waiting from the opening happen before counting starts.
        QTest::qWait(50);
        struct PaintCounter : QObject {
            int paints = 0;
            bool eventFilter(QObject*, QEvent* event) override
            {
                // The comparison adds 1 for a paint and 0 for other events; returning false lets
                // the window handle them as usual.
                paints += event->type() == QEvent::Paint;
                return false;
            }
        } counter;
        // The filter is on for the build alone, with no wait before it is removed, so an update
        // merely queued for later is not counted.
        c.Shell().Win()->installEventFilter(&counter);
        t.build(c);
        c.Shell().Win()->removeEventFilter(&counter);
        // Painted at once only by the end of the freeze.
        EXPECT_EQ(counter.paints > 0, t.repainted) << counter.paints;
        EXPECT_TRUE(c.WarmUp().OptionsBuilt());
        EXPECT_FALSE(c.WarmUp().LateBuild());
        EXPECT_EQ(c.Shell().FreezeCount(), 0);
    }
}

} // namespace
