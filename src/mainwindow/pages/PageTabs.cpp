/*
 * Draws the row of page tabs on one canvas and turns a mouse press on it into a page choice.
 * Painting and hit testing both take their tab width from TabWidth, so a click lands on the tab
 * seen there. The bar does not switch pages itself: it announces the choice, and repaints when the
 * shell reports a page change. Nothing about the selection is stored here; each paint asks the
 * shell for the current page and the host for badges and focus.
 */
#include "mainwindow/pages/PageTabs.h"

#include "app/App.h"
#include "appearance/Theme.h"
#include "appearance/ThemeStyle.h"
#include "mainwindow/layout/TextMeasure.h"
#include "mainwindow/pages/TabGeometry.h"
#include "mainwindow/pages/widgets/Canvas.h"
#include "mainwindow/shell/WindowShell.h"

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr int kBadgePoints = 11;
constexpr qreal kCorner = 7; // corner arcs of 14 x 14
const QColor kBadgeBody(0xE0, 0x30, 0x1E);

QFont ThemedFont()
{
    return Theme::FamilyOn(QApplication::font());
}

// The theme's font at the captions' size, not bold: a selected caption is painted bold.
QFont CaptionFont()
{
    QFont font = TabGeometry::CaptionFont(ThemedFont());
    font.setBold(false);
    return font;
}

// Changes the weight alone; the size set on the painter stays.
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

PageTabs::PageTabs(WindowShell& shell, TabsHost& host)
    : shell(shell)
    , host(host)
{
}

// The content widget owns the canvas, and `bar` turns null when it is deleted. The canvas
// callbacks use this object, so it must live as long as they can be called.
Canvas* PageTabs::Make(QWidget* content)
{
    bar = new Canvas(content);
    bar->Paint = [this](Canvas* canvas, QPainter& g) { Paint(canvas, g); };
    bar->MouseDown = [this](Canvas*, int x, int) { return MouseDown(x); };
    connect(&shell, &WindowShell::pageChanged, bar, [this] { bar->update(); });
    return bar;
}

QWidget* PageTabs::Bar() const
{
    return bar;
}

int PageTabs::TabWidth() const
{
    LAST_STEP("MainController.TabWidth");
    const QFont font = TabGeometry::CaptionFont(ThemedFont());
    const int roomy = TabGeometry::Roomy(TabGeometry::Captions(),
        [&font](const QString& caption) { return TextMeasure::Width(font, caption); });
    // Without a bar there is no width to fit into, so the roomy width is given as it is.
    return bar ? TabGeometry::InBar(roomy, bar->width()) : roomy;
}

void PageTabs::Paint(Canvas* canvas, QPainter& g)
{
    LAST_STEP("MainController.OnTabsPaint");
    g.setFont(CaptionFont());
    const QStringList captions = TabGeometry::Captions();
    const int w = TabWidth();
    // The theme's plain background stands in when the host has none to paint.
    if (!host.Background(g, canvas))
        g.fillRect(canvas->rect(), Theme::Bg());
    // Square tabs keep their one-pixel edges sharp.
    g.setRenderHint(QPainter::Antialiasing, !Theme::Squared());
    const int h = canvas->height();
    int x = 0;
    for (int i = 0; i < TabGeometry::Count; ++i) {
        const bool selected = TabGeometry::PageOf(i) == shell.CurrentPage();
        const QColor body = selected ? host.SeeColor(Theme::Accent(), 3) : host.SeeColor(Theme::Band(), 1);
        if (Theme::Squared()) {
            g.fillRect(x, 2, w, h - 4, body);
            Theme::Bevel(g, x, 2, w, h - 4, !selected);
        } else {
            FillRounded(g, QRectF(x, 2, w, h - 4), body);
        }

        g.setPen(selected ? Theme::AccentInk() : Theme::Ink());
        // The weight is set before the caption is measured, so that it is centred by the width it
        // is drawn with. A caption 60 wide in a tab of 100 starts 20 in.
        SetBold(g, selected);
        g.drawText(QPoint(x + (w - Canvas::TextWidth(g, captions[i])) / 2, h / 2 + 5), captions[i]);

        if (host.PadFocus() && selected) {
            g.setPen(QPen(Theme::AccentInk(), 2));
            g.setBrush(Qt::NoBrush);
            if (Theme::Squared())
                g.drawRect(x + 3, 5, w - 6, h - 10);
            else
                g.drawRoundedRect(QRectF(x + 1, 3, w - 2, h - 6), kCorner, kCorner);
            // Back to a thin pen, so the ring's two-pixel width does not carry over.
            g.setPen(QPen(Theme::AccentInk(), 1));
        }

        const int count = host.Badge(TabGeometry::PageOf(i));
        if (count > 0) {
            const QString text = QString::number(count);
            SetPoints(g, kBadgePoints);
            SetBold(g, true);
            // At least 18 wide, equal to its height, so a short count gets a circle: a text 7 wide
            // gives 17, raised to 18, while one 14 wide gives an ellipse of 24. It ends 4 pixels
            // before the tab's right edge.
            const int bw = std::max(18, Canvas::TextWidth(g, text) + 10);
            const int bx = x + w - bw - 4;
            g.setPen(Qt::NoPen);
            g.setBrush(kBadgeBody);
            g.drawEllipse(bx, 4, bw, 18);
            g.setBrush(Qt::NoBrush);
            g.setPen(Qt::white);
            g.drawText(QPoint(bx + (bw - Canvas::TextWidth(g, text)) / 2, 17), text);
            // The next tab's caption needs the normal size again; its weight is set anew for each
            // tab.
            SetPoints(g, TabGeometry::CaptionPoints);
        }
        x += w + TabGeometry::Gap;
    }
}

// `pressed` goes out for each press, before any `chosen`, even when no tab is hit. A press on the
// current tab is announced as well, and the press always counts as handled.
bool PageTabs::MouseDown(int x)
{
    LAST_STEP("MainController.OnTabsMouseDown");
    emit pressed();
    const int tab = TabGeometry::At(x, TabWidth());
    if (tab >= 0)
        emit chosen(TabGeometry::PageOf(tab));
    return true;
}
