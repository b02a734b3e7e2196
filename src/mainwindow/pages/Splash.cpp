// The splash over the window while the program starts or installs an update: the logo, the step, a
// progress bar and a tip that changes every few seconds; and the small logo at the window's top left.

#include "app/App.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QApplication>
#include <QPainter>
#include <QRandomGenerator>

namespace {

constexpr int kMessagePoints = 14;
constexpr int kTipPoints = 13;
// A tip too wide for the window is set in smaller type down to this size, but no further.
constexpr int kTipLeastPoints = 9;
constexpr int kLogoTextPoints = 20;
// The highest starting index, itself included. It may exceed the number of tips, because the
// painter takes the index modulo the list's size: with 17 tips, 40 shows the one at index 6.
constexpr int kHighestFirstTip = 100;

// Starts from the application's font and changes the family only when the theme names one;
// "System" is the word for keeping the application's own, not a family to look up.
QFont ThemeFont(int points, bool bold)
{
    QFont font = QApplication::font();
    if (Theme::FontName() != QLatin1String("System"))
        font.setFamily(Theme::FontName());
    font.setPointSize(points);
    font.setBold(bold);
    return font;
}

// Draws the bar centred, 420 pixels wide or 40 short of each window edge if that is less. In a
// window 800 wide it starts at 190, and a fraction of 0.5 fills 208 of the 416 pixels inside the
// border.
void PaintBar(QPainter& g, int w, int h, double fraction)
{
    const int bw = std::min(420, w - 80);
    const int bx = (w - bw) / 2;
    const int by = h / 2 + 46;
    g.fillRect(bx, by, bw, 16, Theme::Panel());
    // Keeps the fill inside the panel when a caller's fraction runs past 1.
    const double f = std::clamp(fraction, 0.0, 1.0);
    g.fillRect(QRectF(bx + 2, by + 2, f * (bw - 4), 12), Theme::Accent());
    if (Theme::Squared()) {
        Theme::Bevel(g, bx, by, bw, 16, false);
    } else {
        g.setPen(Theme::Muted());
        g.setBrush(Qt::NoBrush);
        // A one-pixel outline covers one pixel more than the size given to drawRect, hence bw - 1
        // and 15 for a panel of bw by 16.
        g.drawRect(bx, by, bw - 1, 15);
    }
}

} // namespace

// Paints with repaint(), which draws at once, so a step shows even while the calling code keeps
// the event loop waiting. A negative fraction hides the bar and an empty caption brings back the
// loading text.
void MainController::SplashStep(double fraction, const QString& caption)
{
    LAST_STEP("MainController.SplashStep");
    SplashFrac = fraction;
    SplashText = caption;
    if (Splash && Splash->isVisible())
        Splash->repaint();
}

// Built anew at each call, and so at each paint of the splash. Tips can be added or removed
// freely, since no index into the list is kept without the modulo.
QStringList MainController::SplashTips()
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

void MainController::StartTips()
{
    LAST_STEP("MainController.StartTips");
    // bounded() leaves out its upper limit, so the + 1 lets kHighestFirstTip itself be drawn.
    TipIndex = QRandomGenerator::securelySeeded().bounded(kHighestFirstTip + 1);
    // With a call to NextTip still pending, only the starting tip changes; a second chain of calls
    // would make the tips change twice as often.
    if (TipScheduled)
        return;
    TipScheduled = true;
    Later(pageTimes.nextTip, &MainController::NextTip);
}

void MainController::NextTip()
{
    LAST_STEP("MainController.NextTip");
    // Cleared before the visibility check, so that a chain ending with a hidden splash leaves
    // StartTips free to begin another.
    TipScheduled = false;
    // The rotation ends with the splash.
    if (!Splash || Splash->isHidden())
        return;
    // The index just counts up; OnSplashPaint brings it into the list's range.
    ++TipIndex;
    Splash->update();
    TipScheduled = true;
    Later(pageTimes.nextTip, &MainController::NextTip);
}

// Everything hangs on the vertical middle: the logo ends 10 pixels above it, the message's
// baseline is 30 below, the bar spans 46 to 62 below, and the tip's baseline is 100 below.
void MainController::OnSplashPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnSplashPaint");
    const int w = canvas->width();
    const int h = canvas->height();
    g.fillRect(canvas->rect(), Theme::Bg());
    if (!LogoPic.isNull()) {
        const int lw = std::min(520, w - 80);
        // The height follows the picture's proportions: a logo of 1040 x 400 in a window 800 wide
        // is drawn 520 x 200.
        const int lh = static_cast<int>(double(LogoPic.height()) * lw / LogoPic.width());
        g.setRenderHint(QPainter::SmoothPixmapTransform, true);
        g.drawImage(QRect((w - lw) / 2, h / 2 - lh - 10, lw, lh), LogoPic);
    }

    g.setFont(ThemeFont(kMessagePoints, false));
    g.setPen(Theme::Ink());
    const QString message = SplashText.isEmpty() ? QStringLiteral("Loading games...") : SplashText;
    g.drawText(QPoint((w - Canvas::TextWidth(g, message)) / 2, h / 2 + 30), message);

    const QStringList tips = SplashTips();
    if (!tips.isEmpty()) {
        const QString& tip = tips.at(TipIndex % tips.size());
        // Tries 13 points first and goes down one point at a time until the tip fits with 20
        // pixels free on each side, or 9 points is reached.
        int points = kTipPoints;
        g.setFont(ThemeFont(points, true));
        while (Canvas::TextWidth(g, tip) > w - 40 && points > kTipLeastPoints)
            g.setFont(ThemeFont(--points, true));
        g.setPen(Theme::Muted());
        // A tip still too wide at the least size starts at 20, so its beginning stays readable and
        // only its end is cut off.
        g.drawText(QPoint(std::max(20, (w - Canvas::TextWidth(g, tip)) / 2), h / 2 + 100), tip);
    }

    if (SplashFrac >= 0)
        PaintBar(g, w, h, SplashFrac);
}

// Fits the whole logo into the canvas at the left edge, centred in height; without a picture the
// name is written instead.
void MainController::OnLogoPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnLogoPaint");
    const int w = canvas->width();
    const int h = canvas->height();
    if (!BgBehind(g, canvas))
        g.fillRect(canvas->rect(), Theme::Bg());
    if (LogoPic.isNull()) {
        g.setFont(ThemeFont(kLogoTextPoints, true));
        g.setPen(Theme::Ink());
        g.drawText(QPoint(2, 26), QStringLiteral("Pelloquin"));
        return;
    }
    // Tries the full width first, then falls back to the full height if that is too tall. A 400 x
    // 200 picture in a 200 x 50 canvas would be 100 high, so it becomes 100 x 50.
    int lw = w;
    int lh = static_cast<int>(double(lw) * LogoPic.height() / LogoPic.width());
    if (lh > h) {
        lh = h;
        lw = static_cast<int>(double(lh) * LogoPic.width() / LogoPic.height());
    }
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(QRect(0, (h - lh) / 2, lw, lh), LogoPic);
}
