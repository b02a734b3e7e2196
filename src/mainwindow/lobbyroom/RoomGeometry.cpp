/*
 * Computes rectangles and column widths from numbers alone, so the same input gives the same
 * layout. Room works downwards: a taller title, information line or banner can push down what
 * follows, and the member list then gives up height to the chat, whose text field stays at the
 * bottom edge. Shares, Fit and SharesText turn saved shares into pixel widths and back; Edge and
 * Drag serve a border being dragged, with ColMin as the usual lower limit.
 */
#include "mainwindow/lobbyroom/RoomGeometry.h"

#include <QFont>
#include <QFontMetricsF>
#include <QLocale>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace RoomGeometry {

int TextWidth(int listW)
{
    return std::max(40, listW - 386);
}

RoomRects Room(const QRect& list, int buttonH, const QSize& light, int reserveW, const RoomBands& bands)
{
    const int h = std::max(kMinButtonH, buttonH);
    const int L = list.left();
    const int T = list.top();
    const int W = list.width();
    const int R = L + W;
    const int B = T + list.height();
    RoomRects r;
    r.bg = {L - 16, T - 60, W + 20, list.height() + 64};
    r.title = {L, T - 56, TextWidth(W), std::max(24, bands.title)};
    r.info = {L, r.title.bottom() + 2, TextWidth(W), std::max(18, bands.info)};
    r.changeGame = {R - 252, T - 48, 116, h};
    r.invite = {R - 378, T - 48, 120, h};
    const int lightW = std::max(kLight.width(), light.width());
    const int lightH = std::max(kLight.height(), light.height());
    r.health = {R - lightW, T + h - 47, lightW, lightH};
    r.leave = {R - 130, T - 48, 130, h};
    // A taller light takes its extra height from the banner, so the banner's bottom and its
    // buttons stay put unless the texts need more: a light 20 high instead of 15 moves the
    // banner's top 5 down and leaves it 35 of its 40.
    const int bannerH = 40 - (lightH - kLight.height());
    r.banner
        = {L, std::max(T + h - 47 + lightH, r.info.bottom() + 8), W, std::max(bannerH, bands.banner + 8)};
    const int goTop = r.banner.top() + 22 - lightH + (r.banner.height() - bannerH) / 2;
    r.go = {R - 100, goTop, 90, h};
    r.cancel = {R - 196, goTop, 90, h};
    r.head = {L, r.banner.bottom() + 9, W, kHeadHeight};
    // 622 is 332 before the button, 282 for the three at the right and 8 between. At W = 800 it
    // gets 178 and just fits; a reserveW of 179 sends the three to a row of their own.
    r.reserve = {L + 332, 0, std::max(reserveW, std::min(190, std::max(120, W - 622))), h};
    const bool ownRow = reserveW > 0 && r.reserve.right() + 1 + 8 > R - 282;
    const int listTop = r.head.bottom() + 1;
    // The height the chat would get under a full-height list; keep it in step with the sum for
    // r.chat below. With 70 here and 120 asked for, the list gives up 50 and is 194 high.
    const int chatRoom = B - (listTop + kListHeight + 6) - (ownRow ? 2 * h + 6 : h) - 42;
    const int wanting = bands.chat > 0 ? std::max(0, bands.chat - chatRoom) : 0;
    const int listH = std::max(kListLeast, kListHeight - wanting);
    r.list = {L, listTop, W, listH};
    int Y = r.list.top() + r.list.height() + 6;
    r.addLocal = {L, Y, 150, h};
    r.removeLocal = {L + 156, Y, 90, h};
    r.less = {L + 258, Y, 32, h};
    r.more = {L + 292, Y, 32, h};
    r.reserve.moveTop(Y);
    if (ownRow)
        Y += h + 6;
    r.block = {R - 90, Y, 90, h};
    r.kick = {R - 186, Y, 90, h};
    r.makeHost = {R - 282, Y, 90, h};
    r.chat = {L, Y + h + 8, W, std::max(60, B - Y - h - 42)};
    r.chatField = {L, B - 26, W - 90, 26};
    const int sendH = std::max(28, h);
    r.send = {R - 84, B - 26 - (sendH - 26) / 2, 84, sendH};
    return r;
}

LocalRects Local(const QRect& list, int rowCount, int infoH)
{
    const int L = list.left();
    const int T = list.top();
    const int W = list.width();
    LocalRects r;
    r.bg = {L - 16, T - 60, W + 20, list.height() + 64};
    r.title = {L, T - 56, W - 170, 26};
    r.back = {L + W - 160, T - 56, 160, 26};
    r.info = {L, T - 24, W, std::max(36, infoH)};
    r.list = {L, r.info.bottom() + 7, W, kLocalRowHeight * std::max(4, rowCount) + 26};
    const int B = r.list.top() + r.list.height() + 8;
    r.set = {L, B, 160, 26};
    r.clear = {L + 166, B, 130, 26};
    r.less = {L + 306, B, 32, 26};
    r.more = {L + 340, B, 32, 26};
    return r;
}

} // namespace RoomGeometry

namespace RoomColumns {

namespace {

const QList<double> kBuiltIn{0.15, 0.30, 0.21, 0.19, 0.15};

} // namespace

QList<double> Shares(const QString& saved)
{
    const QStringList items = saved.split(QLatin1Char(','));
    if (items.size() != kCount)
        return kBuiltIn;
    QList<double> shares;
    double sum = 0;
    for (const QString& item : items) {
        bool ok = false;
        const double value = QLocale::c().toDouble(item.trimmed(), &ok);
        // An item that is no finite number, or is below 0.02, counts as 0.02, so no share is zero
        // or negative: "1,1,1,1,x" adds up to 4.02 before the scaling to 1.
        const double share = std::max(0.02, ok && std::isfinite(value) ? value : 0.0);
        shares.append(share);
        sum += share;
    }
    if (!(sum > 0) || !std::isfinite(sum))
        return kBuiltIn;
    for (double& share : shares)
        share /= sum;
    return shares;
}

QList<int> Fit(const QList<double>& shares, int listWidth, int colMin)
{
    const int avail = std::max(120, listWidth - 18);
    // The cap at a fifth of the room means five columns at their narrowest still fit, so the loop
    // below can reach avail.
    const int narrowest = std::min(colMin, avail / kCount);
    QList<int> w;
    int sum = 0;
    for (int i = 0; i < kCount; ++i) {
        const double share = i < shares.size() ? shares[i] : 0.0;
        w.append(std::max(narrowest, int(std::floor(share * avail + 0.5))));
        sum += w.last();
    }
    // The widest columns pay for those raised to the minimum. The built-in shares, a list 418 wide
    // and colMin 70 give 70, 120, 84, 76, 70, which is 20 over the 400 available; the 120 becomes
    // 100.
    while (sum > avail) {
        const auto widest = std::max_element(w.begin(), w.end());
        if (*widest <= narrowest)
            break;
        const int cut = std::min(sum - avail, *widest - narrowest);
        *widest -= cut;
        sum -= cut;
    }
    if (sum < avail)
        w.last() += avail - sum;
    return w;
}

QString SharesText(const QList<int>& widths)
{
    const int sum = std::accumulate(widths.cbegin(), widths.cend(), 0);
    if (sum <= 0)
        return {};
    QStringList items;
    for (int width : widths)
        items.append(QLocale::c().toString(double(width) / sum, 'f', 4));
    return items.join(QLatin1Char(','));
}

int Edge(const QList<int>& widths, int x)
{
    int e = 0;
    // The last column's right edge is left out: it has no neighbour to trade width with.
    for (int k = 0; k < kCount - 1 && k < widths.size(); ++k) {
        e += widths[k];
        if (std::abs(x - e) <= kGrab)
            return k;
    }
    return -1;
}

QList<int> Drag(const QList<int>& widths, int k, int left, int right, int startX, int x, int colMin)
{
    QList<int> result = widths;
    if (k < 0 || k + 1 >= result.size())
        return result;
    // Reckoned from the widths at the start of the drag, so the pair's total stays the same and
    // moves do not add up errors. With 100 and 80, a pull of 50 to the right and colMin 70, the
    // wanted 150 is held to 110 and the neighbour keeps 70.
    const int total = left + right;
    const int narrowest = std::min(colMin, total / 2);
    const int moved = std::clamp(left + (x - startX), narrowest, std::max(narrowest, total - narrowest));
    result[k] = moved;
    result[k + 1] = total - moved;
    return result;
}

int ColMin(const QFont& font)
{
    const QFontMetricsF metrics(font);
    return std::max(48, int(std::ceil(metrics.horizontalAdvance(QStringLiteral("Player 8")))) + 16);
}

} // namespace RoomColumns
