// Result-list rows that work out their cells when first asked for them, and a list box that keeps its
// items across fills of such rows.

#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/CellSource.h"
#include "mainwindow/results/Favourites.h"
#include "mainwindow/results/GameRows.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestCatalog.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

class ResultsItem : public ::testing::Test {
protected:
    ResultsItem()
    {
        games.Value(skyrace, "players_max", 4).Value(skyrace, "hotseat", 2).Value(skyrace, "year", 1990);
        skyrace->Modified = QStringLiteral("2024-05-01 10:00:00");
        CellSource made;
        made.cat = games.cat;
        made.favourites.insert(FavKey(skyrace.data()));
        source = QSharedPointer<const CellSource>::create(made);
    }

    QSharedPointer<const GameRows> Rows(const QList<CatGamePtr>& shown, qint64 plays = 0)
    {
        return QSharedPointer<const GameRows>::create(source, shown, [this, plays](const CatGame& game) {
            ++playsAsked;
            return game.TitleID == 1 ? plays : 0;
        });
    }

    QStringList Texts(const QTreeWidgetItem& item) const
    {
        QStringList texts;
        for (int column = 0; column < 6; ++column)
            texts.append(item.text(column));
        return texts;
    }

    ResultsTestCatalog games;
    CatGamePtr skyrace = games.Game(1, 1, QStringLiteral("Skyrace (WHD)"), QStringLiteral("Skyrace"));
    CatGamePtr ballblast = games.Game(2, 2, QStringLiteral("Ballblast"));
    CatGamePtr zool = games.Game(3, 3, QStringLiteral("Zool"));
    QSharedPointer<const CellSource> source;
    int playsAsked = 0;
};

TEST_F(ResultsItem, CellsComeFromTheSourceOfTheFill)
{
    ListBox list;
    list.SetRows(Rows({skyrace, ballblast}, 12345));
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(playsAsked, 0); // nothing is worked out before a row is asked for
    EXPECT_EQ(Texts(*list.topLevelItem(0)),
        QStringList({"\u2605 Skyrace", "4", "2", "1990", "2024-05-01", "12,345"}));
    EXPECT_EQ(list.topLevelItem(0)->data(kPlaysColumn, Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::AlignRight | Qt::AlignVCenter);
    EXPECT_EQ(playsAsked, 1); // once for the row, however often its cells are read

    // One player, no hot seat, no year, no plays: those cells stay empty.
    EXPECT_EQ(Texts(*list.topLevelItem(1)), QStringList({"Ballblast", "", "", "", "", ""}));
}

TEST_F(ResultsItem, TextsSetLaterReplaceTheWorkedOutOnes)
{
    ListBox list;
    list.SetRows(Rows({skyrace}, 3));
    QTreeWidgetItem& row = *list.topLevelItem(0);
    row.setText(5, QStringLiteral("4"));
    EXPECT_EQ(row.text(5), "4");
    EXPECT_EQ(row.text(0), "\u2605 Skyrace");

    // A new game keeps the row's texts until they are set anew.
    ResultRows::SetGame(&row, ballblast);
    EXPECT_EQ(ResultRows::GameAt(&list, 0), ballblast);
    EXPECT_EQ(row.text(0), "\u2605 Skyrace");
    row.setText(0, QStringLiteral("Ballblast"));
    EXPECT_EQ(row.text(0), "Ballblast");
}

TEST_F(ResultsItem, ListFindsTheGameOfEitherKindOfRow)
{
    ListBox list;
    list.SetRows(Rows({skyrace}));
    auto* plain = new QTreeWidgetItem(QStringList{QStringLiteral("Ballblast")});
    ResultRows::SetGame(plain, ballblast);
    list.addTopLevelItem(plain);
    EXPECT_EQ(ResultRows::GameAt(&list, 0), skyrace);
    EXPECT_EQ(ResultRows::GameAt(&list, 1), ballblast);
    EXPECT_EQ(ResultRows::RowOf(&list, ballblast.data()), 1);
    EXPECT_FALSE(ResultRows::GameAt(&list, 2));
}

// A new fill keeps the items it can, shows the new rows in them, and drops the selection and what was
// set on the items: each row shows its own game, whichever rows were filled before.
TEST_F(ResultsItem, NewFillShowsTheNewRowsInTheItemsKept)
{
    struct Case {
        const char* name;
        QList<CatGamePtr> before;
        QList<CatGamePtr> after;
    };
    const QList<Case> cases = {
        {"fewer", {skyrace, ballblast, zool}, {zool}},
        {"more", {zool}, {ballblast, zool, skyrace}},
        {"as many", {skyrace, ballblast}, {zool, skyrace}},
        {"none", {skyrace}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ListBox list;
        list.SetRows(Rows(c.before));
        for (int row = 0; row < list.RowCount(); ++row)
            list.topLevelItem(row)->setText(0, QStringLiteral("set"));
        list.topLevelItem(0)->setSelected(true);
        const QTreeWidgetItem* first = list.topLevelItem(0);
        QSignalSpy selection(&list, &ListBox::SelectionChanged);

        list.SetRows(Rows(c.after));
        ASSERT_EQ(list.RowCount(), c.after.size());
        for (int row = 0; row < list.RowCount(); ++row) {
            EXPECT_EQ(ResultRows::GameAt(&list, row), c.after[row]);
            EXPECT_EQ(list.topLevelItem(row)->text(0), source->ListName(*c.after[row]));
        }
        if (!c.after.isEmpty()) {
            EXPECT_EQ(list.topLevelItem(0), first);
        }
        EXPECT_TRUE(list.selectedItems().isEmpty());
        EXPECT_EQ(selection.size(), 1);

        // Set again during this fill, the text holds.
        if (!c.after.isEmpty()) {
            list.topLevelItem(0)->setText(0, QStringLiteral("set"));
            EXPECT_EQ(list.topLevelItem(0)->text(0), "set");
        }
    }
}

// Items that the list was filled with otherwise give way to the rows.
TEST_F(ResultsItem, RowsReplaceItemsMadeOtherwise)
{
    ListBox list;
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Other")}));
    list.addTopLevelItem(new QTreeWidgetItem(QStringList{QStringLiteral("Another")}));
    list.SetRows(Rows({ballblast}));
    ASSERT_EQ(list.RowCount(), 1);
    EXPECT_EQ(list.topLevelItem(0)->text(0), "Ballblast");

    list.clear();
    list.SetRows(Rows({zool, ballblast}));
    ASSERT_EQ(list.RowCount(), 2);
    EXPECT_EQ(ResultRows::GameAt(&list, 1), ballblast);

    list.SetRows(nullptr);
    EXPECT_EQ(list.RowCount(), 0);
}

} // namespace
