// The pad choice menu's look: a framed list of the pop-up's rows around the highlighted one, with marks
// where more rows lie above or below.

#include "appearance/Theme.h"
#include "mainwindow/controllers/PadNavHost.h"
#include "mainwindow/controllers/PadNavigator.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QPainter>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kPadMenuInset = 4;
constexpr int kPadMenuLitHeight = 24;
constexpr int kPadMenuCorner = 8;
constexpr int kPadMenuTextLeft = 14;
constexpr int kPadMenuBaseline = 17;
constexpr int kPadMenuTextRoom = 28;
constexpr int kPadMenuMarkRight = 20;
constexpr int kPadMenuTopMark = 16;
constexpr int kPadMenuBottomMark = 8;
constexpr int kPadMenuPoints = 13;

// The font is read back from the painter, so only its weight changes and the point size set for
// the rows stays.
void PadMenuBold(QPainter& g, bool bold)
{
    QFont font = g.font();
    font.setBold(bold);
    g.setFont(font);
}

} // namespace

void PadNavigator::PaintMenu(QWidget* canvas, QPainter& g) const
{
    QFont font(Theme::FontName());
    g.setFont(font);
    // A paint can still arrive with no pop-up being picked; the pointer also turns null when the
    // pop-up is destroyed.
    if (!editing)
        return;
    const int width = canvas->width();
    const int height = canvas->height();
    g.fillRect(canvas->rect(), Theme::Panel());
    g.setPen(QPen(Theme::Accent(), 2));
    // Inset by one pixel so that the two pixel wide pen stays inside the canvas.
    g.drawRect(QRect(1, 1, width - 2, height - 2));
    g.setPen(QPen(Theme::Accent(), 1));

    const int rows = editing->count();
    const bool confirm = editing == host.ApplyOnConfirmMenu();
    // A menu that applies on A leaves the pop-up's own index alone while picking, so its highlight
    // comes from `editRow`; the others have already taken the row. No choice (-1) highlights row
    // 0.
    const int highlighted = std::max(0, confirm ? editRow : editing->currentIndex());
    int first = 0;
    int count = 0;
    MenuWindow(rows, highlighted, first, count);
    font.setPointSize(kPadMenuPoints);
    g.setFont(font);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < count; ++i) {
        const int row = first + i;
        // Row 2 starts at 4 + 26 * 2 = 56. The lit bar is 24 high in a 26 pixel row, which leaves
        // a gap of 2 before the next row.
        const int y = kPadMenuInset + kMenuRowHeight * i;
        const bool lit = row == highlighted;
        if (lit) {
            g.setPen(Qt::NoPen);
            g.setBrush(Theme::Accent());
            g.drawRoundedRect(QRect(kPadMenuInset, y, width - 2 * kPadMenuInset, kPadMenuLitHeight),
                kPadMenuCorner, kPadMenuCorner);
            g.setBrush(Qt::NoBrush);
        }
        // Must come before the text is measured: bold text is wider, and the elision below uses
        // the painter's current font.
        PadMenuBold(g, lit);
        g.setPen(lit ? Theme::AccentInk() : Theme::Ink());
        const QString text = QFontMetrics(g.font()).elidedText(
            editing->itemText(row), Qt::ElideRight, width - kPadMenuTextRoom);
        g.drawText(QPoint(kPadMenuTextLeft, y + kPadMenuBaseline), text);
    }
    PadMenuBold(g, false);
    g.setPen(Theme::Muted());
    if (first >= 1)
        g.drawText(QPoint(width - kPadMenuMarkRight, kPadMenuTopMark), QString(QChar(0x25B2)));
    // With 30 rows, `first` 14 and `count` 12, the window ends before row 26, so both marks show.
    if (first + count < rows)
        g.drawText(QPoint(width - kPadMenuMarkRight, height - kPadMenuBottomMark), QString(QChar(0x25BC)));
}
