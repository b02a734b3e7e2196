#pragma once

// Where the cards of the card grid lie: columns and card sizes from the grid's width and the chosen
// thumbnail size, the scroll range, the card under a point, the rows a paint draws, and the two
// caption lines of the "title" style. Pure functions; all measures are whole pixels.

#include <QRect>
#include <QString>
#include <QStringList>

class QFontMetrics;

struct GridMetrics {
    int columns = 1;
    int cardWidth = 0;
    int cardHeight = 0;
    int imageHeight = 0;
};

namespace CardGeometry {

inline constexpr int kGap = 10; // margin around the grid and between cards
inline constexpr int kCaptionHeight = 46; // the caption band under (or over) the picture area
inline constexpr int kLineStep = 40; // one step of the scroll bar and of the wheel

// The nominal card width of a `thumb_size` value, letter case aside: "s" 120, "l" 200, "xl" 260,
// anything else 150.
int NominalWidth(const QString& size);

GridMetrics MetricsFor(int gridWidth, const QString& size);

// The rows the games fill, and the height of the content with its margins.
qint64 RowsFor(const GridMetrics& metrics, qsizetype count);
qint64 ContentHeight(const GridMetrics& metrics, qsizetype count);

struct ScrollRange {
    int maximum = 0;
    int pageStep = kLineStep;
};
ScrollRange RangeFor(const GridMetrics& metrics, qsizetype count, int gridHeight);

// The index of the card under the point (canvas coordinates), or -1 in a gap, outside the grid or
// beyond the last game.
qsizetype CardAt(const GridMetrics& metrics, qsizetype count, int scroll, int x, int y);

// The card's rectangle in canvas coordinates.
QRect CardRect(const GridMetrics& metrics, qsizetype index, int scroll);

// The size a thumbnail is drawn at: fitted into the card's picture area with its proportions kept,
// never below 1x1.
QSize ThumbSize(const GridMetrics& metrics, QSize thumb);

// The scroll value after a wheel turn of `deltaY` steps (positive: down), kept within 0..maximum.
int WheelValue(int value, int maximum, int deltaY);

// The first and last row a paint of that height draws at that scroll value.
struct RowSpan {
    qint64 first = 0;
    qint64 last = 0;
};
RowSpan VisibleRows(const GridMetrics& metrics, int height, int scroll);

// The caption cut into at most two lines for the width: the text alone when it fits, else as many
// whole words as fit and the rest, or, when the first word alone is too wide, as many characters
// as fit (at least one) and the rest trimmed.
QStringList TwoLines(const QFontMetrics& metrics, const QString& text, int width);

} // namespace CardGeometry
