#include "PagesFixture.h"

#include "appearance/ThemeStyle.h"
#include "mainwindow/splash/SplashScreen.h"

#include <QScopeGuard>

namespace {

class Splash : public PagesTest {
protected:
    // Paints the splash handler onto a canvas of the given size.
    QImage PaintSplash(QSize size) const
    {
        Canvas canvas;
        canvas.resize(size);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter g(&image);
        C().Splash().PaintCover(&canvas, g);
        return image;
    }

    QImage PaintLogo(QSize size) const
    {
        Canvas canvas;
        canvas.resize(size);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::magenta);
        QPainter g(&image);
        C().Splash().PaintLogo(&canvas, g);
        return image;
    }
};

TEST_F(Splash, SeventeenTipsInOrder)
{
    const QStringList tips = SplashScreen::Tips();
    ASSERT_EQ(tips.size(), 17);
    EXPECT_EQ(tips[0],
        "You can keep your progress with save states: press F12 in a game to save, and pick that save "
        "under \"Start from\" next time.");
    EXPECT_EQ(tips[2],
        "Alt+S (or Print Screen) takes a screenshot in a game. Choose what is saved and where on "
        "the Options tab.");
    EXPECT_EQ(tips[9],
        "The search box also finds publishers, developers, musicians and tags: try Team17, Bitmap "
        "or Korvelin.");
    EXPECT_EQ(tips[16], "File > Update game list now gets newly added games straight away.");
}

TEST_F(Splash, TipsTurnEverySoOftenWhileTheSplashShows)
{
    const SplashScreen::Times saved = SplashScreen::times;
    const auto restore = qScopeGuard([&] { SplashScreen::times = saved; });
    SplashScreen::times.nextTip = 150;
    // The start-up chain waits, so that the splash stays.
    MainController::times.startUp = 3'600'000;
    shell.OpenShown();
    SplashScreen& s = C().Splash();
    ASSERT_TRUE(s.TipScheduled());
    EXPECT_GE(s.TipIndex(), 0);
    EXPECT_LE(s.TipIndex(), 100);
    // Started again while a turn is pending: still one rotation.
    s.StartTips();
    const int from = s.TipIndex();
    ASSERT_TRUE(shell.WaitFor([&] { return s.TipIndex() != from; }, 5'000));
    EXPECT_EQ(s.TipIndex(), from + 1);
    // The rotation ends with the splash.
    s.Cover()->hide();
    ASSERT_TRUE(shell.WaitFor([&] { return !s.TipScheduled(); }, 5'000));
    const int last = s.TipIndex();
    QTest::qWait(400);
    EXPECT_EQ(s.TipIndex(), last);
}

TEST_F(Splash, LayoutOfLogoMessageBarAndTip)
{
    shell.OpenShown();
    SplashScreen& s = C().Splash();
    s.End();
    QImage image = PaintSplash({1200, 760});
    EXPECT_EQ(Pixel(image, 5, 5), Theme::Bg());
    // No bar before the first step.
    EXPECT_EQ(Pixel(image, 395, 434), Theme::Bg());
    // The logo: 520 x 91 from 340, 279.
    int logo = 0;
    for (int x = 340; x < 860; x += 4) {
        for (int y = 279; y < 370; y += 4)
            logo += Pixel(image, x, y) != Theme::Bg();
    }
    EXPECT_GT(logo, 50);
    int outside = 0;
    for (int x = 0; x < 1200; x += 8)
        outside += Pixel(image, x, 275) != Theme::Bg();
    EXPECT_EQ(outside, 0);

    s.Step(0.5, QStringLiteral("Half way"));
    EXPECT_EQ(s.Caption(), "Half way");
    image = PaintSplash({1200, 760});
    // The bar box at 390, 426, 420 x 16; progress from 392 over half of 416 pixels.
    EXPECT_EQ(Pixel(image, 395, 434), Theme::Accent());
    EXPECT_EQ(Pixel(image, 590, 434), Theme::Accent());
    EXPECT_EQ(Pixel(image, 700, 434), Theme::Panel());
    EXPECT_EQ(Pixel(image, 600, 426), Theme::Squared() ? Theme::Shadow() : Theme::Muted());
    EXPECT_EQ(Pixel(image, 600, 425), Theme::Bg());

    s.Step(0, QString());
    image = PaintSplash({1200, 760});
    EXPECT_EQ(Pixel(image, 395, 434), Theme::Panel());
    s.Step(7, QString());
    image = PaintSplash({1200, 760});
    EXPECT_EQ(Pixel(image, 805, 434), Theme::Accent());
    EXPECT_EQ(Pixel(image, 808, 434), Theme::Panel());
}

// The columns and rows where the tip's text has ink: the band from 24 pixels above its baseline to 10
// below, where nothing else is painted.
struct Ink {
    int left = -1;
    int right = -1;
    int top = -1;
    int bottom = -1;
};

// A glyph's ink may reach a pixel or two past the point its text is drawn from.
constexpr int kBearing = 2;

Ink TipInk(const QImage& image)
{
    Ink ink;
    const int baseline = image.height() / 2 + 100;
    for (int y = baseline - 24; y <= baseline + 10; ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == Theme::Bg())
                continue;
            ink.left = ink.left < 0 ? x : std::min(ink.left, x);
            ink.right = std::max(ink.right, x);
            ink.top = ink.top < 0 ? y : ink.top;
            ink.bottom = y;
        }
    }
    return ink;
}

TEST_F(Splash, TheTipIsCentredOnItsBaselineAndShrinksToFit)
{
    shell.OpenShown();
    SplashScreen& s = C().Splash();
    s.End();
    // A short tip at full size: centred, on the baseline 100 below the middle.
    s.SetTipIndex(5);
    const Ink full = TipInk(PaintSplash({1200, 760}));
    ASSERT_GE(full.left, 0);
    EXPECT_LE(std::abs(full.left + full.right - 1200), 4);
    EXPECT_GE(full.top, 480 - 16);
    EXPECT_LE(full.bottom, 480 + 4);
    EXPECT_GT(full.bottom, 480 - 4);

    // Too wide at full size for a narrower canvas: drawn smaller, within 20 pixels of both edges.
    const int width = full.right - full.left + 30;
    const Ink smaller = TipInk(PaintSplash({width, 760}));
    ASSERT_GE(smaller.left, 0);
    EXPECT_GE(smaller.left, 20 - kBearing);
    EXPECT_LE(smaller.right, width - 20 + kBearing);
    EXPECT_LT(smaller.right - smaller.left, full.right - full.left - 10);
    EXPECT_LE(std::abs(smaller.left + smaller.right - width), 4);

    // Still too wide at the smallest size: drawn from 20 and past the right edge.
    s.SetTipIndex(0);
    const Ink clipped = TipInk(PaintSplash({400, 760}));
    EXPECT_GE(clipped.left, 20 - kBearing);
    EXPECT_LE(clipped.left, 20 + kBearing);
    EXPECT_GE(clipped.right, 395);
}

TEST_F(Splash, StepsWhileHiddenAreKeptForLater)
{
    Start();
    SplashScreen& s = C().Splash();
    ASSERT_TRUE(s.Cover()->isHidden());
    s.Step(0.3, QStringLiteral("Later"));
    EXPECT_EQ(s.Fraction(), 0.3);
    EXPECT_EQ(s.Caption(), "Later");
}

TEST_F(Splash, LogoKeepsItsProportions)
{
    shell.OpenShown();
    ASSERT_FALSE(C().Splash().LogoPicture().isNull());
    ASSERT_EQ(C().Splash().LogoPicture().size(), QSize(410, 72));
    // Wider than the logo: full height from the left edge (193 wide); narrower: full width, centred.
    const QImage wide = PaintLogo({204, 34});
    EXPECT_EQ(Pixel(wide, 200, 17), Theme::Bg());
    int drawn = 0;
    for (int x = 0; x < 193; ++x)
        drawn += Pixel(wide, x, 17) != Theme::Bg();
    EXPECT_GT(drawn, 0);
    const QImage narrow = PaintLogo({100, 34});
    for (int x = 0; x < 100; x += 5) {
        EXPECT_EQ(Pixel(narrow, x, 2), Theme::Bg());
        EXPECT_EQ(Pixel(narrow, x, 31), Theme::Bg());
    }
}

} // namespace
