// Which way a refresh of the result list goes and what each way leaves alone: the quick path while the
// result key is the same, the unchanged-rows path when a new key gives the same games, and the refill.

#include "core/Prefs.h"
#include "mainwindow/controller/GridParts.h"
#include "mainwindow/results/CountText.h"
#include "mainwindow/results/ResultList.h"

#include "ResultsTestWindow.h"

#include <QLabel>
#include <QTest>

#include <functional>

namespace {

using namespace SmallCat;

// Items of a list box made before a refill carry this mark; a refill makes new items without it. (Their
// addresses prove nothing: new items may be given the memory of the ones just freed.)
constexpr int kMarkRole = Qt::UserRole + 41;

class ResultsRefreshPaths : public ResultsTestWindow {
protected:
    void MarkRows() const
    {
        for (int row = 0; row < C().Ui().GameList->RowCount(); ++row)
            C().Ui().GameList->topLevelItem(row)->setData(0, kMarkRole, true);
    }

    // Every row is one marked before: the list box was not refilled.
    bool RowsKept() const
    {
        for (int row = 0; row < C().Ui().GameList->RowCount(); ++row) {
            if (!C().Ui().GameList->topLevelItem(row)->data(0, kMarkRole).toBool())
                return false;
        }
        return C().Ui().GameList->RowCount() > 0;
    }

    CatGamePtr GameById(qint64 configId) const
    {
        for (const CatGamePtr& game : C().Cat()->Games) {
            if (game->ConfigID == configId)
                return game;
        }
        return {};
    }

    // A new result key that leaves the same games: a setting the key holds but the list does not use.
    void NewKeySameGames() const
    {
        Prefs::Write(QStringLiteral("show_mature"), QString::number(++keyChanges));
        C().RefreshResults();
    }

    // The first choice row of the filter panel: one that counts games.
    int ChoiceRow() const
    {
        for (int row = 0; row < C().Ui().FilterList->RowCount(); ++row) {
            const FilterRow* tag = C().Filters().FilterRowAt(row);
            if (tag && tag->Kind != "group" && tag->Kind != "label")
                return row;
        }
        return -1;
    }

    QString CountCell(int row) const { return C().Ui().FilterList->topLevelItem(row)->text(1); }

    mutable int keyChanges = 0;
};

TEST_F(ResultsRefreshPaths, NothingChangedKeepsTheRows)
{
    MarkRows();
    const GameArray shown = C().Results().Shown();
    C().Ui().CountLabel->setText("stale");
    C().RefreshResults();
    EXPECT_TRUE(RowsKept());
    EXPECT_EQ(C().Results().Shown(), shown);
    EXPECT_EQ(C().Ui().CountLabel->text(), "5 games");

    // A new result key with the same games: the rows stay, the key is stored.
    Search("e");
    MarkRows();
    const GameArray searched = C().Results().Shown();
    const QString key = C().Results().ResultKeys().value(Page::Play);
    C().Ui().SearchBox->setText("e ");
    C().RefreshResults();
    EXPECT_TRUE(RowsKept());
    EXPECT_NE(C().Results().ResultKeys().value(Page::Play), key);

    // A search differing only in letter case is the same result.
    C().Ui().SearchBox->setText("E ");
    C().RefreshResults();
    EXPECT_TRUE(RowsKept());

    // Marked for a refill, the same games are filled anew.
    C().Results().RefillAll();
    C().RefreshResults();
    EXPECT_FALSE(RowsKept());
    EXPECT_EQ(C().Results().Shown(), searched);
    EXPECT_EQ(C().Ui().GameList->RowCount(), searched.size());
}

TEST_F(ResultsRefreshPaths, QuickPathPutsBackWhatWasKept)
{
    // The quick path restores what was kept for the list without computing: the versions from
    // VersionsByList, the count column from CountCache. Both are altered here, so that a computation
    // would give something else. The unchanged-rows path computes them anew.
    Search("e");
    const qint64 lemmings = C().Results().Shown()[ShownIndexOf(1)]->TitleID;
    ASSERT_EQ(C().Results().Versions().CountOf(lemmings), 2);
    const QString typed = C().Results().ResultKeys().value(Page::Play);
    ASSERT_TRUE(typed.contains("#e#"));
    const int row = ChoiceRow();
    ASSERT_GE(row, 0);
    const QString counted = CountCell(row);
    ASSERT_NE(counted, "777");
    C().Results().CountCache()[Page::Play].texts[row] = "777";
    C().Results().VersionsByList()[Page::Play] = VersionGroups();
    MarkRows();

    // Only the letter case changed: the key compares equal and the stored one keeps its old text.
    C().Ui().SearchBox->setText("E");
    C().RefreshResults();
    EXPECT_EQ(C().Results().ResultKeys().value(Page::Play), typed);
    EXPECT_EQ(CountCell(row), "777");
    EXPECT_TRUE(C().Results().Versions().IsEmpty());
    EXPECT_EQ(C().Ui().CountLabel->text(), GamesText(C().Results().Shown().size()));
    EXPECT_TRUE(RowsKept());

    // A blank more is a new key with the same games: computed, counted, rows kept.
    C().Ui().SearchBox->setText("E ");
    EXPECT_TRUE(C().Results().ResultKeys().value(Page::Play).contains("#E #"));
    EXPECT_EQ(CountCell(row), counted);
    EXPECT_EQ(C().Results().CountCache().value(Page::Play).texts.value(row), counted);
    EXPECT_EQ(C().Results().Versions().CountOf(lemmings), 2);
    EXPECT_EQ(C().Results().VersionsByList().value(Page::Play).CountOf(lemmings), 2);
    EXPECT_TRUE(RowsKept());
}

TEST_F(ResultsRefreshPaths, UnchangedRowsSelectThePreviousGameAgainAndLeaveTheTexts)
{
    QList<bool> busyWhenSelected;
    const QMetaObject::Connection watch = QObject::connect(C().Ui().GameList, &ListBox::SelectionChanged,
        [this, &busyWhenSelected] { busyWhenSelected.append(C().Shell().Busy()); });
    const GameArray shown = C().Results().Shown();
    const CatGamePtr listedLemmings = shown[ShownIndexOf(1)];
    CatGamePtr otherLemmings;
    for (const CatGamePtr& version : C().Results().Versions().Of(1)) {
        if (version != listedLemmings)
            otherLemmings = version;
    }
    ASSERT_TRUE(otherLemmings);
    struct Case {
        const char* what;
        CatGamePtr previous; // CurrentGame
        qint64 rowTitle; // the title whose row is selected again; 0: no row
    } cases[] = {
        {"the listed game", shown[ShownIndexOf(4)], 4},
        {"another version of its title", otherLemmings, 1},
        {"a game not listed", GameById(Larry), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.previous);
        C().SetCurrentGame(c.previous);
        WindowShell::BusyScope busy(C().Shell());
        C().Ui().GameList->clearSelection();
        busy.End();
        C().Ui().CountLabel->setText("count as it was");
        C().ShowStatus("status as it was");
        MarkRows();
        busyWhenSelected.clear();

        NewKeySameGames();
        EXPECT_TRUE(
            C().Results().ResultKeys().value(Page::Play).endsWith(QString::number(keyChanges) + "##False0"));
        EXPECT_TRUE(RowsKept());
        EXPECT_EQ(C().Results().Shown(), shown);
        const QList<QTreeWidgetItem*> selected = C().Ui().GameList->selectedItems();
        if (c.rowTitle == 0) {
            EXPECT_TRUE(selected.isEmpty());
            EXPECT_TRUE(busyWhenSelected.isEmpty());
        } else {
            ASSERT_EQ(selected.size(), 1);
            const int row = C().Ui().GameList->indexOfTopLevelItem(selected.first());
            EXPECT_EQ(row, ShownIndexOf(c.rowTitle));
            EXPECT_FALSE(busyWhenSelected.isEmpty());
            EXPECT_FALSE(busyWhenSelected.contains(false));
        }
        EXPECT_FALSE(C().Shell().Busy());
        EXPECT_EQ(C().CurrentGame(), c.previous);
        EXPECT_EQ(C().Ui().CountLabel->text(), "count as it was");
        EXPECT_EQ(C().Shell().StatusText(), "status as it was");
    }
    QObject::disconnect(watch);
}

TEST_F(ResultsRefreshPaths, OnlyARefillDropsTheThumbnailQueue)
{
    struct Case {
        const char* way;
        std::function<void()> refresh;
        bool kept;
    } cases[] = {
        {"quick path", [this] { C().RefreshResults(); }, true},
        {"unchanged rows", [this] { NewKeySameGames(); }, true},
        {"refill",
            [this] {
                C().Results().RefillAll();
                C().RefreshResults();
            },
            false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.way);
        C().Cards().thumbs.State().ThumbQueue = {C().Results().Shown().first(), C().Results().Shown().last()};
        C().Cards().thumbs.State().ThumbsLoading = 3;
        c.refresh();
        EXPECT_EQ(C().Cards().thumbs.State().ThumbQueue.size(), c.kept ? 2 : 0);
        EXPECT_EQ(C().Cards().thumbs.State().ThumbsLoading, 3); // running downloads are not touched
    }
}

TEST_F(ResultsRefreshPaths, WithoutACatalogueNothingChanges)
{
    const QHash<Page, QString> keys = C().Results().ResultKeys();
    const std::optional<QSet<Page>> dirty = C().Results().DirtyLists();
    const QString rowsKey = C().Results().RowsKey();
    const GameArray shown = C().Results().Shown();
    const QList<Page> counted = C().Results().CountCache().keys();
    C().Ui().CountLabel->setText("count as it was");
    C().ShowStatus("status as it was");
    C().Cards().thumbs.State().ThumbQueue = {shown.first()};
    MarkRows();

    const QSharedPointer<Catalog> cat = C().Cat();
    C().SetCat({});
    C().Ui().SearchBox->setText("soccer");
    C().Results().SetSort(C().Results().SortColumn(), true);
    C().RefreshResults();
    C().SetCat(cat);

    EXPECT_EQ(C().Results().ResultKeys(), keys);
    EXPECT_EQ(C().Results().DirtyLists(), dirty);
    EXPECT_EQ(C().Results().RowsKey(), rowsKey);
    EXPECT_EQ(C().Results().Shown(), shown);
    EXPECT_EQ(C().Results().CountCache().keys(), counted);
    EXPECT_TRUE(RowsKept());
    EXPECT_EQ(C().Ui().CountLabel->text(), "count as it was");
    EXPECT_EQ(C().Shell().StatusText(), "status as it was");
    EXPECT_EQ(C().Cards().thumbs.State().ThumbQueue.size(), 1);
}

// Twenty games named "Zap" among 600.
CatalogueFixture ManyGames()
{
    CatalogueFixture fixture;
    for (int id = 1; id <= 600; ++id) {
        fixture.Game(id,
            id <= 20 ? QStringLiteral("Zap %1").arg(id, 2, 10, QLatin1Char('0'))
                     : QStringLiteral("Game %1").arg(id, 3, 10, QLatin1Char('0')));
    }
    return fixture;
}

class ResultsRefreshScroll : public ResultsTestWindow {
protected:
    void SetUp() override { Start(ManyGames()); }
};

TEST_F(ResultsRefreshScroll, ARefillScrollsBackOnlyFromPastTheEnd)
{
    // A short list, so that twenty rows can be scrolled: fixed, as the window's layout may run any time.
    C().Ui().GameList->setFixedHeight(150);
    struct Case {
        int scrolled;
        int after;
    } cases[] = {{500, 0}, {5, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scrolled);
        Search("");
        ASSERT_EQ(C().Ui().GameList->RowCount(), 600);
        C().Ui().GameList->SetScrollPosition(c.scrolled);
        ASSERT_EQ(C().Ui().GameList->ScrollPosition(), c.scrolled);
        Search("zap");
        ASSERT_EQ(C().Ui().GameList->RowCount(), 20);
        EXPECT_EQ(C().Ui().GameList->ScrollPosition(), c.after);
        // Laid out anew, the list keeps that place.
        C().Relayout();
        C().Ui().GameList->doItemsLayout();
        EXPECT_EQ(C().Ui().GameList->ScrollPosition(), c.after);
    }
}

} // namespace
