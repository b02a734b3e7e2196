/*
 * Checks what the main window has made by the time it opens: which controls exist, how they are
 * stacked, their starting values, and how Place fits and anchors a control. Build holds back the
 * start-up work, so the WindowBuild tests see the controls as the controller left them, still
 * under the splash. Controls lists the children of the window's content from the bottom up, and
 * the stacking checks compare places in that list. The last test uses the Start of PagesTest
 * instead, because it needs the running layout.
 */
#include "PagesFixture.h"

#include "mainwindow/layoutedit/LayoutEditor.h"

#include "appearance/AmigaCheck.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/Anchors.h"
#include "mainwindow/results/ResultList.h"

#include <QComboBox>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace {

class WindowBuild : public PagesTest {
protected:
    // Opens the window with the start-up chain held back: what the controller built is left as it is.
    void Build(const QByteArray& settings = {})
    {
        // An hour's delay keeps the start-up chain from running during a test. This and the
        // settings have to be in place before OpenShown, which builds the window.
        MainController::times.startUp = 3'600'000;
        // Without settings the fixture's own are left untouched.
        if (!settings.isEmpty())
            shell.Settings(settings);
        shell.OpenShown();
    }

    // The place of a control among the window's controls, from the bottom.
    int StackIndex(const QWidget* control) const { return Controls().indexOf(control); }
    QList<const QObject*> Controls() const
    {
        QList<const QObject*> controls;
        // Qt keeps child widgets in stacking order and paints later ones above earlier ones, so a
        // place in this list is a height. Children that are not widgets are skipped, as they would
        // shift the numbers.
        for (const QObject* child : C().Ui().Content->children()) {
            if (child->isWidgetType())
                controls.append(child);
        }
        return controls;
    }
};

TEST_F(WindowBuild, OnlyTheSplashShowsAndTheListsArePaired)
{
    Build();
    MainController& c = C();
    EXPECT_EQ(c.Shell().Win()->windowTitle(), "Pelloquin Meridian Edition 1.0.2 - build 339");
    // The 49 controls of the pages, the splash, the version chips and the (hidden) big picture; nothing else.
    const QList<const QWidget*> built{c.Splash().Logo(), c.Ui().SearchBox, c.Ui().PresetMenu, c.Ui().ViewMenu,
        c.Ui().CountLabel, c.Ui().TabBar, c.Ui().FiltersTitle, c.Ui().ClearButton, c.Ui().FilterList,
        c.Ui().ListPlay, c.Ui().ListHost, c.Ui().Grid, c.Ui().GridScroll, c.Ui().RefreshButton,
        c.Ui().ServerHealthBar, c.Ui().StreamerCheck, c.Ui().ScriptsCheck, c.Ui().ObsButton,
        c.Ui().SessionList, c.Ui().Shot, c.Ui().PrevButton, c.Ui().ShotLabel, c.Ui().NextButton,
        c.Ui().TitleLabel, c.Ui().SimilarButton, c.Ui().FavButton, c.Ui().VersionLabel, c.Ui().VersionMenu,
        c.Ui().FactsArea, c.Ui().NotesArea, c.Ui().StateLabel, c.Ui().StateMenu, c.Ui().ControllerLabel,
        c.Ui().ControllerMenu, c.Ui().ControllerMore, c.Ui().MapWarning, c.Ui().SlotLabel, c.Ui().SlotMenu,
        c.Ui().PlayersLabel, c.Ui().PlayersMenu, c.Ui().HostServerLabel, c.Ui().HostServerMenu,
        c.Ui().HostVisPop, c.Ui().StreamCheck, c.Ui().TwitchButton, c.Ui().ActionButton, c.Ui().StopCanvas,
        c.Ui().ProgBar, c.Shell().StatusLabel(), c.Splash().Cover(), c.Results().VerChips(), c.Ui().BigPic,
        c.Ui().PadMenu};
    QSet<const QWidget*> expected(built.begin(), built.end());
    // A set drops duplicates, so 53 also proves that no two of these names point to the same
    // control. A null pointer would still count as one and is ruled out below.
    ASSERT_EQ(expected.size(), 53);
    // Beside them only the split bars and the hidden grips the first layout placed.
    for (const QWidget* bar : c.LayoutEdit()->Handles())
        expected.insert(bar);
    ASSERT_FALSE(expected.contains(nullptr));
    // Under the splash, the first layout pass shows the game count of the Play page where it has room.
    const bool countShows = c.Mode() == Page::Play && !c.Layout()->CountNoRoom();
    // Compared in both directions: the loop names each child that was not expected, and the
    // comparison of the sets after it finds an expected control that is not in the window.
    QSet<const QWidget*> children;
    for (QObject* child : c.Ui().Content->children()) {
        auto* control = qobject_cast<QWidget*>(child);
        if (!control)
            continue;
        children.insert(control);
        EXPECT_TRUE(expected.contains(control)) << control->metaObject()->className();
        EXPECT_EQ(
            Shows(control), control == c.Splash().Cover() || (control == c.Ui().CountLabel && countShows))
            << control->metaObject()->className();
    }
    EXPECT_EQ(children, expected);
    EXPECT_EQ(c.Ui().GameList, c.Ui().ListPlay);
    EXPECT_EQ(c.OtherList(), c.Ui().ListHost);
    // OtherList answers the list that GameList does not point to. The pointer is swapped to test
    // both sides and then put back.
    c.Ui().GameList = c.Ui().ListHost;
    EXPECT_EQ(c.OtherList(), c.Ui().ListPlay);
    c.Ui().GameList = c.Ui().ListPlay;
    // The cover spans the whole content, so the controls made under it cannot show through at its
    // edges.
    EXPECT_EQ(c.Splash().Cover()->geometry(), c.Ui().Content->rect());
}

TEST_F(WindowBuild, LaterControlsLieAbove)
{
    Build();
    MainController& c = C();
    EXPECT_GT(StackIndex(c.Ui().ListHost), StackIndex(c.Ui().GameList));
    EXPECT_GT(StackIndex(c.Ui().Grid), StackIndex(c.Ui().GameList));
    EXPECT_GT(StackIndex(c.Ui().StopCanvas), StackIndex(c.Ui().ActionButton));
    // The last place is the top one, so the splash covers every other control.
    EXPECT_EQ(StackIndex(c.Splash().Cover()), Controls().size() - 1);
}

TEST_F(WindowBuild, ChoosersGetTheirRowsAndStartingValues)
{
    Build();
    MainController& c = C();
    ASSERT_EQ(c.Ui().ViewMenu->count(), 4);
    EXPECT_EQ(c.Ui().ViewMenu->itemText(0), "List view");
    EXPECT_EQ(c.Ui().ViewMenu->itemText(3), "Thumbnails, all versions");
    ASSERT_EQ(c.Ui().PlayersMenu->count(), 8);
    EXPECT_EQ(c.Ui().PlayersMenu->itemText(7), "8");
    // Row 7 reads 8, so a row is one below the number it shows and row 1 stands for two players.
    EXPECT_EQ(c.Ui().PlayersMenu->currentIndex(), 1);
    // The same row that the setting `host_visibility=invite` selects.
    EXPECT_EQ(c.Ui().HostVisPop->itemText(2), "Invite only");
    EXPECT_FALSE(c.Ui().VersionMenu->isEnabled());
    EXPECT_EQ(c.Ui().SearchBox->placeholderText(), "Search games by name");
    // These buttons carry one character each, compared by code point: 0x2606 is an empty star and
    // 0x2248 the almost-equal sign.
    EXPECT_EQ(c.Ui().FavButton->text(), QString(QChar(0x2606)));
    EXPECT_EQ(c.Ui().SimilarButton->text(), QString(QChar(0x2248)));
    EXPECT_EQ(c.Ui().ActionButton->text(), "Start game");
    EXPECT_EQ(c.Ui().ActionButton->font().pointSize(), 15);
    EXPECT_TRUE(c.Ui().ActionButton->font().bold());
    EXPECT_EQ(c.Ui().ProgBar->maximum(), 100);
    // Roles are kept by control, and value answers an empty string for a control without one, so a
    // missing role fails here as well.
    EXPECT_EQ(c.Ui().Roles.value(c.Ui().FiltersTitle), "muted");
    EXPECT_EQ(c.Ui().Roles.value(c.Shell().StatusLabel()), "muted");
    EXPECT_EQ(c.Ui().Roles.value(c.Ui().FactsArea), "deep");
    EXPECT_EQ(c.Ui().Roles.value(c.Ui().NotesArea), "deep");
    EXPECT_EQ(c.Ui().Roles.value(c.Ui().MapWarning), "warn");
}

TEST_F(WindowBuild, Tooltips)
{
    Build();
    MainController& c = C();
    // The base type QWidget lets menus, buttons and canvases share one table; each text has to
    // match in full.
    const std::pair<QWidget*, const char*> tips[] = {
        {c.Ui().ViewMenu,
            "List or thumbnails. 'All versions' shows every version (WHD, AGA, CD32...) separately."},
        {c.Ui().ServerHealthBar,
            "The game servers: green = answering (live), red = not answering, grey = being checked"},
        {c.Ui().ObsButton,
            "Where StreamerModeTitle.txt and the StreamerModeImage pictures are written for OBS"},
        {c.Ui().SimilarButton, "Find similar games"},
        {c.Ui().FavButton, "Add to / remove from my favorites"},
        {c.Ui().VersionMenu,
            "This game comes in several versions (e.g. WHDLoad, AGA, CD32). Pick one to play."},
        {c.Ui().ControllerMore,
            "Who plays with which controller (or mouse) on this PC: the player setup, with every port"},
        {c.Ui().HostVisPop,
            "Who can see and join your game: everyone, only your friends, or only who you invite (Friends "
            "tab)"},
        {c.Ui().StopCanvas, "Closes FS-UAE straight away (the game is not saved)"},
    };
    for (const auto& [control, tip] : tips)
        EXPECT_EQ(control->toolTip(), tip);
    // For these two only the beginning is fixed, so the rest of the text may change without
    // breaking the test.
    EXPECT_TRUE(c.Ui().StreamerCheck->toolTip().startsWith("Join broadcast games by itself"));
    EXPECT_TRUE(c.Ui().ScriptsCheck->toolTip().startsWith("Run the Scripts folder's scripts"));
}

TEST_F(WindowBuild, SettingsReadWhileBuilding)
{
    // The rows show how settings are read. Of the tab values only 3 is replaced, by 0; 2, 4 and
    // even x are kept, and a missing one stays missing. The visibility ignores case, so INVITE
    // gives row 2. The captions go right for r or R alone; the whole word "right" leaves them
    // left.
    struct Case {
        const char* settings;
        const char* tabAfter;
        bool scriptsTicked;
        int visibilityRow;
        Qt::Alignment captions;
    } const cases[] = {
        {"tab=3\n", "0", false, 0, Qt::AlignLeft},
        {"tab=2\nscripts_background=1\n", "2", true, 0, Qt::AlignLeft},
        {"tab=4\nscripts_background=0\nhost_visibility=invite\n", "4", false, 2, Qt::AlignLeft},
        {"tab=x\nhost_visibility=friends\ncaption_align=R\n", "x", false, 1, Qt::AlignRight},
        {"host_visibility=everyone\ncaption_align=r\n", "<unset>", false, 0, Qt::AlignRight},
        {"host_visibility=everyone\ncaption_align=right\n", "<unset>", false, 0, Qt::AlignLeft},
        {"host_visibility=Friends\n", "<unset>", false, 1, Qt::AlignLeft},
        {"host_visibility=INVITE\n", "<unset>", false, 2, Qt::AlignLeft},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.settings);
        // Settings are read while the window is built, so each row needs a fixture and a window of
        // its own.
        ShellFixture fresh;
        MainController::times.startUp = 3'600'000;
        fresh.Settings(t.settings);
        fresh.OpenShown();
        MainController& c = fresh.Controller();
        // Read back from the preferences and not from the tab bar, because the replaced value has
        // to be stored as well.
        EXPECT_EQ(Prefs::Read("tab", "<unset>"), t.tabAfter);
        EXPECT_EQ(c.Ui().ScriptsCheck->Value(), t.scriptsTicked);
        // Starting values are set before the change handlers are attached: nothing was written back.
        EXPECT_EQ(Prefs::Read("scripts_background", "<unset>") == "<unset>",
            !QByteArray(t.settings).contains("scripts_background"));
        EXPECT_EQ(c.Ui().HostVisPop->currentIndex(), t.visibilityRow);
        // The alignment also holds vertical flags, so the mask keeps just the part that the
        // setting decides.
        for (const QLabel* caption : {c.Ui().VersionLabel.data(), c.Ui().StateLabel.data(),
                 c.Ui().ControllerLabel.data(), c.Ui().SlotLabel.data(), c.Ui().HostServerLabel.data()})
            EXPECT_EQ(caption->alignment() & Qt::AlignHorizontal_Mask, t.captions)
                << caption->text().toStdString();
        // This caption stays on the right whatever the setting says.
        EXPECT_EQ(c.Ui().PlayersLabel->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    }
}

TEST_F(WindowBuild, PlaceDuringALateBuildFitsAndParksTheControl)
{
    // Places are given for a window of 1200 by 760 and fitted to the real size. At 1400 by 900 the
    // window is 200 wider and 140 higher, so 518 by 644 anchored on all sides becomes 718 by 784.
    // Anchored right only, a control moves instead: at a width of 1000, x 900 becomes 700. No side
    // shrinks below 20: a width of 100 less 200 ends at 20.
    struct Case {
        QSize window;
        QRect asked;
        bool left, right, bottom;
        // Includes the 30000 by which a control made during a late build is parked to the right,
        // out of sight: 100 becomes 30100.
        QRect placed;
    } const cases[] = {
        {{1200, 760}, {100, 50, 80, 30}, true, false, false, {30100, 50, 80, 30}},
        {{1000, 700}, {10, 10, 100, 20}, true, true, false, {30010, 10, 20, 20}},
        {{1000, 700}, {900, 10, 50, 20}, false, true, false, {30700, 10, 50, 20}},
        {{1000, 700}, {10, 10, 50, 50}, true, false, true, {30010, 10, 50, 20}},
        {{1400, 900}, {290, 84, 518, 644}, true, true, true, {30290, 84, 718, 784}},
        {{1400, 900}, {820, 10, 40, 20}, false, true, false, {31020, 10, 40, 20}},
    };
    Build();
    MainController& c = C();
    for (const Case& t : cases) {
        SCOPED_TRACE(t.window.width());
        // The size has to be reached before the control is placed, since Place fits it to the
        // window as it is then.
        ASSERT_TRUE(shell.Resize(t.window));
        c.WarmUp().BeginLateBuild();
        // Made without a parent; Place puts it on the window's content, which then owns and
        // deletes it.
        auto* control = new QWidget;
        c.Place(
            control, t.asked.x(), t.asked.y(), t.asked.width(), t.asked.height(), t.left, t.right, t.bottom);
        c.WarmUp().EndLateBuild();
        EXPECT_EQ(control->geometry(), t.placed);
        EXPECT_EQ(control->parentWidget(), c.Ui().Content.data());
        EXPECT_FALSE(Shows(control));
        // Exactly one in every round, so the controls of an earlier late build are no longer
        // listed.
        ASSERT_EQ(c.WarmUp().LateMoved().size(), 1);
        EXPECT_EQ(c.WarmUp().LateMoved().first(), control);
    }
}

TEST_F(WindowBuild, PlaceOutsideALateBuildOnlyPlacesAndAnchors)
{
    Build();
    MainController& c = C();
    ASSERT_TRUE(shell.Resize(QSize(1000, 700)));
    auto* control = new QWidget;
    // Nothing is fitted here: the window is 200 narrower than the 1200 that places are given for,
    // and x stays 900. The same place asked for during a late build would be moved to 700 and
    // parked.
    c.Place(control, 900, 10, 50, 20, false, true, false);
    EXPECT_EQ(control->geometry(), QRect(900, 10, 50, 20));
    EXPECT_TRUE(c.WarmUp().LateMoved().isEmpty());
    EXPECT_TRUE(control->isVisible());
    // Anchored right: it keeps its distance to the right edge.
    ASSERT_TRUE(shell.Resize(QSize(1100, 700)));
    // The window grew by 100, so x goes from 900 to 1000 while the width stays 50.
    EXPECT_EQ(control->geometry(), QRect(1000, 10, 50, 20));
}

TEST_F(WindowBuild, AControlPlacedOnTheWindowShownShowsUnlessHiddenOnPurpose)
{
    Build();
    MainController& c = C();
    // A child of a hidden parent is not visible either, so the checks below mean something only
    // while the content is shown.
    ASSERT_TRUE(c.Ui().Content->isVisible());
    struct Case {
        const char* made;
        bool onWindow; // made as a child of the window's content
        bool hidden; // hidden on purpose before it is placed
    } const cases[] = {
        {"on the window", true, false},
        {"loose", false, false},
        {"on the window, hidden", true, true},
        {"loose, hidden", false, true},
    };
    for (const Case& t : cases) {
        SCOPED_TRACE(t.made);
        // Qt does not show a child that is added to a parent already on screen, so in both ways of
        // making it Place has to see to that.
        auto* control = t.onWindow ? new QWidget(c.Ui().Content) : new QWidget;
        // An explicit hide is remembered by the widget and differs from never having been shown.
        // Place has to respect the first and end the second.
        if (t.hidden)
            control->hide();
        c.Place(control, 20, 30, 40, 20, true, false, false);
        EXPECT_EQ(control->parentWidget(), c.Ui().Content.data());
        EXPECT_EQ(control->geometry(), QRect(20, 30, 40, 20));
        EXPECT_EQ(control->isVisible(), !t.hidden);
        // A control just placed lies on top of all others, even when it is hidden.
        EXPECT_EQ(StackIndex(control), Controls().size() - 1);
    }
}

TEST_F(WindowBuild, ARoleGivenTwiceKeepsTheSecond)
{
    Build();
    MainController& c = C();
    c.Role(c.Ui().TitleLabel, QStringLiteral("accent"));
    // The map holds one role for a control, so the second call replaces the first instead of
    // adding to it.
    c.Role(c.Ui().TitleLabel, QStringLiteral("hint"));
    EXPECT_EQ(c.Ui().Roles.value(c.Ui().TitleLabel), "hint");
}

TEST_F(WindowBuild, StatusRowFollowsTheWindowsBottomEdge)
{
    Build();
    MainController& c = C();
    const QRect status = c.Shell().StatusLabel()->geometry();
    const QRect bar = c.Ui().ProgBar->geometry();
    // The window grows by 100 across and 40 down. The status text is anchored on both sides, so
    // its left edge stays and it becomes 100 wider; the progress bar keeps its size and moves by
    // both amounts.
    ASSERT_TRUE(shell.Resize(c.Ui().Content->size() + QSize(100, 40)));
    EXPECT_EQ(c.Shell().StatusLabel()->geometry(), status.adjusted(0, 40, 100, 40));
    EXPECT_EQ(c.Ui().ProgBar->geometry(), bar.translated(100, 40));
}

TEST_F(PagesTest, TheLayoutFollowsTheWindowsSize)
{
    // Written before Start, so that the game list is the view whose size is compared.
    shell.folder.Write("UserData/pref-view.txt", "list");
    Start();
    MainController& c = C();
    const QRect list = c.Ui().ListPlay->geometry();
    const QRect picture = c.Ui().Shot->geometry();
    // Taken before the resize, as it is what the wait below compares with.
    const int tabs = c.Ui().TabBar->width();
    ASSERT_TRUE(shell.Resize(QSize(1500, 900)));
    // The tab bar follows no anchor: only the layout, once the size has stayed still, widens it.
    ASSERT_TRUE(shell.WaitFor([&] { return c.Ui().TabBar->width() != tabs; }, 5'000));
    // The wait ends at any change of width, so the direction is checked separately.
    EXPECT_GT(c.Ui().TabBar->width(), tabs);
    EXPECT_GT(c.Ui().ListPlay->width(), list.width());
    EXPECT_GT(c.Ui().ListPlay->height(), list.height());
    EXPECT_GT(c.Ui().Shot->x(), picture.x());
    // The picture moves right with its column but must not run past the window's new edge.
    EXPECT_LE(c.Ui().Shot->geometry().right(), 1500);
}

} // namespace
