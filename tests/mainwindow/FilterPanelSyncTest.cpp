/*
 * Checks that the filter panel and the catalogue's filter states stay in step, and that the busy
 * flag keeps the program's own writes apart from the user's. A click on a row's check box changes
 * the state, while SyncFilterChecks and FillFilters carry the states back to the rows. Rows exist
 * only while their headings are open, so the tests look them up again after anything that may
 * rebuild the panel. The busy scopes are held in optionals, so that one loop can run with and
 * without them and release them before checking.
 */
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "support/ShellFixture.h"

#include "FilterPanelDriver.h"
#include "mainwindow/controllers/PadInput.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <optional>

#include <gtest/gtest.h>

namespace {

// The filter panel of the main window on the small catalogue: its check marks and its guards.
class FilterPanelSync : public testing::Test {
protected:
    // RELEASE and its Publisher heading open, so that publishers have rows.
    void Start()
    {
        shell.WriteStarter(SmallCatalogue());
        shell.Settings(QByteArrayLiteral("filters_closed=g1=0,a2=0\n"));
        shell.OpenShown(QSize(1200, 760));
        ASSERT_TRUE(shell.WaitUntilStarted());
        // A load still running could replace the catalogue under the test, so its end is awaited
        // as well.
        ASSERT_TRUE(shell.WaitFor([this] { return !C().Catalogue().Loading(); }));
        ASSERT_TRUE(C().Cat());
        // Proves that the settings opened both headings; the tests rely on this row being there.
        ASSERT_GE(RowFor("opt", SmallCat::Publisher, SmallCat::Psygnosis), 0);
    }

    MainController& C() const { return shell.Controller(); }
    ListBox& Panel() const { return *C().Ui().FilterList; }

    int RowFor(const char* kind, qint64 attribute, qint64 key = 0) const
    {
        return FilterPanelDriver::RowFor(C(), kind, attribute, key);
    }
    // Searched anew on each call, because opening or closing a heading shifts the rows; -1 while a
    // heading above it is closed.
    int Psygnosis() const { return RowFor("opt", SmallCat::Publisher, SmallCat::Psygnosis); }
    int PublisherHeading() const { return RowFor("label", SmallCat::Publisher); }
    int ReleaseGroup() const { return RowFor("group", 0, 1); }

    QStringList Captions() const { return FilterPanelDriver::Captions(Panel()); }
    // Needs an existing row, unlike RowFor, which may answer -1; check the row first where a
    // heading could be closed.
    bool Ticked(int row) const { return Panel().topLevelItem(row)->checkState(0) == Qt::Checked; }
    QString Count(int row) const { return Panel().topLevelItem(row)->text(1); }

    // Stops at a missing row before the driver would look up its item.
    void ClickRow(int row, bool checkBox = false) const
    {
        ASSERT_GE(row, 0);
        FilterPanelDriver::ClickRow(Panel(), row, checkBox);
    }

    ShellFixture shell;
};

TEST_F(FilterPanelSync, ATickComesBackAfterItsHeadingsCloseAndAfterAReload)
{
    Start();
    ClickRow(Psygnosis(), true);
    ASSERT_TRUE(Ticked(Psygnosis()));
    // The click has gone beyond the check mark and into the catalogue's state, from which later
    // rebuilds take the tick.
    ASSERT_TRUE(C().Cat()->States->value(SmallCat::Publisher)->Opts.contains(SmallCat::Psygnosis));

    // Closing drops the row; reopening builds it anew, unticked until the marks are set again.
    const auto heading = [this](bool group) { return group ? ReleaseGroup() : PublisherHeading(); };
    // First the Publisher heading alone, then the whole RELEASE group; either one hides the row
    // when closed.
    for (const bool group : {false, true}) {
        ClickRow(heading(group));
        ASSERT_EQ(Psygnosis(), -1);
        ClickRow(heading(group));
        ASSERT_GE(Psygnosis(), 0);
        EXPECT_TRUE(Ticked(Psygnosis()));
        EXPECT_EQ(Count(PublisherHeading()), QStringLiteral("1 on"));
    }

    // A newer catalogue: the page's filters come back, and with them the mark.
    const QString download = shell.folder.File("download.sqlite");
    // One game more than the catalogue loaded at the start, so the size of 9 awaited below tells
    // the new catalogue from the old one.
    ASSERT_TRUE(SmallCatalogue().Game(90, "Turrican II").Write(download));
    // Has to come before the load: the reload puts back the filters saved for the page.
    C().Pages().SaveModeState(C().Pages().LastCatMode());
    C().Catalogue().Load(CatalogueUpdates::Then::Reload, download);
    ASSERT_TRUE(shell.WaitFor(
        [this] { return !C().Catalogue().Loading() && C().Cat() && C().Cat()->Games.size() == 9; }));
    // The headings also have to be open again after the reload, or there would be no row to tick.
    ASSERT_GE(Psygnosis(), 0);
    EXPECT_TRUE(Ticked(Psygnosis()));
    EXPECT_EQ(Count(PublisherHeading()), QStringLiteral("1 on"));
    EXPECT_FALSE(C().Shell().Busy());
}

TEST_F(FilterPanelSync, ResyncingAnUnchangedPanelWritesNothing)
{
    Start();
    // Changes only the state, so the tick can come from nothing but the sync.
    C().Cat()->State(SmallCat::Publisher).Opts.insert(SmallCat::Psygnosis);
    C().Filters().SyncFilterChecks();
    ASSERT_TRUE(Ticked(Psygnosis()));
    const QStringList before = Captions();

    // One spy watches the list's own signal and the other its model, so a write is noticed at
    // either level.
    QSignalSpy cellChanges(&Panel(), &ListBox::CellAction);
    QSignalSpy modelChanges(Panel().model(), &QAbstractItemModel::dataChanged);
    C().Filters().SyncFilterChecks();
    EXPECT_EQ(cellChanges.count(), 0);
    EXPECT_EQ(modelChanges.count(), 0);
    EXPECT_EQ(Captions(), before);
    EXPECT_TRUE(Ticked(Psygnosis()));

    // One state changed: exactly its row is written.
    C().Cat()->State(SmallCat::Publisher).Opts.insert(SmallCat::Renegade);
    C().Filters().SyncFilterChecks();
    // The spies are not reset, but they stood at 0, so this single signal belongs to Renegade. Its
    // first argument is the row.
    ASSERT_EQ(cellChanges.count(), 1);
    EXPECT_EQ(cellChanges.first().at(0).toInt(), RowFor("opt", SmallCat::Publisher, SmallCat::Renegade));
    EXPECT_TRUE(Ticked(RowFor("opt", SmallCat::Publisher, SmallCat::Renegade)));
}

TEST_F(FilterPanelSync, RebuildingAndResyncingLeaveTheGuardAsTheyFoundIt)
{
    Start();
    C().Cat()->State(SmallCat::Publisher).Opts.insert(SmallCat::Psygnosis);
    for (const bool busy : {false, true}) {
        // Stays empty in the free pass. In the busy pass it holds the scope until the end of the
        // loop body, across both the rebuild and the sync.
        std::optional<WindowShell::BusyScope> held;
        if (busy)
            held.emplace(C().Shell());
        C().Filters().FillFilters();
        // The rebuild must neither leave the flag set for a free caller nor release it for a busy
        // one.
        EXPECT_EQ(C().Shell().Busy(), busy);
        EXPECT_TRUE(Ticked(Psygnosis())) << busy;
        C().Filters().SyncFilterChecks();
        EXPECT_EQ(C().Shell().Busy(), busy);
    }
    // The last pass was the busy one, so this shows that the flag falls once its scope is gone.
    EXPECT_FALSE(C().Shell().Busy());
}

TEST_F(FilterPanelSync, APressMovesThePadFocusToThePanelButActsOnlyWhenFree)
{
    Start();
    // A mouse press, on a heading or a choice, takes the pad focus along; a gamepad press does not.
    struct Case {
        // The row numbers are fixed when the table is built; they stay right because no case may
        // change the panel's rows, as the caption check confirms.
        int row;
        bool padActing;
        bool busy;
        int zone;
        int focusRow;
        bool handled;
    } const cases[] = {
        {Psygnosis(), false, false, 1, Psygnosis(), false},
        {ReleaseGroup(), false, true, 1, ReleaseGroup(), false},
        {ReleaseGroup(), true, true, 2, -1, false},
        {Psygnosis(), true, false, 2, -1, false},
    };
    for (const Case& c : cases) {
        const QStringList rows = Captions();
        const QString closed = Prefs::Read(QStringLiteral("filters_closed"), {});
        // Zone 2 and row -1 are starting values that a handled mouse press would replace with zone
        // 1 and the pressed row, so "not moved" can be told from "moved".
        C().Pad().SetZone(2);
        C().Filters().SetPadRow(-1);
        C().Filters().SetPadActing(c.padActing);
        std::optional<WindowShell::BusyScope> busy;
        if (c.busy)
            busy.emplace(C().Shell());
        // Called directly, so that busy and gamepad presses can be tried without a real click. The
        // answer is false in each case, also where the focus moves.
        EXPECT_EQ(C().Filters().OnFilterCellPressed(&Panel(), c.row, 0, 0, 0), c.handled) << c.row;
        busy.reset();
        C().Filters().SetPadActing(false);
        EXPECT_EQ(C().Pad().Zone(), c.zone) << c.row;
        EXPECT_EQ(C().Filters().PadRow(), c.focusRow) << c.row;
        EXPECT_EQ(Captions(), rows) << c.row;
        // Both cases that press the RELEASE heading run busy, so it must not close, neither in the
        // panel nor in the stored setting.
        EXPECT_EQ(Prefs::Read(QStringLiteral("filters_closed"), {}), closed) << c.row;
    }

    // The mouse reaches the handler through the list: the pressed row gets the focus.
    C().Pad().SetZone(2);
    // Remembered before the click, since that click changes the panel.
    const int group = ReleaseGroup();
    ClickRow(group);
    EXPECT_EQ(C().Pad().Zone(), 1);
    EXPECT_EQ(C().Filters().PadRow(), group);
    EXPECT_EQ(Psygnosis(), -1); // and, while free, the heading closed
}

TEST_F(FilterPanelSync, TicksAndTypingAreIgnoredWhileBusyOrWithoutACatalogue)
{
    Start();
    // Any game will do: it marks the page as showing similar games, and a handled change is
    // expected to remove that mark.
    const CatGamePtr similar = C().Cat()->Games.first();
    const int all = int(C().Results().Shown().size());
    struct Case {
        bool busy;
        bool noCatalogue;
        bool acts;
    } const cases[] = {{true, false, false}, {false, true, false}, {false, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "busy " << c.busy << ", no catalogue " << c.noCatalogue);
        // Keeps the catalogue alive while the controller has none, and allows it to be put back
        // and examined afterwards.
        const QSharedPointer<Catalog> catalog = C().Cat();
        C().Pages().List().SimilarTo = similar;
        if (c.noCatalogue)
            C().SetCat({});
        std::optional<WindowShell::BusyScope> busy;
        if (c.busy)
            busy.emplace(C().Shell());
        // Ticks the item directly; the list reports the change as it would a click, and the
        // handler has to decide whether to act.
        Panel().topLevelItem(Psygnosis())->setCheckState(0, Qt::Checked);
        C().Ui().SearchBox->setText(QStringLiteral("lem"));
        busy.reset();
        // Put back before the checks, which read the results and the preset through the
        // controller.
        C().SetCat(catalog);

        const CatFilterStatePtr state = catalog->States->value(SmallCat::Publisher);
        // The state may be missing altogether when the tick was ignored, hence the test for null
        // first.
        EXPECT_EQ(state && state->Opts.contains(SmallCat::Psygnosis), c.acts);
        EXPECT_EQ(catalog->QueryWords, c.acts ? QStringList{QStringLiteral("lem")} : QStringList());
        EXPECT_EQ(!C().Pages().List().SimilarTo, c.acts);
        EXPECT_EQ(C().Filters().PresetTag(), c.acts ? QStringLiteral("own") : QStringLiteral("all"));
        EXPECT_EQ(int(C().Results().Shown().size()) < all, c.acts);

        // Back to the start, without the handlers.
        busy.emplace(C().Shell());
        C().Ui().SearchBox->clear();
        busy.reset();
        // Run after the scope has ended. An ignored tick still shows in the row, and the acting
        // case comes last, so the row has to be unticked by then: checking a checked item changes
        // nothing.
        C().OnClearPressed();
    }
}

} // namespace
