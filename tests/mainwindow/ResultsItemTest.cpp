// Result-list rows that work out their cells when first asked for them.

#include "mainwindow/pages/widgets/ListBox.h"
#include "mainwindow/results/CellSource.h"
#include "mainwindow/results/Favourites.h"
#include "mainwindow/results/ResultItem.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestCatalog.h"

#include "support/Printers.h"

#include <gtest/gtest.h>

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
    QSharedPointer<const CellSource> source;
};

TEST_F(ResultsItem, CellsComeFromTheSourceOfTheFill)
{
    const ResultItem fav(source, skyrace, 12345);
    EXPECT_EQ(Texts(fav), QStringList({"\u2605 Skyrace", "4", "2", "1990", "2024-05-01", "12,345"}));
    EXPECT_EQ(fav.data(kPlaysColumn, Qt::TextAlignmentRole).value<Qt::Alignment>(),
        Qt::AlignRight | Qt::AlignVCenter);

    // One player, no hot seat, no year, no plays: those cells stay empty.
    const ResultItem plain(source, ballblast, 0);
    EXPECT_EQ(Texts(plain), QStringList({"Ballblast", "", "", "", "", ""}));
}

TEST_F(ResultsItem, TextsSetLaterReplaceTheWorkedOutOnes)
{
    ResultItem row(source, skyrace, 3);
    row.setText(5, QStringLiteral("4"));
    EXPECT_EQ(row.text(5), "4");
    EXPECT_EQ(row.text(0), "\u2605 Skyrace");

    // A new game keeps the row's texts until they are set anew.
    ResultRows::SetGame(&row, ballblast);
    EXPECT_EQ(row.Game(), ballblast);
    EXPECT_EQ(row.text(0), "\u2605 Skyrace");
    row.setText(0, QStringLiteral("Ballblast"));
    EXPECT_EQ(row.text(0), "Ballblast");
}

TEST_F(ResultsItem, ListFindsTheGameOfEitherKindOfRow)
{
    ListBox list;
    auto* plain = new QTreeWidgetItem(QStringList{QStringLiteral("Ballblast")});
    ResultRows::SetGame(plain, ballblast);
    list.addTopLevelItems({new ResultItem(source, skyrace, 0), plain});
    EXPECT_EQ(ResultRows::GameAt(&list, 0), skyrace);
    EXPECT_EQ(ResultRows::GameAt(&list, 1), ballblast);
    EXPECT_EQ(ResultRows::RowOf(&list, ballblast.data()), 1);
    EXPECT_FALSE(ResultRows::GameAt(&list, 2));
}

} // namespace
