#include "PagesFixture.h"

#include "mainwindow/layout/LayoutControls.h"
#include "mainwindow/layoutedit/EditHandle.h"
#include "mainwindow/layoutedit/LayoutEditor.h"
#include "mainwindow/menus/MainMenus.h"

#include "support/FileSizeLimit.h"

#include <QAction>
#include <QDir>
#include <QMenu>

namespace {

using LayoutEditDriven = PagesTest;

const QByteArray kUnlocked = "layout_unlocked=1\n";

// The window's last layout geometry ("p:x0", "by2" ...).
int Geo(MainController& c, const char* key)
{
    return c.Layout()->Geo(QLatin1String(key));
}

QRect BoxRect(MainController& c, const QString& box)
{
    const auto geo = [&c, &box](const char* what) { return c.Layout()->Geo(QLatin1String(what) + box); };
    return {geo("bx"), geo("by"), geo("bw"), geo("bh")};
}

QWidget* Control(MainController& c, Ctl control)
{
    return c.Shell().Control(control);
}

QAction* AppearanceItem(MainController& c, const QString& tag)
{
    for (QAction* item : c.Menus().AppearanceMenu()->actions())
        if (item->data().toString() == tag)
            return item;
    return nullptr;
}

// Presses the left button on the handle at a window point, moves the mouse in a few steps to another
// window point and lets go there; the events go to the handle, in its own coordinates, as they do to a
// control that took the press. `held` runs while the button is still down at the end point.
void DragHandle(QWidget* handle, QPoint from, QPoint to, const std::function<void()>& held = {})
{
    const QPoint origin = handle->pos();
    QTest::mousePress(handle, Qt::LeftButton, {}, from - origin);
    for (int step = 1; step <= 3; ++step)
        QTest::mouseMove(handle, from + (to - from) * step / 3 - origin);
    if (held)
        held();
    QTest::mouseRelease(handle, Qt::LeftButton, {}, to - origin);
}

// The middle of a split bar, which is the middle of the gap it stands in.
QPoint Middle(const QWidget* control)
{
    return control->pos() + QPoint(control->width() / 2, control->height() / 2);
}

TEST_F(LayoutEditDriven, DraggingABoxGripToAnotherColumnRewritesTheLayoutAndMovesTheBox)
{
    Start(kUnlocked);
    MainController& c = C();
    ASSERT_EQ(c.Layout()->LayGeo().Value(QStringLiteral("p:cols")).toString(), QStringLiteral("F|G|1,2,4,3"));
    EditHandle* grip = c.LayoutEdit()->FindGrip(QStringLiteral("box:2"));
    ASSERT_TRUE(grip);
    ASSERT_TRUE(grip->isVisible());
    QWidget* facts = Control(c, Ctl::FactsArea);
    ASSERT_EQ(facts->x(), Geo(c, "p:x2"));

    // Into the filters column, below the middle of the filters box.
    const QPoint drop(
        Geo(c, "p:x0") + Geo(c, "p:w0") / 2, c.Layout()->BoxBottom().Value(QStringLiteral("F")) - 10);
    bool barShown = false;
    DragHandle(grip, grip->geometry().topLeft() + QPoint(30, 9), drop, [&] {
        barShown = c.LayoutEdit()->DropBar() && c.LayoutEdit()->DropBar()->isVisible();
        EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_p"), QString()), QString());
    });
    EXPECT_TRUE(barShown);
    EXPECT_FALSE(c.LayoutEdit()->DropBar()->isVisible());

    EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_p"), QString()), QStringLiteral("F,2|G|1,4,3"));
    EXPECT_EQ(c.Layout()->LayGeo().Value(QStringLiteral("p:cols")).toString(), QStringLiteral("F,2|G|1,4,3"));
    const QRect box = BoxRect(c, QStringLiteral("2"));
    EXPECT_EQ(box.left(), Geo(c, "p:x0"));
    EXPECT_EQ(box.width(), Geo(c, "p:w0"));
    EXPECT_EQ(facts->geometry(), box);
    EXPECT_TRUE(facts->isVisible());
    // The filter list now ends above the facts, and the grip followed its box.
    EXPECT_LT(Control(c, Ctl::FilterList)->geometry().bottom(), box.top());
    EXPECT_EQ(grip->pos(), QPoint(box.left(), c.Layout()->BoxTop().Value(QStringLiteral("2"))));
    EXPECT_TRUE(grip->isVisible());
}

TEST_F(LayoutEditDriven, DropOnTheBoxItselfChangesNothing)
{
    Start(kUnlocked);
    MainController& c = C();
    EditHandle* grip = c.LayoutEdit()->FindGrip(QStringLiteral("box:2"));
    ASSERT_TRUE(grip && grip->isVisible());
    const QRect before = Control(c, Ctl::FactsArea)->geometry();
    DragHandle(grip, grip->geometry().topLeft() + QPoint(30, 9), before.center());
    EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_p"), QString()), QString());
    EXPECT_EQ(Control(c, Ctl::FactsArea)->geometry(), before);
    EXPECT_FALSE(c.LayoutEdit()->DropBar() && c.LayoutEdit()->DropBar()->isVisible());
}

TEST_F(LayoutEditDriven, TheCrossHidesABoxAndResetBringsEverythingBack)
{
    Start(kUnlocked);
    MainController& c = C();
    QWidget* facts = Control(c, Ctl::FactsArea);
    const QRect factsAtStart = facts->geometry();
    const QRect notesAtStart = Control(c, Ctl::NotesArea)->geometry();

    // A click on the game list's grip, where a hideable box has its cross, hides nothing.
    EditHandle* games = c.LayoutEdit()->FindGrip(QStringLiteral("box:G"));
    ASSERT_TRUE(games && games->isVisible());
    QTest::mouseClick(games, Qt::LeftButton, {}, QPoint(games->width() - 8, 9));
    EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_hide"), QString()), QString());

    // Moved first, so that the reset has a layout string to forget as well.
    EditHandle* grip = c.LayoutEdit()->FindGrip(QStringLiteral("box:4"));
    ASSERT_TRUE(grip && grip->isVisible());
    DragHandle(grip, grip->geometry().topLeft() + QPoint(30, 9),
        QPoint(Geo(c, "p:x2") + Geo(c, "p:w2") - 10, Geo(c, "p:top") + 100));
    ASSERT_EQ(Prefs::Read(QStringLiteral("lay2_p"), QString()), QStringLiteral("F|G|1,2,3|4"));

    // A click 22 pixels from the right end is no click on the cross.
    EditHandle* factsGrip = c.LayoutEdit()->FindGrip(QStringLiteral("box:2"));
    QTest::mouseClick(factsGrip, Qt::LeftButton, {}, QPoint(factsGrip->width() - 22, 9));
    EXPECT_TRUE(facts->isVisible());
    QTest::mouseClick(factsGrip, Qt::LeftButton, {}, QPoint(factsGrip->width() - 8, 9));
    EXPECT_FALSE(facts->isVisible());
    EXPECT_FALSE(factsGrip->isVisible());
    EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_hide"), QString()), QStringLiteral("2"));
    EXPECT_EQ(
        c.Shell().StatusText(), QStringLiteral("Facts hidden. Appearance > Panels shown brings it back."));
    EXPECT_EQ(c.Layout()->LayGeo().Value(QStringLiteral("p:cols")).toString(), QStringLiteral("F|G|1,3|4"));

    QAction* reset = AppearanceItem(c, QStringLiteral("reset"));
    ASSERT_TRUE(reset);
    reset->trigger();
    EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_p"), QStringLiteral("unset")), QString());
    EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_hide"), QStringLiteral("unset")), QString());
    EXPECT_EQ(c.Shell().StatusText(), QStringLiteral("The window's layout is back as it came."));
    EXPECT_EQ(c.Layout()->LayGeo().Value(QStringLiteral("p:cols")).toString(), QStringLiteral("F|G|1,2,4,3"));
    EXPECT_TRUE(facts->isVisible());
    EXPECT_TRUE(factsGrip->isVisible());
    EXPECT_EQ(facts->geometry(), factsAtStart);
    EXPECT_EQ(Control(c, Ctl::NotesArea)->geometry(), notesAtStart);
    // The reset keeps the layout unlocked.
    EXPECT_TRUE(c.LayoutUnlocked());
}

TEST_F(LayoutEditDriven, ColumnBarDragWidensTheColumnAndMovesItsNeighbour)
{
    Start(kUnlocked);
    MainController& c = C();
    EditHandle* bar = c.LayoutEdit()->SplitBar(QStringLiteral("p:v0"));
    ASSERT_TRUE(bar->isVisible());
    const int width = Geo(c, "p:w0");
    const int gamesLeft = Geo(c, "p:x1");
    const int gamesWidth = Geo(c, "p:w1");
    ASSERT_EQ(Control(c, Ctl::FilterList)->width(), width);

    bool ghostShown = false;
    DragHandle(bar, Middle(bar), Middle(bar) + QPoint(60, 0), [&] {
        ghostShown = c.LayoutEdit()->GhostBar()->isVisible();
        // Nothing moves before the release.
        EXPECT_EQ(Geo(c, "p:w0"), width);
    });
    EXPECT_TRUE(ghostShown);
    EXPECT_FALSE(c.LayoutEdit()->GhostBar()->isVisible());

    EXPECT_EQ(Prefs::Read(QStringLiteral("lay2_w"), QString()), QStringLiteral("F=%1").arg(width + 60));
    EXPECT_EQ(Geo(c, "p:w0"), width + 60);
    EXPECT_EQ(Control(c, Ctl::FilterList)->width(), width + 60);
    EXPECT_EQ(Geo(c, "p:x1"), gamesLeft + 60);
    EXPECT_EQ(Geo(c, "p:w1"), gamesWidth - 60);
    EXPECT_EQ(c.Ui().GameList->x(), gamesLeft + 60);
    // The bar itself was put back in the new gap.
    EXPECT_EQ(bar->x(), Geo(c, "p:x0") + width + 60 + 3);
}

TEST_F(LayoutEditDriven, BoxBarDragMakesTheBoxTallerAndPushesTheNextDown)
{
    // Tall enough for the notes box, which takes the column's spare height, to give up 30 pixels.
    Start(kUnlocked, QSize(1200, 1000));
    MainController& c = C();
    EditHandle* bar = c.LayoutEdit()->SplitBar(QStringLiteral("p:h2"));
    ASSERT_TRUE(bar->isVisible());
    const QRect facts = BoxRect(c, QStringLiteral("2"));
    const QRect notes = BoxRect(c, QStringLiteral("4"));
    ASSERT_EQ(Control(c, Ctl::FactsArea)->geometry(), facts);

    DragHandle(bar, Middle(bar), Middle(bar) + QPoint(0, 30));

    EXPECT_EQ(
        Prefs::Read(QStringLiteral("lay2_h"), QString()), QStringLiteral("2=%1").arg(facts.height() + 30));
    EXPECT_EQ(BoxRect(c, QStringLiteral("2")).height(), facts.height() + 30);
    EXPECT_EQ(Control(c, Ctl::FactsArea)->height(), facts.height() + 30);
    EXPECT_EQ(BoxRect(c, QStringLiteral("4")).top(), notes.top() + 30);
    EXPECT_EQ(Control(c, Ctl::NotesArea)->y(), notes.top() + 30);
    // The notes box takes the spare height: it gives up what the facts took.
    EXPECT_EQ(BoxRect(c, QStringLiteral("4")).height(), notes.height() - 30);
    EXPECT_EQ(bar->y(), facts.top() + facts.height() + 30 + 1);
}

// A full disk: the window follows the drag for this run, and says that the layout was not saved.
TEST_F(LayoutEditDriven, DragsThatCouldNotBeSavedSaySo)
{
    Start(kUnlocked);
    MainController& c = C();
    const struct {
        const char* what;
        std::function<void()> drag;
        const char* key;
    } cases[] = {
        {"a split bar",
            [&c] {
                EditHandle* bar = c.LayoutEdit()->SplitBar(QStringLiteral("p:v0"));
                DragHandle(bar, Middle(bar), Middle(bar) + QPoint(60, 0));
            },
            "lay2_w"},
        {"a box grip",
            [&c] {
                EditHandle* grip = c.LayoutEdit()->FindGrip(QStringLiteral("box:2"));
                DragHandle(grip, grip->geometry().topLeft() + QPoint(30, 9),
                    QPoint(Geo(c, "p:x0") + Geo(c, "p:w0") / 2,
                        c.Layout()->BoxBottom().Value(QStringLiteral("F")) - 10));
            },
            "lay2_p"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        c.Shell().ShowStatus(QString());
        {
            const FileSizeLimitScope fullDisk(16);
            test.drag();
        }
        EXPECT_FALSE(Prefs::Read(QLatin1String(test.key), QString()).isEmpty()) << "in use for this run";
        EXPECT_FALSE(shell.folder.Read("UserData/pelloquin-settings.ini").contains(test.key));
        EXPECT_EQ(c.Shell().StatusText(),
            "The layout could not be saved: " + QDir::toNativeSeparators(Prefs::FileFor()));
    }
}

TEST_F(LayoutEditDriven, LockingHidesTheGripsAndTheirBandsUnlockingShowsThem)
{
    Start(kUnlocked);
    MainController& c = C();
    const auto shownGrips = [&c] {
        QStringList shown;
        for (const char* id : {"box:F", "box:G", "box:1", "box:2", "box:4", "box:3", "blue:fh", "blue:sr",
                 "blue:pn", "blue:pt", "blue:pa"}) {
            const EditHandle* grip = c.LayoutEdit()->FindGrip(QLatin1String(id));
            if (grip && grip->isVisible())
                shown.append(QLatin1String(id));
        }
        return shown.join(QLatin1Char(' '));
    };
    const QString allShown
        = QStringLiteral("box:F box:G box:1 box:2 box:4 box:3 blue:fh blue:sr blue:pn blue:pt blue:pa");
    ASSERT_EQ(shownGrips(), allShown);
    const int pictureTop = Geo(c, "by1");
    QAction* lock = AppearanceItem(c, QStringLiteral("lock"));
    ASSERT_TRUE(lock);
    EXPECT_FALSE(lock->isChecked());

    lock->trigger();
    EXPECT_FALSE(c.LayoutUnlocked());
    EXPECT_EQ(Prefs::Read(QStringLiteral("layout_unlocked"), QString()), QStringLiteral("0"));
    EXPECT_EQ(c.Shell().StatusText(), QStringLiteral("Layout locked."));
    EXPECT_TRUE(lock->isChecked());
    EXPECT_EQ(shownGrips(), QString());
    // The 20-pixel band each box kept for its grip is gone; the split bars stay.
    EXPECT_EQ(Geo(c, "by1"), pictureTop - 20);
    EXPECT_TRUE(c.LayoutEdit()->SplitBar(QStringLiteral("p:v0"))->isVisible());
    EXPECT_TRUE(c.LayoutEdit()->SplitBar(QStringLiteral("p:h2"))->isVisible());

    lock->trigger();
    EXPECT_TRUE(c.LayoutUnlocked());
    EXPECT_EQ(Prefs::Read(QStringLiteral("layout_unlocked"), QString()), QStringLiteral("1"));
    EXPECT_FALSE(lock->isChecked());
    EXPECT_TRUE(
        c.Shell().StatusText().startsWith(QStringLiteral("Layout unlocked: drag the \u22EE\u22EE bars")));
    EXPECT_EQ(shownGrips(), allShown);
    EXPECT_EQ(Geo(c, "by1"), pictureTop);
}

} // namespace
