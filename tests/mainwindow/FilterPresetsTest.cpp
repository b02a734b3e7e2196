/*
 * Covers the preset menu, the page settings and filters that decide which row it shows, and the
 * editor in which lists are changed and saved. Rows are addressed by tag: fixed ones such as "all"
 * and "fav", "my:" and a number for stored lists, "own" for a hand-made filter and "custom" for
 * opening the editor. FillPresets builds the rows and works out the tag that fits the current
 * view, so the tests set the view first and refill afterwards. The editor is modal, so its script
 * runs from a timer while the menu pick that opened it is still waiting.
 */
#include "core/Prefs.h"
#include "mainwindow/controller/MainController.h"
#include "mainwindow/filters/FilterBox.h"
#include "mainwindow/pages/PageControls.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/ResultList.h"
#include "support/ShellFixture.h"
#include "windows/ListsWindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

// The preset menu, the list-wide settings and the lists editor of the main window on the small catalogue.
class FilterPresets : public testing::Test {
protected:
    // Without settings the lists are not stored at all, and the menu then offers the ready-made
    // ones; "my_lists=[]" instead stands for a user who has none.
    void Start(const QByteArray& settings = {})
    {
        shell.WriteStarter(SmallCatalogue());
        if (!settings.isEmpty())
            shell.Settings(settings);
        shell.OpenShown(QSize(1200, 760));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_TRUE(C().Cat());
    }

    MainController& C() const { return shell.Controller(); }

    // Reads the tags in menu order, separators included, so one comparison checks both the rows
    // and their order.
    QStringList Tags() const
    {
        QStringList tags;
        for (int row = 0; row < C().Ui().PresetMenu->count(); ++row)
            tags.append(C().Ui().PresetMenu->itemData(row).toString());
        return tags;
    }

    // Opens the lists editor from the menu and runs the script inside its modal loop.
    void EditLists(const std::function<void(ListsWindow&, QTreeWidget&)>& script)
    {
        bool done = false;
        // Picking "custom" returns only after the editor has closed, so the script can't simply
        // follow the pick; the timer fires inside the editor's own event loop.
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            auto* window = qobject_cast<ListsWindow*>(QApplication::activeModalWidget());
            auto* list = window ? window->findChild<QTreeWidget*>(QStringLiteral("PList")) : nullptr;
            // Keeps polling until the editor is the active modal window and its list has rows,
            // since a script may read or press at once.
            if (done || !list || list->topLevelItemCount() == 0)
                return;
            // Marked and stopped before the script runs, so that events handled during the script
            // can't start it a second time.
            done = true;
            poll.stop();
            script(*window, *list);
            // A script that pressed neither Save nor Cancel would otherwise leave the modal loop
            // running and the test stuck.
            if (window->isVisible())
                window->close();
        });
        // Must be started before the pick, which blocks.
        poll.start(5);
        C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(QStringLiteral("custom")));
        ASSERT_TRUE(shell.WaitFor([&] { return done && !QApplication::activeModalWidget(); }));
    }

    // Finds the button by its caption; if no button carries it, nothing is pressed.
    static void Press(ListsWindow& window, const QString& caption)
    {
        for (QPushButton* button : window.findChildren<QPushButton*>()) {
            if (button->text() == caption)
                QTest::mouseClick(button, Qt::LeftButton);
        }
    }

    ShellFixture shell;
};

TEST_F(FilterPresets, MenuRowsWithAndWithoutLists)
{
    Start(QByteArrayLiteral("my_lists=[]\n"));
    // With no lists there is a single separator, not two in a row.
    EXPECT_EQ(Tags(), QStringList({"all", "fav", "local", "sep", "custom"}));
    EXPECT_EQ(C().Ui().PresetMenu->itemText(3), QString(10, QChar(0x2500)));

    // The second entry has no "def" and still gets a row: my:0 stands at 4 and my:1, named B, at
    // 5.
    Prefs::Write(QStringLiteral("my_lists"), QStringLiteral(R"([{"name":"A","def":{}},{"name":"B"}])"));
    C().Filters().FillPresets();
    EXPECT_EQ(Tags(), QStringList({"all", "fav", "local", "sep", "my:0", "my:1", "sep", "custom"}));
    EXPECT_EQ(C().Ui().PresetMenu->itemText(5), QStringLiteral("B"));
}

TEST_F(FilterPresets, TheRowShownFollowsTheViewState)
{
    Start(QByteArrayLiteral("my_lists=[{\"name\":\"A\",\"def\":{}}]\n"));
    // The first four fields describe the view before the menu is filled, the last the row it has
    // to end on. Local wins over favourites, and both win over the stored tag. A list that doesn't
    // exist becomes "own" if a filter is on and "all" if not.
    struct Case {
        const char* tag;
        bool favOnly;
        bool localOnly;
        bool filter;
        const char* shown;
    } const cases[] = {
        {"my:0", false, false, false, "my:0"},
        {"all", true, false, false, "fav"},
        {"fav", true, true, false, "local"},
        {"my:7", false, false, false, "all"},
        {"my:7", false, false, true, "own"},
        {"", false, false, false, "all"},
    };
    for (const Case& c : cases) {
        // Sets the tag alone, possibly to one that no longer fits; FillPresets has to correct it.
        C().Filters().SetPresetTag(QLatin1StringView(c.tag));
        C().Pages().List().FavOnly = c.favOnly;
        C().Pages().List().LocalOnly = c.localOnly;
        // Emptied for each case, or the filter of the fifth would still be on in the sixth.
        C().Cat()->States->clear();
        if (c.filter)
            C().Cat()->State(SmallCat::Players).HasMin = true;
        C().Filters().FillPresets();
        EXPECT_EQ(C().Filters().PresetTag(), QLatin1StringView(c.shown)) << c.tag;
        EXPECT_EQ(C().Ui().PresetMenu->currentData().toString(), QLatin1StringView(c.shown)) << c.tag;
        // The "own" row is in the menu only while it is the one shown.
        EXPECT_EQ(Tags().contains(QStringLiteral("own")), QByteArray(c.shown) == "own") << c.tag;
        EXPECT_FALSE(C().Shell().Busy());
    }
    C().Filters().SelectPresetTag(QStringLiteral("nothing"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("all"));
    // The tag is matched without regard to case, and its row goes between the last separator and
    // "custom".
    C().Filters().SelectPresetTag(QStringLiteral("OWN"));
    EXPECT_EQ(Tags(), QStringList({"all", "fav", "local", "sep", "my:0", "sep", "own", "custom"}));
    // Moving to another row takes the "own" row away again.
    C().Filters().SelectPresetTag(QStringLiteral("fav"));
    EXPECT_FALSE(Tags().contains(QStringLiteral("own")));
}

TEST_F(FilterPresets, WhatCountsAsAFilterAndWhatAHandMadeFilterClears)
{
    Start();
    struct Case {
        // Favourites, local, limit and reverse only shape the list and don't count as filters; a
        // hot period, "never" and an excluded option do.
        std::function<void(MainController&)> set;
        bool on;
    } const cases[] = {
        {[](MainController& c) { c.Pages().List().FavOnly = true; }, false},
        {[](MainController& c) { c.Pages().List().LocalOnly = true; }, false},
        {[](MainController& c) { c.Pages().List().ListLimit = 20; }, false},
        {[](MainController& c) { c.Pages().List().ListReverse = true; }, false},
        {[](MainController& c) { c.Pages().List().HotMode = 3; }, true},
        {[](MainController& c) { c.Pages().List().NeverOnly = true; }, true},
        {[](MainController& c) { c.Cat()->State(SmallCat::Genre).NotOpts.insert(SmallCat::Action); }, true},
        {[](MainController& c) { c.Cat()->State(SmallCat::Genre); }, false},
    };
    for (const Case& c : cases) {
        // Each setting is reset so that a case is judged by its own change alone.
        C().Pages().List().FavOnly = C().Pages().List().LocalOnly = C().Pages().List().ListReverse
            = C().Pages().List().NeverOnly = false;
        C().Pages().List().ListLimit = C().Pages().List().HotMode = 0;
        C().Cat()->States->clear();
        c.set(C());
        EXPECT_EQ(C().Filters().AnyFilterOn(), c.on);
    }

    C().Filters().SelectPresetTag(QStringLiteral("local"));
    C().Pages().List().LocalOnly = true;
    C().Pages().List().ListLimit = 50;
    C().Pages().List().ListReverse = true;
    C().Pages().List().HotMode = 2;
    // On the "local" row a hand-made filter turns the view into "own" and drops local, limit and
    // reverse. The hot period stays, being a filter itself.
    C().Filters().ShowCustomPreset();
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("own"));
    EXPECT_FALSE(C().Pages().List().LocalOnly);
    EXPECT_EQ(C().Pages().List().ListLimit, 0);
    EXPECT_FALSE(C().Pages().List().ListReverse);
    EXPECT_EQ(C().Pages().List().HotMode, 2);

    C().Filters().SelectPresetTag(QStringLiteral("fav"));
    C().Pages().List().FavOnly = true;
    C().Pages().List().ListLimit = 50;
    // On the favourites row the same call changes nothing: tag and limit 50 remain, so favourites
    // can be filtered further.
    C().Filters().ShowCustomPreset();
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("fav"));
    EXPECT_EQ(C().Pages().List().ListLimit, 50);
}

TEST_F(FilterPresets, HiddenAdultFiltersAreDroppedAndTheListsRefilled)
{
    Start();
    C().Cat()->State(SmallCat::Adult).IsOn = true;
    // Serves as a marker: if the lists are refilled, it is gone afterwards.
    C().Results().SetDirtyLists(QSet<Page>{Page::Play});
    Prefs::Write(QStringLiteral("show_adult"), QStringLiteral("1"));
    Prefs::Write(QStringLiteral("show_mature"), QStringLiteral("1"));
    C().Filters().FillFilters();
    // With both settings on, the rebuild keeps the adult state and leaves the marker alone.
    EXPECT_TRUE(C().Cat()->States->contains(SmallCat::Adult));
    EXPECT_TRUE(C().Results().DirtyLists().has_value());

    // Turning off "show_mature" is enough to hide the adult filter, although "show_adult" is still
    // 1.
    Prefs::Write(QStringLiteral("show_mature"), QStringLiteral("0"));
    C().Filters().FillFilters();
    EXPECT_FALSE(C().Cat()->States->contains(SmallCat::Adult));
    EXPECT_FALSE(C().Results().DirtyLists().has_value());
}

TEST_F(FilterPresets, FirstOpeningOffersTheReadyListsAndCancelChangesNothing)
{
    Start();
    C().ShowStatus(QStringLiteral("before"));
    EditLists([](ListsWindow& window, QTreeWidget& list) {
        // Nothing is stored yet, so the editor starts with the nine ready-made lists, my:0 to my:8
        // in the menu.
        EXPECT_EQ(list.topLevelItemCount(), 9);
        EXPECT_EQ(list.topLevelItem(4)->text(0), QStringLiteral("Hot-seat"));
        auto* ready = window.findChild<QComboBox*>(QStringLiteral("ReadyPop"));
        // The ready-made lists include the catalogue's presets that have rules.
        EXPECT_EQ(ready->count(), 15);
        EXPECT_EQ(ready->itemText(9), QStringLiteral("Two players or more"));
        // Removes a list in the editor only; Cancel then has to discard that.
        Press(window, QStringLiteral("Remove"));
        Press(window, QStringLiteral("Cancel"));
    });
    // The default "<unset>" tells a preference that was never written from one saved as empty.
    EXPECT_EQ(Prefs::Read(QStringLiteral("my_lists"), QStringLiteral("<unset>")), QStringLiteral("<unset>"));
    EXPECT_EQ(C().Shell().StatusText(), QStringLiteral("before"));
}

TEST_F(FilterPresets, SavingKeepsARowThatIsNoList)
{
    Start();
    // Changes the state only and leaves the tag alone, which is what the "all" case needs.
    const auto filterOn = [this] {
        C().Cat()->State(SmallCat::Players).HasMin = true;
        C().Cat()->State(SmallCat::Players).MinValue = 2;
    };
    struct Case {
        const char* tag;
        std::function<void()> show;
    } const cases[] = {
        {"fav",
            [this] { C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(QStringLiteral("fav"))); }},
        {"local",
            [this] {
                C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(QStringLiteral("local")));
            }},
        {"own",
            [this, filterOn] {
                filterOn();
                C().Filters().ShowCustomPreset();
            }},
        // A page put back as "All games" with a filter on: no fall-back to "Your own filters".
        {"all", filterOn},
    };
    for (const Case& c : cases) {
        // Clears what the previous case left behind, so that each starts from "all".
        C().OnClearPressed();
        c.show();
        ASSERT_EQ(C().Filters().PresetTag(), QLatin1StringView(c.tag));
        // Opening the editor moves the menu to "custom", so after saving it has to find its way
        // back to the earlier row.
        EditLists([](ListsWindow& window, QTreeWidget&) { Press(window, QStringLiteral("Save")); });
        EXPECT_EQ(C().Filters().PresetTag(), QLatin1StringView(c.tag));
        EXPECT_EQ(C().Ui().PresetMenu->currentData().toString(), QLatin1StringView(c.tag));
        // Saving without an edit still stores the lists, which were only offered until then.
        EXPECT_FALSE(Prefs::Read(QStringLiteral("my_lists"), {}).isEmpty()) << c.tag;
    }
}

TEST_F(FilterPresets, SavingFromAListRowFallsBackAndAnEmptySaveMeansNoLists)
{
    Start();
    C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(QStringLiteral("my:1"))); // "2+ players"
    ASSERT_EQ(C().Filters().PresetTag(), QStringLiteral("my:1"));
    // Even an unchanged save leaves the list row: the tag no longer names a list, and the filter
    // that is still on makes it "own".
    EditLists([](ListsWindow& window, QTreeWidget&) { Press(window, QStringLiteral("Save")); });
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("own")); // the list's filter is still on
    EXPECT_EQ(C().Ui().PresetMenu->currentText(), QStringLiteral("Your own filters"));

    C().Ui().PresetMenu->setCurrentIndex(C().Filters().PresetRow(QStringLiteral("my:8"))); // "Never played"
    ASSERT_EQ(C().Filters().PresetTag(), QStringLiteral("my:8"));
    ASSERT_TRUE(C().Pages().List().NeverOnly);
    // Removed by hand so that the save finds no filter on; the fall-back is then "all" instead of
    // "own".
    C().Pages().List().NeverOnly = false; // now nothing counts as a filter
    EditLists([](ListsWindow& window, QTreeWidget& list) {
        // Once the last list is gone the editor shows a "(none)" row, so an empty list is
        // recognised by that text as well as by the count.
        while (list.topLevelItemCount() > 0 && list.topLevelItem(0)->text(0) != QStringLiteral("(none)"))
            Press(window, QStringLiteral("Remove"));
        Press(window, QStringLiteral("Save"));
    });
    // An empty array is stored, not a missing value; that is why the editor opens with "(none)"
    // below and doesn't offer the ready-made lists again.
    EXPECT_EQ(Prefs::Read(QStringLiteral("my_lists"), {}), QStringLiteral("[]"));
    EXPECT_EQ(C().Filters().PresetTag(), QStringLiteral("all"));
    EXPECT_EQ(Tags(), QStringList({"all", "fav", "local", "sep", "custom"}));

    EditLists([](ListsWindow& window, QTreeWidget& list) {
        EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("(none)"));
        Press(window, QStringLiteral("Cancel"));
    });
}

} // namespace
