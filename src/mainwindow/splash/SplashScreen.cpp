/*
 * Paints the start-up cover and the small corner logo on two canvases it builds, and turns the
 * tips while the cover shows. Both canvases get a Paint callback that leads back to PaintCover or
 * PaintLogo, which read the shared logo picture; the cover also reads the caption, fraction and
 * tip index. Step changes caption and fraction and paints at once, while a chain of single-shot
 * timers moves the tip index on. MakeCover starts that chain. End hides the cover, and the next
 * timer then finds nothing covered and sets no other.
 */
#include "mainwindow/splash/SplashScreen.h"

#include "app/App.h"
#include "appearance/AppLogo.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>
#include <QTimer>

namespace {

constexpr int kMessagePoints = 14;
constexpr int kTipPoints = 13;
constexpr int kTipLeastPoints = 9;
constexpr int kLogoTextPoints = 20;
// May exceed the number of tips, because PaintCover takes the remainder.
constexpr int kHighestFirstTip = 100;

void PaintSplashBar(QPainter& g, int w, int h, double fraction)
{
    // The bar keeps 40 pixels free on both sides until it reaches its full 420: a width of 400
    // gives 320 starting at x 40, a width of 1000 gives 420 starting at 290.
    const int bw = std::min(420, w - 80);
    const int bx = (w - bw) / 2;
    const int by = h / 2 + 46;
    g.fillRect(bx, by, bw, 16, Theme::Panel());
    const double f = std::clamp(fraction, 0.0, 1.0);
    // The fill stays 2 pixels inside the panel, so half way along a 420 wide bar it is 0.5 * 416 =
    // 208 pixels.
    g.fillRect(QRectF(bx + 2, by + 2, f * (bw - 4), 12), Theme::Accent());
    if (Theme::Squared()) {
        Theme::Bevel(g, bx, by, bw, 16, false);
    } else {
        g.setPen(Theme::Muted());
        g.setBrush(Qt::NoBrush);
        // The pen adds a pixel to the right and below, so one less in both sizes keeps the outline
        // on the panel's edge.
        g.drawRect(bx, by, bw - 1, 15);
    }
}

} // namespace

SplashScreen::Times SplashScreen::times;

SplashScreen::SplashScreen(Background background, QObject* parent)
    : QObject(parent)
    , background(std::move(background))
    , logoPic(AppLogo::Load())
{
}

Canvas* SplashScreen::MakeLogo(QWidget* content)
{
    logo = new Canvas(content);
    // The callback holds this object, so it must stay alive for as long as the canvas can paint.
    logo->Paint = [this](Canvas* canvas, QPainter& g) { PaintLogo(canvas, g); };
    return logo;
}

Canvas* SplashScreen::MakeCover(QWidget* content)
{
    cover = new Canvas(content);
    cover->Paint = [this](Canvas* canvas, QPainter& g) { PaintCover(canvas, g); };
    StartTips();
    return cover;
}

QWidget* SplashScreen::Logo() const
{
    return logo;
}

QWidget* SplashScreen::Cover() const
{
    return cover;
}

bool SplashScreen::Covering() const
{
    // Asks whether the cover itself is hidden, not whether it can be seen: it still counts as
    // covering while the window around it is hidden.
    return cover && !cover->isHidden();
}

void SplashScreen::Step(double fraction, const QString& caption)
{
    LAST_STEP("MainController.SplashStep");
    this->fraction = fraction;
    this->caption = caption;
    // Uses repaint, not update, so the step appears even if the caller goes on working without
    // returning to the event loop.
    if (cover && cover->isVisible())
        cover->repaint();
}

void SplashScreen::End()
{
    if (cover)
        cover->hide();
    // Below zero means no bar; the caption is kept.
    fraction = -1.0;
}

double SplashScreen::Fraction() const
{
    return fraction;
}

QString SplashScreen::Caption() const
{
    return caption;
}

int SplashScreen::TipIndex() const
{
    return tipIndex;
}

void SplashScreen::SetTipIndex(int index)
{
    tipIndex = index;
}

bool SplashScreen::TipScheduled() const
{
    return tipScheduled;
}

const QImage& SplashScreen::LogoPicture() const
{
    return logoPic;
}

QStringList SplashScreen::Tips()
{
    LAST_STEP("MainController.SplashTips");
    return {
        QStringLiteral(
            "You can keep your progress with save states: press F12 in a game to save, and pick that "
            "save under \"Start from\" next time."),
        QStringLiteral(
            "Press F12 in a game to open FS-UAE's menu: swap controllers or controller ports, change "
            "disks, save or load states."),
        QStringLiteral(
            "Alt+S (or Print Screen) takes a screenshot in a game. Choose what is saved and where on the "
            "Options tab."),
        QStringLiteral("Alt+F switches a game between full screen and a window."),
        QStringLiteral("Alt+W is warp mode: fast-forward through slow loading (no sound meanwhile)."),
        QStringLiteral("Alt+P pauses a game you play alone."),
        QStringLiteral(
            "For games with disks, use the sequence Ctrl+F1, Ctrl+F2... to insert the corresponding disk "
            "image into drive DF0:"),
        QStringLiteral("Press Tab in an online game to chat with the other players."),
        QStringLiteral(
            "Right-click a game to find similar games, add it to your favorites or set your own FS-UAE "
            "settings for it."),
        QStringLiteral(
            "The search box also finds publishers, developers, musicians and tags: try Team17, Bitmap or "
            "Korvelin."),
        QStringLiteral("Click a game's picture to see it at full size; the arrow keys show the others."),
        QStringLiteral(
            "The Appearance menu has Amiga color schemes, fonts, text sizes and your own background "
            "picture."),
        QStringLiteral(
            "Map all your controller's buttons in the FS-UAE Launcher (Options > Check FS-UAE Launcher) "
            "to use them in games."),
        QStringLiteral(
            "Host a game and your friends join it from the Join a game tab, each picking a free player "
            "number."),
        QStringLiteral("Keyboard layouts (FS-UAE/Data/Devs/Keyboards) can be picked like a controller, for "
                       "keyboard-only players."),
        QStringLiteral("Something not working? Help > Report a problem sends it to the Pelloquin team."),
        QStringLiteral("File > Update game list now gets newly added games straight away."),
    };
}

void SplashScreen::StartTips()
{
    LAST_STEP("MainController.StartTips");
    // The upper bound of bounded is left out of the draw, so the added 1 makes 100 itself
    // possible.
    tipIndex = QRandomGenerator::securelySeeded().bounded(kHighestFirstTip + 1);
    // A repeated call draws a new tip but must not start a second timer chain, which would turn
    // the tips too fast.
    if (tipScheduled)
        return;
    tipScheduled = true;
    QTimer::singleShot(times.nextTip, this, &SplashScreen::NextTip);
}

void SplashScreen::NextTip()
{
    LAST_STEP("MainController.NextTip");
    // Cleared before the check, so that StartTips can begin a new chain once this one has ended.
    tipScheduled = false;
    // The rotation ends with the splash.
    if (!Covering())
        return;
    ++tipIndex;
    cover->update();
    tipScheduled = true;
    QTimer::singleShot(times.nextTip, this, &SplashScreen::NextTip);
}

void SplashScreen::PaintCover(Canvas* canvas, QPainter& g) const
{
    LAST_STEP("MainController.OnSplashPaint");
    const int w = canvas->width();
    const int h = canvas->height();
    g.fillRect(canvas->rect(), Theme::Bg());
    if (!logoPic.isNull()) {
        const int lw = std::min(520, w - 80);
        // Height follows the picture's proportions: a 1040 by 260 picture drawn 520 wide becomes
        // 130 high. Its lower edge ends 10 pixels above the middle.
        const int lh = static_cast<int>(double(logoPic.height()) * lw / logoPic.width());
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        g.drawImage(QRect((w - lw) / 2, h / 2 - lh - 10, lw, lh), logoPic);
    }

    g.setFont(Theme::FontAt(kMessagePoints, false));
    g.setPen(Theme::Ink());
    const QString message = caption.isEmpty() ? QStringLiteral("Loading games...") : caption;
    g.drawText(QPoint((w - Canvas::TextWidth(g, message)) / 2, h / 2 + 30), message);

    const QStringList tips = Tips();
    if (!tips.isEmpty()) {
        // The index only grows while tips turn; the remainder wraps it. With 17 tips, index 100
        // shows the tip at 15.
        const QString& tip = tips.at(tipIndex % tips.size());
        int points = kTipPoints;
        g.setFont(Theme::FontAt(points, true));
        // Tries 13 points, then 12, down to 9, until the tip leaves 20 pixels free on both sides.
        while (Canvas::TextWidth(g, tip) > w - 40 && points > kTipLeastPoints)
            g.setFont(Theme::FontAt(--points, true));
        g.setPen(Theme::Muted());
        // A tip too wide even at the least size starts at x 20, so its beginning stays readable
        // and its end is cut.
        g.drawText(QPoint(std::max(20, (w - Canvas::TextWidth(g, tip)) / 2), h / 2 + 100), tip);
    }

    if (fraction >= 0)
        PaintSplashBar(g, w, h, fraction);
}

void SplashScreen::PaintLogo(Canvas* canvas, QPainter& g) const
{
    LAST_STEP("MainController.OnLogoPaint");
    const int w = canvas->width();
    const int h = canvas->height();
    // The callback may be empty or may answer that it painted nothing; both cases fall back to the
    // plain colour.
    if (!background || !background(g, canvas))
        g.fillRect(canvas->rect(), Theme::Bg());
    if (logoPic.isNull()) {
        g.setFont(Theme::FontAt(kLogoTextPoints, true));
        g.setPen(Theme::Ink());
        g.drawText(QPoint(2, 26), QStringLiteral("Pelloquin"));
        return;
    }
    // Fits the width first, then the height if that came out too tall: a 400 by 100 picture on a
    // 200 by 40 canvas gives 200 by 50, then 160 by 40. It stays at the left edge and is centred
    // only vertically.
    int lw = w;
    int lh = static_cast<int>(double(lw) * logoPic.height() / logoPic.width());
    if (lh > h) {
        lh = h;
        lw = static_cast<int>(double(lh) * logoPic.width() / logoPic.height());
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(QRect(0, (h - lh) / 2, lw, lh), logoPic);
}
