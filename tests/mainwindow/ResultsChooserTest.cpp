// The version chooser driven in the main window: its three forms, its rows, the chips and a pick.

#include "appearance/Theme.h"
#include "core/Prefs.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/results/ResultRows.h"

#include "ResultsTestWindow.h"

#include <QApplication>
#include <QLabel>
#include <QTest>
#include <QTimer>

namespace {

using namespace SmallCat;

// Two versions of one title with the same label, from the single-player and the multiplayer lists.
CatalogueFixture WithTwins()
{
    CatalogueFixture catalogue = SmallCatalogue();
    CatalogueFixture::ConfigRow solo = CatalogueFixture::ConfigOf(81, 8, "Turrican (AGA)");
    CatalogueFixture::ConfigRow duo = CatalogueFixture::ConfigOf(82, 8, "Turrican (aga)");
    duo.folder = "multiplayer/";
    catalogue.Title(8, "Turrican").Config(solo).Config(duo);
    return catalogue;
}

class ResultsChooser : public ResultsTestWindow {
protected:
    void SetUp() override { Start(WithTwins()); }

    // Shows the title's preferred version on the game page, as selecting its row does.
    CatGamePtr ShowTitle(qint64 titleId)
    {
        C().SelectShown(ShownIndexOf(titleId));
        C().FillVersionMenu(C().CurrentGame);
        return C().CurrentGame;
    }

    QStringList Rows() const
    {
        QStringList rows;
        for (int row = 0; row < C().VersionMenu->count(); ++row)
            rows.append(C().VersionMenu->itemText(row));
        return rows;
    }

    QImage PaintChips(int width) const
    {
        C().VerChips->resize(width, 24);
        QImage image(width, 24, QImage::Format_ARGB32);
        image.fill(Qt::magenta);
        C().VerChips->render(&image);
        return image;
    }
};

TEST_F(ResultsChooser, RowsOfTheVersionsAndOfAGameAlone)
{
    const CatGamePtr lemmings = ShowTitle(1);
    EXPECT_EQ(Rows(), (QStringList{"ADF", "CD32"}));
    EXPECT_EQ(C().VersionCount, 2);
    EXPECT_EQ(C().VersionMenu->currentData().value<CatGamePtr>(), lemmings);
    EXPECT_TRUE(C().VersionMenu->isEnabled());
    EXPECT_EQ(C().TitleLabel->text(), "Lemmings");
    EXPECT_EQ(C().VersionMenu->toolTip(),
        "This game comes in several versions (e.g. WHDLoad, AGA, CD32). Pick one to play.");

    // Labels alike but for case tell their lists apart.
    ShowTitle(8);
    EXPECT_EQ(Rows(), (QStringList{"AGA (single-player list)", "aga (multiplayer list)"}));

    const CatGamePtr soccer = ShowTitle(4);
    EXPECT_EQ(Rows(), QStringList{"ADF"});
    EXPECT_EQ(C().VersionMenu->currentIndex(), 0);
    EXPECT_FALSE(C().VersionMenu->isEnabled());
    EXPECT_EQ(C().VersionMenu->toolTip(), "This game comes in one version only");
    EXPECT_EQ(C().TitleLabel->text(), C().ShowName(soccer->Name));
}

TEST_F(ResultsChooser, FormFollowsTheSettingAndThePage)
{
    auto* where = new QMenu(C().Win);
    for (const char* tag : {"chips", "menu", "start"})
        where->addAction(QString::fromLatin1(tag))->setData(QString::fromLatin1(tag));
    C().VerWhereMenu = where;
    struct Case {
        const char* stored;
        int checked;
        bool menu, label, chips;
    } cases[] = {
        {"chips", 0, false, false, true},
        {"MENU", 1, true, false, false},
        {"start", 2, true, true, false},
        {"elsewhere", 0, false, false, true},
        {"", 0, false, false, true},
    };
    for (const Case& c : cases) {
        Prefs::Write("ver_where", c.stored);
        C().MarkVerWhereMenu();
        C().SyncVersionPlace();
        for (int item = 0; item < 3; ++item)
            EXPECT_EQ(where->actions()[item]->isChecked(), item == c.checked) << c.stored << " " << item;
        EXPECT_EQ(!C().VersionMenu->isHidden(), c.menu) << c.stored;
        EXPECT_EQ(!C().VersionLabel->isHidden(), c.label) << c.stored;
        EXPECT_EQ(!C().VerChips->isHidden(), c.chips) << c.stored;
    }
    C().OnVerWhereMenu(where->actions()[1]);
    EXPECT_EQ(Prefs::Read("ver_where", ""), "menu");
    EXPECT_TRUE(where->actions()[1]->isChecked());

    // Options and Friends show none of the three.
    C().SetMode(3);
    C().SyncVersionPlace();
    EXPECT_TRUE(C().VersionMenu->isHidden() && C().VersionLabel->isHidden() && C().VerChips->isHidden());
}

TEST_F(ResultsChooser, ChipsShowTheRowsAndAClickPicksAVersion)
{
    Prefs::Write("ver_where", "chips");
    const CatGamePtr shown = ShowTitle(1);
    const QImage chips = PaintChips(300);
    ASSERT_EQ(C().VerChipStrip.left.size(), 2);
    const int selected = C().VersionMenu->currentIndex();
    const int other = 1 - selected;
    const auto middle = [](int left, int right) { return (left + right) / 2; };
    // The chosen version's chip is filled with the accent colour, the other with the panel colour.
    EXPECT_EQ(chips.pixelColor(C().VerChipStrip.left[selected] + 3, 12), Theme::Accent());
    EXPECT_EQ(chips.pixelColor(C().VerChipStrip.left[other] + 3, 12), Theme::Panel());

    QTest::mouseClick(C().VerChips, Qt::LeftButton, {},
        QPoint(middle(C().VerChipStrip.left[other], C().VerChipStrip.right[other]), 12));
    const CatGamePtr picked = C().CurrentGame;
    EXPECT_NE(picked, shown);
    EXPECT_EQ(picked->TitleID, 1);
    EXPECT_EQ(Prefs::Read("ver_1", ""), QString::number(picked->ConfigID));
    const qsizetype index = ShownIndexOf(1);
    EXPECT_EQ(C().Shown[index], picked);
    EXPECT_EQ(ResultRows::GameAt(C().GameList, int(index)), picked);
    // Every cell of the row follows the chosen version.
    EXPECT_EQ(C().GameList->topLevelItem(int(index))->text(4), picked->Modified.left(10));

    // The gap between two chips picks nothing.
    const int gap = C().VerChipStrip.right[0] + 1;
    QTest::mouseClick(C().VerChips, Qt::LeftButton, {}, QPoint(gap, 12));
    EXPECT_EQ(C().CurrentGame, picked);
}

TEST_F(ResultsChooser, NarrowStripOffersTheRestInAMenu)
{
    ShowTitle(1);
    PaintChips(100);
    ASSERT_EQ(C().VerChipStrip.left.size(), 0);
    ASSERT_GE(C().VerChipStrip.more, 0);
    EXPECT_EQ(C().VerChipStrip.moreLabel, "+2 more");
    const int selected = C().VersionMenu->currentIndex();

    // The overflow menu lists both rows, the chosen one ticked; picking the other applies it.
    QStringList offered;
    QList<bool> ticks;
    QTimer::singleShot(50, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_NE(menu, nullptr);
        for (QAction* item : menu->actions()) {
            offered.append(item->text());
            ticks.append(item->isChecked());
        }
        menu->setActiveAction(menu->actions()[1 - selected]);
        QTest::keyClick(menu, Qt::Key_Return);
    });
    QTest::mouseClick(C().VerChips, Qt::LeftButton, {}, QPoint(C().VerChipStrip.more + 5, 12));
    EXPECT_EQ(offered, (QStringList{"ADF", "CD32"}));
    EXPECT_EQ(ticks, (QList<bool>{selected == 0, selected == 1}));
    EXPECT_EQ(C().VersionMenu->currentIndex(), 1 - selected);

    // On the Join page the chips answer nothing.
    C().SetMode(1);
    EXPECT_FALSE(C().VerChipsActive());
    const int now = C().VersionMenu->currentIndex();
    QTest::mouseClick(C().VerChips, Qt::LeftButton, {}, QPoint(C().VerChipStrip.more + 5, 12));
    EXPECT_EQ(C().VersionMenu->currentIndex(), now);
}

} // namespace
