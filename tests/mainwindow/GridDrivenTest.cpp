// The card grid in the running window: thumbnails come from the stand-in and are painted, a click
// selects a card, a wheel notch scrolls one step; the Options page's thumbnail buttons follow a
// download of all thumbnails.

#include "mainwindow/controller/GridParts.h"
#include "mainwindow/options/OptionPanel.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/PageWarmUp.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/results/ResultList.h"

#include "support/EncodedPicture.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

class GridDriven : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(shell.standIn.Running());
        CatalogueFixture catalogue;
        const QString base = shell.standIn.Base() + QStringLiteral("/pics/");
        for (qint64 id = 1; id <= Games(); ++id) {
            catalogue.Title(id, QStringLiteral("Game %1").arg(id, 2, 10, QLatin1Char('0')));
            CatalogueFixture::ConfigRow row = CatalogueFixture::ConfigOf(
                id, id, QStringLiteral("Game %1").arg(id, 2, 10, QLatin1Char('0')));
            row.imageName = QStringLiteral("g%1").arg(id);
            row.imageBase = base;
            catalogue.Config(row);
            if (id == 2)
                continue; // 404
            shell.standIn.Put(QStringLiteral("pics/g%1.png").arg(id),
                id == 3 ? QByteArray("damaged") : EncodedPicture(QSize(200, 150), "PNG", Qt::red));
        }
        shell.standIn.SetRule(QStringLiteral("/pics/g1.png"), {0, 300, std::nullopt, 0});
        shell.WriteStarter(catalogue);
        shell.OpenShown(QSize(1200, 760));
        ASSERT_TRUE(shell.WaitUntilStarted());
        ASSERT_EQ(C().Results().Shown().size(), Games());
    }

    virtual qint64 Games() const { return 40; }

    void ShowGrid() const
    {
        C().Ui().ViewMenu->setCurrentIndex(1);
        ASSERT_TRUE(C().Pages().ThumbView());
    }

    MainController& C() const { return shell.Controller(); }

    ShellFixture shell;
};

// A few games: a download of all of them is quick.
class GridThumbButtons : public GridDriven {
protected:
    qint64 Games() const override { return 8; }
};

TEST_F(GridDriven, ThumbnailsArePaintedAndACardIsSelectedAndScrolled)
{
    ShowGrid();
    Canvas& grid = *C().Ui().Grid;
    const ThumbState& state = C().Cards().thumbs.State();
    ASSERT_TRUE(ShellFixture::WaitFor([&] {
        grid.repaint();
        return state.Thumbs.contains(1) && state.ThumbMissing.value(2) == ThumbState::Missing::Failed
            && state.ThumbMissing.value(3) == ThumbState::Missing::Failed;
    }));
    EXPECT_EQ(state.Thumbs.value(1).size(), QSize(200, 150));

    const GridMetrics m = CardGrid::MetricsFor(grid.width());
    const QImage shot = grid.grab().toImage();
    const QPoint picture1(10 + m.cardWidth / 2, 10 + m.imageHeight / 2);
    const QColor painted = shot.pixelColor(picture1 * shot.devicePixelRatio());
    EXPECT_GT(painted.red(), 200);
    EXPECT_LT(painted.green(), 60);
    const QPoint picture2(10 + m.cardWidth + 10 + m.cardWidth / 2, 10 + 4); // no thumbnail: the deep colour
    EXPECT_NE(shot.pixelColor(picture2 * shot.devicePixelRatio()).rgb(), painted.rgb());

    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(10 + m.cardWidth + 10 + 5, 20));
    ASSERT_TRUE(C().CurrentGame());
    EXPECT_EQ(C().CurrentGame(), C().Results().Shown().at(1));
    QTest::mouseClick(&grid, Qt::LeftButton, {}, QPoint(10 + m.cardWidth + 3, 20)); // the gap
    EXPECT_EQ(C().CurrentGame(), C().Results().Shown().at(1));

    QScrollBar& scroll = *C().Ui().GridScroll;
    ASSERT_GT(scroll.maximum(), 0);
    EXPECT_TRUE(scroll.isEnabled());
    QWheelEvent wheel(QPointF(50, 50), grid.mapToGlobal(QPointF(50, 50)), {}, QPoint(0, -120), Qt::NoButton,
        Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(&grid, &wheel);
    EXPECT_EQ(scroll.value(), 40); // one notch is one step
    // After the scroll the card under the same point is one row further.
    EXPECT_EQ(C().Cards().grid->CardAt(50, 20 + (m.cardHeight + 10) - 40), m.columns);
}

// Once a download of all thumbnails ends, here with two pictures that failed, the cache can be cleared
// again and shows its size; clearing it greys the button until the next download.
TEST_F(GridThumbButtons, FollowADownloadOfAll)
{
    MainController& c = C();
    c.SetMode(Page::Options);
    ASSERT_TRUE(c.WarmUp().OptionsBuilt());
    auto* clear = qobject_cast<QPushButton*>(c.OptionsPanel()->Control(OptionCtl::ThumbClearButton));
    auto* all = qobject_cast<QPushButton*>(c.OptionsPanel()->Control(OptionCtl::ThumbAllButton));
    ASSERT_TRUE(clear && all);
    clear->click(); // whatever the start-up kept
    EXPECT_FALSE(clear->isEnabled());
    EXPECT_EQ(clear->text(), QStringLiteral("Clear thumbnails"));
    EXPECT_EQ(all->text(), QStringLiteral("Download all thumbnails"));

    all->click();
    ASSERT_GT(c.Cards().prefetch.Total(), 0);
    EXPECT_EQ(all->text(), QStringLiteral("Stop downloading"));
    ASSERT_TRUE(ShellFixture::WaitFor([&] { return c.Cards().prefetch.Total() == 0; }));
    EXPECT_EQ(c.Cards().prefetch.Failed(), 2);
    EXPECT_TRUE(clear->isEnabled());
    EXPECT_TRUE(clear->text().startsWith(QStringLiteral("Clear thumbnails ("))) << qPrintable(clear->text());
    EXPECT_TRUE(clear->text().endsWith(QStringLiteral(" MB)"))) << qPrintable(clear->text());
    EXPECT_EQ(all->text(), QStringLiteral("Download all thumbnails")); // failures leave no stamp

    clear->click();
    EXPECT_FALSE(clear->isEnabled());
}

} // namespace
