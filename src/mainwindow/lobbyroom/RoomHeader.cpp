// The member list's painted header: titles at the list's column widths, and borders the user drags,
// whose shares are kept in `lobby_shares` and fitted again at every layout.

#include "mainwindow/lobbyroom/LobbyRoom.h"

#include "mainwindow/lobbyroom/RoomGeometry.h"
#include "mainwindow/lobbyroom/RoomHost.h"
#include "mainwindow/lobbyroom/RoomWidgets.h"

#include <QFontMetrics>
#include <QPainter>

namespace {

const QString kSharesKey = QStringLiteral("lobby_shares");

} // namespace

QList<int> LobbyRoom::ColumnWidths() const
{
    QList<int> widths;
    for (int i = 0; list && i < list->columnCount(); ++i)
        widths.append(list->columnWidth(i));
    return widths;
}

// Hands the widths to the list as one comma-separated text and repaints the header, which reads
// them back from the list. The list must exist; the callers check that.
void LobbyRoom::SetColumnWidths(const QList<int>& widths)
{
    QStringList items;
    for (int width : widths)
        items.append(QString::number(width));
    list->SetColumnWidths(items.join(QLatin1Char(',')));
    if (head)
        head->update();
}

// Starts again from the saved shares instead of the present widths, so a spell in a narrow window
// does not wear the user's proportions away. Shares and Fit deal in five columns, so a list with
// another count is left alone.
void LobbyRoom::FitColumns()
{
    if (!list || list->columnCount() != RoomColumns::kCount)
        return;
    const QList<double> shares = RoomColumns::Shares(host.Pref(kSharesKey, QString()));
    SetColumnWidths(RoomColumns::Fit(shares, list->width(), RoomColumns::ColMin(list->font())));
}

void LobbyRoom::PaintHead(QPainter& g)
{
    const int w = head->width();
    const int h = head->height();
    g.fillRect(head->rect(), QColor(0xE6, 0xE6, 0xEC));
    g.setPen(QColor(0xA8, 0xA8, 0xB4));
    g.drawLine(0, h - 1, w, h - 1);
    if (!list)
        return;
    QFont font = list->font();
    font.setBold(true);
    g.setFont(font);
    const QFontMetrics metrics(font);
    const int columns = list->columnCount();
    int x0 = 0;
    for (int i = 0; i < columns; ++i) {
        int width = list->columnWidth(i);
        // Fit leaves 18 pixels of the list's width free; the last title's room runs on to the
        // header's end.
        if (i == columns - 1)
            width = std::max(width, w - x0);
        if (width > 12) {
            g.setPen(QColor(0x20, 0x20, 0x28));
            const QString text = metrics.elidedText(list->Heading(i), Qt::ElideRight, width - 10);
            g.drawText(QPointF(x0 + 6, (metrics.ascent() + h) / 2.0 - 2), text);
        }
        x0 += width;
        if (i != columns - 1) {
            g.setPen(QColor(0x80, 0x80, 0x8E));
            g.drawLine(x0 - 1, 3, x0 - 1, h - 4);
        }
    }
}

// Starts a drag when x is within reach of a border; until then HeadDrag and HeadUp do nothing. The
// press position and the widths on both sides are kept, because every later move is reckoned from
// them and not from the move before.
bool LobbyRoom::HeadDown(int x)
{
    const QList<int> widths = ColumnWidths();
    headDrag = list ? RoomColumns::Edge(widths, x) : -1;
    if (headDrag < 0)
        return false;
    headX = x;
    headW = widths[headDrag];
    headW2 = widths[headDrag + 1];
    return true;
}

void LobbyRoom::HeadDrag(int x)
{
    if (headDrag < 0 || !list)
        return;
    SetColumnWidths(RoomColumns::Drag(
        ColumnWidths(), headDrag, headW, headW2, headX, x, RoomColumns::ColMin(list->font())));
}

// Saves the shares once, at the end of the drag, and not at each move. The next FitColumns reads
// them back, so the dragged proportions carry over to another list width.
void LobbyRoom::HeadUp()
{
    if (headDrag < 0)
        return;
    headDrag = -1;
    if (list && list->columnCount() == RoomColumns::kCount) {
        const QString text = RoomColumns::SharesText(ColumnWidths());
        if (!text.isEmpty())
            host.SetPref(kSharesKey, text);
    }
    head->update();
}
