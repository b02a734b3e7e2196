// The page tab bar: five painted tabs of one width, Friends before Options, with the count badges of
// the Friends and Options pages and the gamepad's focus ring.

#include "app/App.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "mainwindow/MainController.h"
#include "mainwindow/pages/widgets/Canvas.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kTabCount = 5;
constexpr int kTabGap = 8;
// The least width while the bar has room; kTabNarrowest is the lower floor that applies once the
// bar is short.
constexpr int kTabLeast = 108;
constexpr int kTabNarrowest = 70;
constexpr int kCaptionPad = 30;
constexpr int kCaptionPoints = 14;
constexpr int kBadgePoints = 11;
constexpr qreal kCorner = 7; // corner arcs of 14 x 14
const QColor kBadgeBody(0xE0, 0x30, 0x1E);

// The theme's font at the captions' size: the painter and the click handler measure with the same one.
QFont CaptionFont()
{
    QFont font = QApplication::font();
    if (Theme::FontName() != QLatin1String("System"))
        font.setFamily(Theme::FontName());
    font.setPointSize(kCaptionPoints);
    return font;
}

// Changes a copy of the painter's current font and sets it back, so family and size stay as they
// were.
void SetBold(QPainter& g, bool bold)
{
    QFont font = g.font();
    font.setBold(bold);
    g.setFont(font);
}

void SetPoints(QPainter& g, int points)
{
    QFont font = g.font();
    font.setPointSize(points);
    g.setFont(font);
}

void FillRounded(QPainter& g, const QRectF& rect, const QColor& colour)
{
    QPainterPath path;
    path.addRoundedRect(rect, kCorner, kCorner);
    g.fillPath(path, colour);
}

} // namespace

QStringList MainController::TabNames() const
{
    LAST_STEP("MainController.TabNames");
    return {QStringLiteral("Play a game"), QStringLiteral("Join a game"), QStringLiteral("Host a game"),
        QStringLiteral("Friends"), QStringLiteral("Options")};
}

// The first three tabs are cast straight to Page, so those pages' values must equal their
// positions in the bar. TabIndexOf is the inverse and has to change along with this.
Page MainController::TabMode(int tab)
{
    LAST_STEP("MainController.TabMode");
    return tab == 3 ? Page::Friends : tab == 4 ? Page::Options : static_cast<Page>(tab);
}

int MainController::TabIndexOf(Page page)
{
    LAST_STEP("MainController.TabIndexOf");
    return page == Page::Friends ? 3 : page == Page::Options ? 4 : static_cast<int>(page);
}

// Measures all captions in bold, whichever one is passed, so the tabs share one width and do not
// shift when the selection moves. The painter's weight is put back afterwards.
int MainController::TabWidth(QPainter& g, const QString&)
{
    LAST_STEP("MainController.TabWidth");
    const bool wasBold = g.font().bold();
    SetBold(g, true);
    int widest = kTabLeast;
    for (const QString& caption : TabNames())
        widest = std::max(widest, Canvas::TextWidth(g, caption) + kCaptionPad);
    SetBold(g, wasBold);
    if (!TabBar)
        return widest;
    // What each tab gets once the four gaps are taken off: a bar of 500 gives (500 - 32) / 5 = 93,
    // while one of 300 gives 53, which is raised to 70.
    const int room = (TabBar->width() - (kTabCount - 1) * kTabGap) / kTabCount;
    return std::min(widest, std::max(kTabNarrowest, room));
}

void MainController::OnTabsPaint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnTabsPaint");
    g.setFont(CaptionFont());
    const QStringList captions = TabNames();
    if (!BgBehind(g, canvas))
        g.fillRect(canvas->rect(), Theme::Bg());
    // Square tabs keep their one-pixel edges sharp.
    g.setRenderHint(QPainter::Antialiasing, !Theme::Squared());
    const int h = canvas->height();
    int x = 0;
    for (int i = 0; i < kTabCount; ++i) {
        const int w = TabWidth(g, captions[i]);
        const bool selected = TabMode(i) == Mode();
        const QColor body = selected ? SeeColor(Theme::Accent(), 3) : SeeColor(Theme::Band(), 1);
        if (Theme::Squared()) {
            g.fillRect(x, 2, w, h - 4, body);
            Theme::Bevel(g, x, 2, w, h - 4, !selected);
        } else {
            FillRounded(g, QRectF(x, 2, w, h - 4), body);
        }

        g.setPen(selected ? Theme::AccentInk() : Theme::Ink());
        // The weight is set before the caption is measured for centring, as bold text is wider.
        SetBold(g, selected);
        g.drawText(QPoint(x + (w - Canvas::TextWidth(g, captions[i])) / 2, h / 2 + 5), captions[i]);

        // The gamepad's ring is drawn on the selected tab alone, and only while the pad's focus is
        // in zone 0.
        if (PadVisible && PadZone == 0 && selected) {
            g.setPen(QPen(Theme::AccentInk(), 2));
            g.setBrush(Qt::NoBrush);
            if (Theme::Squared())
                g.drawRect(x + 3, 5, w - 6, h - 10);
            else
                g.drawRoundedRect(QRectF(x + 1, 3, w - 2, h - 6), kCorner, kCorner);
            g.setPen(QPen(Theme::AccentInk(), 1));
        }

        const int count = TabMode(i) == Page::Friends ? SocialPending
            : TabMode(i) == Page::Options             ? SetupTodoCount()
                                                      : 0;
        if (count > 0) {
            const QString text = QString::number(count);
            SetPoints(g, kBadgePoints);
            SetBold(g, true);
            // At least as wide as its height of 18, so a short number sits in a circle and a
            // longer one stretches it: text 16 wide gives 26.
            const int bw = std::max(18, Canvas::TextWidth(g, text) + 10);
            const int bx = x + w - bw - 4;
            g.setPen(Qt::NoPen);
            g.setBrush(kBadgeBody);
            g.drawEllipse(bx, 4, bw, 18);
            g.setBrush(Qt::NoBrush);
            g.setPen(Qt::white);
            g.drawText(QPoint(bx + (bw - Canvas::TextWidth(g, text)) / 2, 17), text);
            // The next tab's width is measured with this painter's font, so the badge's smaller
            // size must not remain. The bold may, because the next caption sets its own weight.
            SetPoints(g, kCaptionPoints);
        }
        x += w + kTabGap;
    }
}

// Walks the tabs with the same widths and gaps as the painting does. With tabs 140 wide the second
// starts at 148, so x = 150 picks it, while x = 143 falls in a gap and changes nothing.
bool MainController::OnTabsMouseDown(Canvas*, int x, int)
{
    LAST_STEP("MainController.OnTabsMouseDown");
    PadFollowMouse(0, nullptr);
    // TabWidth needs a painter to measure text and a mouse press brings none, so a small throwaway
    // image provides one.
    QImage scratch(10, 10, QImage::Format_ARGB32_Premultiplied);
    QPainter g(&scratch);
    g.setFont(CaptionFont());
    const QStringList captions = TabNames();
    int left = 0;
    for (int i = 0; i < kTabCount; ++i) {
        const int w = TabWidth(g, captions[i]);
        if (x >= left && x < left + w) {
            // Measuring is finished, so the painter is closed before the page switch runs.
            g.end();
            SetMode(TabMode(i));
            break;
        }
        left += w + kTabGap;
    }
    return true;
}
