#pragma once

// The card grid: the thumbnail view of the games shown, one card per game with its thumbnail and
// caption, on a canvas with a vertical scroll bar beside it. It owns the canvas's paint, press,
// double-press and wheel handlers and the scroll bar's range; the geometry comes from the canvas's
// width and the setting `thumb_size` at every use, so it keeps no state of its own but the scroll
// value. User-interface thread only.

#include "mainwindow/cardgrid/CardCaptions.h"
#include "mainwindow/cardgrid/CardGeometry.h"
#include "mainwindow/cardgrid/ScaledThumbs.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <functional>

class Canvas;
class QAction;
class QMenu;
class CardGridHost;
class GridThumbs;
class QPaintDevice;
class QPainter;
class QScrollBar;

class CardGrid : public QObject {
    Q_OBJECT

public:
    // How far above and below the view thumbnails are scaled ahead: three wheel steps.
    static constexpr int kAheadPixels = 3 * CardGeometry::kLineStep;

    // Takes over the canvas's handlers and follows the scroll bar.
    CardGrid(CardGridHost& host, GridThumbs& thumbs, Canvas* grid, QScrollBar* scroll);

    // The grid's measures for a canvas of that width.
    static GridMetrics MetricsFor(int width);

    // Brings the scroll bar in line with the canvas's size and the number of games shown.
    void UpdateScroll();
    // The index into the shown games of the card under the point, or -1.
    qsizetype CardAt(int x, int y) const;
    // A repaint at the next opportunity.
    void Repaint();

    void Paint(QPainter& g);
    bool MouseDown(int x, int y, bool contextual);
    void DoublePressed(int x, int y);
    bool Wheel(int deltaY);

    // The scaled thumbnails held, and whether scaling ahead is still to run.
    const ScaledThumbs& Scaled() const { return scaled; }
    bool ScalingAhead() const { return ahead.isActive(); }

    // Shows the game menu at the mouse and gives the item picked, or null; tests answer for the user.
    std::function<QAction*(QMenu&)> PopUp;

private:
    struct CaptionStyle;
    void PaintCard(QPainter& g, const GridMetrics& metrics, qsizetype index, const CaptionStyle& style);
    // The caption lines of the card as drawn on the device, cut to its width.
    QStringList CaptionLines(const QPaintDevice* device, const CatGamePtr& game, const GridMetrics& metrics,
        const CaptionStyle& style);
    static void ReadCaptionSettings(CaptionStyle& style);
    // The whole name (and facts) of the card at the point when its card shows them cut, with the card's
    // place; empty when it shows them whole.
    QString TipAt(int x, int y, QRect& place);
    int ScrollValue() const;
    // Scales the thumbnail of one card next to the view when one is missing, nearest rows first, and
    // comes back for the next; when none is missing, lets go of the copies no longer near.
    void ScaleAhead();
    // Whether a card of the row needed its thumbnail scaled; scales the first such one.
    bool ScaleOneAhead(const GridMetrics& metrics, qint64 row);

    CardGridHost& host;
    GridThumbs& thumbs;
    QPointer<Canvas> grid;
    QPointer<QScrollBar> scroll;
    ScaledThumbs scaled;
    CardCaptions captions;
    QTimer ahead; // runs when the event loop is idle after a paint
};
