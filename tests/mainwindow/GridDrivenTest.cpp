// The card grid in the running window: thumbnails come from the stand-in and are painted, a click
// selects a card, a wheel notch scrolls one step.

#include "mainwindow/cardgrid/GridParts.h"
#include "mainwindow/pages/PageSwitch.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/results/ResultList.h"

#include "support/EncodedPicture.h"
#include "support/Printers.h"
#include "support/ShellFixture.h"

#include <QBuffer>
#include <QComboBox>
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
        for (qint64 id = 1; id <= kGames; ++id) {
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
        C().Ui().ViewMenu->setCurrentIndex(1);
        ASSERT_TRUE(C().Pages().ThumbView());
        ASSERT_EQ(C().Results().Shown().size(), kGames);
    }

    MainController& C() const { return shell.Controller(); }

    static constexpr qint64 kGames = 40;
    ShellFixture shell;
};

TEST_F(GridDriven, ThumbnailsArePaintedAndACardIsSelectedAndScrolled)
{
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

} // namespace
