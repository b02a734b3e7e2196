// The card grid scales ahead, when the event loop is idle after a paint, the thumbnails of the rows a
// turn of the wheel brings into view: the paint after the turn scales nothing, draws the same pixels as a
// grid that never scaled ahead, holds a bounded number of copies however far it scrolls, and never
// serves a copy of an old picture or of another card size.

#include "mainwindow/cardgrid/CardGrid.h"
#include "mainwindow/cardgrid/CardGridHost.h"
#include "mainwindow/cardgrid/ScaledThumbs.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include "GridFakeHost.h"
#include "ThumbTestParts.h"
#include "core/Prefs.h"
#include "support/Printers.h"
#include "support/ProgramFolder.h"

#include <QCoreApplication>
#include <QPainter>
#include <QScrollBar>

#include <gtest/gtest.h>

#include <memory>

namespace {

using AheadFakeHost = GridFakeHost;

// Thumbnails all in memory.
class AheadFakeThumbs : public GridThumbs {
public:
    QImage ThumbFor(const CatGamePtr& game) override { return held.value(game->ConfigID); }
    QImage HeldThumb(qint64 id) const override { return held.value(id); }
    bool ThumbMayAsk(qint64) const override { return false; }
    void QueueThumb(const CatGamePtr&) override { }
    void PumpThumbs() override { }

    QHash<qint64, QImage> held;
};

// A thumbnail of its own for every game: a colour and a bar that tell games apart after scaling.
QImage AheadThumb(qint64 id, int hue = -1)
{
    QImage thumb(320, 240, QImage::Format_RGB32);
    thumb.fill(QColor::fromHsv(hue >= 0 ? hue : int(id * 37 % 360), 200, 220));
    QPainter g(&thumb);
    g.fillRect(int(id % 150), 40, 120, 100, QColor::fromHsv(int(id * 11 % 360), 230, 90));
    return thumb;
}

// One canvas with its scroll bar and grid over the shared games and thumbnails.
struct AheadView {
    AheadView(AheadFakeHost& host, AheadFakeThumbs& thumbs)
        : grid(host, thumbs, &canvas, &scroll)
    {
        canvas.resize(800, 600);
        grid.UpdateScroll();
    }

    QImage Paint()
    {
        QImage shot(canvas.size(), QImage::Format_RGB32);
        QPainter g(&shot);
        grid.Paint(g);
        return shot;
    }

    Canvas canvas;
    QScrollBar scroll{Qt::Vertical};
    CardGrid grid;
};

class GridScaleAhead : public testing::Test {
protected:
    static constexpr qint64 kGames = 200;
    static constexpr int kNotch = 3; // wheel steps of one turn: as far as the band scaled ahead reaches

    void SetUp() override
    {
        for (qint64 id = 1; id <= kGames; ++id) {
            host.shown.append(ThumbGame(id));
            thumbs.held.insert(id, AheadThumb(id));
        }
        view.grid.UpdateScroll();
    }

    // The idle moment after a paint, until the grid has scaled ahead all it wants.
    static void Idle(const CardGrid& grid)
    {
        for (int turns = 0; grid.ScalingAhead() && turns < 1000; ++turns)
            QCoreApplication::processEvents();
        ASSERT_FALSE(grid.ScalingAhead());
    }

    // What a grid that never scaled ahead paints at that scroll value.
    QImage FreshPaint(int value)
    {
        AheadView fresh(host, thumbs);
        fresh.scroll.setValue(value);
        return fresh.Paint();
    }

    ProgramFolder folder; // the settings: `thumb_size` "m" gives 4 columns of 187x186 at this width
    AheadFakeHost host;
    AheadFakeThumbs thumbs;
    AheadView view{host, thumbs};
};

TEST_F(GridScaleAhead, ANotchAfterAnIdleMomentScalesNothingAndPaintsTheSamePixels)
{
    CardGrid& grid = view.grid;
    ASSERT_GT(view.scroll.maximum(), 4000);
    // Scroll values where a notch down or up brings a new row into view and where it does not.
    for (const int start : {0, 200, 1000, 1170, 2345}) {
        view.scroll.setValue(start);
        view.Paint();
        Idle(grid);
        for (const int notch : {kNotch, -kNotch, -kNotch, kNotch}) {
            const qint64 before = grid.Scaled().Scalings();
            grid.Wheel(notch);
            const QImage shot = view.Paint();
            EXPECT_EQ(grid.Scaled().Scalings(), before) << "from " << start << " to " << view.scroll.value();
            EXPECT_TRUE(shot == FreshPaint(view.scroll.value())) << "at " << view.scroll.value();
            Idle(grid);
        }
    }
}

TEST_F(GridScaleAhead, WithoutAnIdleMomentTheNewRowIsScaledByThePaint)
{
    CardGrid& grid = view.grid;
    view.scroll.setValue(300); // rows 1..4 seen; a notch down shows row 5
    view.Paint();
    const qint64 before = grid.Scaled().Scalings();
    grid.Wheel(kNotch);
    view.Paint();
    EXPECT_EQ(grid.Scaled().Scalings(), before + 4);
}

TEST_F(GridScaleAhead, EveryThumbnailIsScaledOnceAndTheCopiesStayBoundedDownTheWholeGrid)
{
    CardGrid& grid = view.grid;
    // The view of 600 pixels and a turn of 120 above and below touch at most 6 rows of 196 pixels.
    constexpr qsizetype kMostHeld = 6 * 4;
    view.Paint();
    Idle(grid);
    qsizetype peak = grid.Scaled().Count();
    int notches = 0;
    while (view.scroll.value() < view.scroll.maximum()) {
        grid.Wheel(kNotch);
        view.Paint();
        Idle(grid);
        peak = std::max(peak, grid.Scaled().Count());
        ++notches;
    }
    EXPECT_GT(notches, 70);
    EXPECT_LE(peak, kMostHeld);
    EXPECT_GE(peak, 5 * 4);
    EXPECT_EQ(grid.Scaled().Scalings(), kGames);
    EXPECT_TRUE(view.Paint() == FreshPaint(view.scroll.value()));
}

TEST_F(GridScaleAhead, ANewPictureOrAnotherCardSizeIsNeverServedStale)
{
    CardGrid& grid = view.grid;
    view.scroll.setValue(300);
    view.Paint();
    Idle(grid);
    // Row 5 comes into view with the next notch and was scaled ahead; its first game gets a new picture.
    const qint64 changed = 5 * 4 + 1;
    thumbs.held.insert(changed, AheadThumb(changed, 120));
    grid.Wheel(kNotch);
    QImage shot = view.Paint();
    ASSERT_TRUE(shot == FreshPaint(view.scroll.value()));
    const QRect card = CardGeometry::CardRect(CardGrid::MetricsFor(800), changed - 1, view.scroll.value());
    const QColor painted = shot.pixelColor(card.left() + 4, card.top() + 4);
    EXPECT_NEAR(painted.hsvHue(), 120, 2) << painted.name().toStdString();
    Idle(grid);

    for (const char* size : {"s", "l", "xl", "m"}) {
        Prefs::Write(QStringLiteral("thumb_size"), QString::fromLatin1(size));
        view.grid.UpdateScroll();
        shot = view.Paint();
        EXPECT_TRUE(shot == FreshPaint(view.scroll.value())) << size;
        Idle(grid);
        grid.Wheel(kNotch);
        shot = view.Paint();
        EXPECT_TRUE(shot == FreshPaint(view.scroll.value())) << size;
        Idle(grid);
    }
}

TEST(ScaledThumbsAhead, ACopyScaledAheadIsServedOnlyForTheSamePictureSizeAndRatio)
{
    const QImage thumb = AheadThumb(7);
    const QImage other = AheadThumb(7, 200);
    struct Case {
        const char* what;
        QImage thumb;
        QSize size;
        qreal ratio;
        bool scaled;
    };
    const Case cases[] = {
        {"the same", thumb, QSize(160, 120), 1, false},
        {"a copy of the same picture", QImage(thumb), QSize(160, 120), 1, false},
        {"a new picture", other, QSize(160, 120), 1, true},
        {"another size", thumb, QSize(120, 90), 1, true},
        {"another ratio", thumb, QSize(160, 120), 2, true},
    };
    for (const Case& c : cases) {
        ScaledThumbs scaled;
        EXPECT_TRUE(scaled.Ahead(7, thumb, QSize(160, 120), 1)) << c.what;
        EXPECT_FALSE(scaled.Ahead(7, thumb, QSize(160, 120), 1)) << c.what;
        scaled.StartPaint();
        const QImage drawn = scaled.For(7, c.thumb, c.size, c.ratio);
        EXPECT_EQ(scaled.Scalings(), c.scaled ? 2 : 1) << c.what;
        const QImage expected
            = c.thumb.scaled(c.size * c.ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        EXPECT_EQ(drawn.size(), expected.size()) << c.what;
        EXPECT_TRUE(drawn.convertToFormat(expected.format()) == expected) << c.what;
        EXPECT_EQ(drawn.devicePixelRatio(), c.ratio) << c.what;
    }
}

TEST(ScaledThumbsAhead, CopiesNeitherPaintedNorScaledAheadSinceAreLetGo)
{
    const QImage thumb = AheadThumb(1);
    const QSize size(160, 120);
    ScaledThumbs scaled;
    scaled.StartPaint();
    scaled.For(1, thumb, size, 1);
    scaled.For(2, thumb, size, 1);
    scaled.Ahead(3, thumb, size, 1);
    scaled.Ahead(4, thumb, size, 1);
    EXPECT_EQ(scaled.Count(), 4);

    // The view moved on: 2 and 3 are painted, 4 is still near, 1 is not.
    scaled.StartPaint();
    scaled.For(2, thumb, size, 1);
    scaled.For(3, thumb, size, 1);
    EXPECT_EQ(scaled.Scalings(), 4);
    scaled.Ahead(4, thumb, size, 1);
    scaled.DropUnused();
    EXPECT_EQ(scaled.Count(), 3);
    EXPECT_FALSE(scaled.Holds(1, thumb, size, 1));
    EXPECT_TRUE(scaled.Holds(4, thumb, size, 1));
    EXPECT_EQ(scaled.Scalings(), 4);
}

} // namespace
