/*
 * Lays out equal cards in a grid with whole-number arithmetic and keeps no state. Callers turn a
 * canvas width into a GridMetrics first, then pass it with the card count and scroll value to the
 * other functions, so that painting and hit tests agree. A `cardWidth` of zero or less means that
 * the grid has no room for a card.
 */
#include "mainwindow/cardgrid/CardGeometry.h"

#include <QFontMetrics>

#include <algorithm>
#include <limits>

namespace CardGeometry {

int NominalWidth(const QString& size)
{
    if (size.compare(QLatin1String("s"), Qt::CaseInsensitive) == 0)
        return 120;
    if (size.compare(QLatin1String("l"), Qt::CaseInsensitive) == 0)
        return 200;
    if (size.compare(QLatin1String("xl"), Qt::CaseInsensitive) == 0)
        return 260;
    return 150;
}

GridMetrics MetricsFor(int gridWidth, const QString& size)
{
    GridMetrics m;
    // Rounds the column count down, then shares out the width left after the gaps. Width 800 and
    // nominal 150 give 790 / 160 = 4 columns, cards (800 - 50) / 4 = 187 wide, pictures 140 high
    // and cards 186 high.
    m.columns = std::max(1, (gridWidth - kGap) / (NominalWidth(size) + kGap));
    m.cardWidth = (gridWidth - (m.columns + 1) * kGap) / m.columns;
    m.imageHeight = m.cardWidth * 3 / 4;
    m.cardHeight = m.imageHeight + kCaptionHeight;
    return m;
}

qint64 RowsFor(const GridMetrics& metrics, qsizetype count)
{
    // Rounds up: 9 cards in 4 columns give (9 + 3) / 4 = 3 rows, and no cards give 0.
    return (qint64(count) + metrics.columns - 1) / metrics.columns;
}

qint64 ContentHeight(const GridMetrics& metrics, qsizetype count)
{
    return RowsFor(metrics, count) * (metrics.cardHeight + kGap) + kGap;
}

ScrollRange RangeFor(const GridMetrics& metrics, qsizetype count, int gridHeight)
{
    ScrollRange range;
    // Three rows of 186 high cards make 3 * 196 + 10 = 598, so a grid 400 high scrolls up to 198;
    // shorter content gives 0.
    range.maximum = int(
        std::clamp<qint64>(ContentHeight(metrics, count) - gridHeight, 0, std::numeric_limits<int>::max()));
    range.pageStep = std::max(kLineStep, gridHeight - kLineStep);
    return range;
}

qsizetype CardAt(const GridMetrics& metrics, qsizetype count, int scroll, int x, int y)
{
    if (metrics.cardWidth <= 0)
        return -1;
    const qint64 down = qint64(scroll) + y - kGap;
    if (down < 0 || x < kGap)
        return -1;
    const qint64 across = x - kGap;
    const qint64 row = down / (metrics.cardHeight + kGap);
    const qint64 column = across / (metrics.cardWidth + kGap);
    if (column >= metrics.columns)
        return -1;
    if (across % (metrics.cardWidth + kGap) > metrics.cardWidth
        || down % (metrics.cardHeight + kGap) > metrics.cardHeight)
        return -1;
    const qint64 index = metrics.columns * row + column;
    return index < count ? qsizetype(index) : -1;
}

QRect CardRect(const GridMetrics& metrics, qsizetype index, int scroll)
{
    const qint64 row = index / metrics.columns;
    const qint64 column = index % metrics.columns;
    const qint64 left = kGap + column * (metrics.cardWidth + kGap);
    const qint64 top = kGap + row * (metrics.cardHeight + kGap) - scroll;
    return QRect(int(left), int(top), metrics.cardWidth, metrics.cardHeight);
}

QSize ThumbSize(const GridMetrics& metrics, QSize thumb)
{
    // The smaller ratio makes both sides fit: 512x256 in a 187x140 area becomes 187x93. Both sides
    // of `thumb` must be above zero.
    const double scale
        = std::min(double(metrics.cardWidth) / thumb.width(), double(metrics.imageHeight) / thumb.height());
    return {std::max(1, int(thumb.width() * scale)), std::max(1, int(thumb.height() * scale))};
}

int WheelValue(int value, int maximum, int deltaY)
{
    const qint64 wanted = qint64(value) + qint64(deltaY) * kLineStep;
    return int(std::max<qint64>(0, std::min<qint64>(maximum, wanted)));
}

RowSpan VisibleRows(const GridMetrics& metrics, int height, int scroll)
{
    const int pitch = metrics.cardHeight + kGap;
    // The last row can lie past the last card, so callers stop at the card count. Scaling ahead
    // passes a negative `scroll` near the top, hence the lower bound.
    return {std::max(0, (scroll - kGap) / pitch), (qint64(height) + scroll) / pitch};
}

QStringList TwoLines(const QFontMetrics& metrics, const QString& text, int width)
{
    if (metrics.horizontalAdvance(text) <= width)
        return {text};
    const QStringList words = text.split(QLatin1Char(' '));
    QString line;
    qsizetype taken = 0;
    for (const QString& word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (metrics.horizontalAdvance(candidate) > width)
            break;
        line = candidate;
        ++taken;
    }
    if (taken == 0) {
        qsizetype n = text.size();
        while (n > 1 && metrics.horizontalAdvance(text.left(n)) > width)
            --n;
        return {text.left(n), text.mid(n).trimmed()};
    }
    // Happens when leading spaces made the text too wide: they are dropped while `line` is empty,
    // and then all the words fit.
    if (taken == words.size())
        return {line};
    return {line, words.mid(taken).join(QLatin1Char(' '))};
}

} // namespace CardGeometry
