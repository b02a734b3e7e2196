#pragma once

// What the card grid asks of the main window and of the thumbnails: the games shown and the one
// selected, what a press and a double press do, caption texts, the see-through background, and the
// thumbnails it paints.

#include "catalogue/CatGame.h"

#include <QColor>
#include <QImage>
#include <QList>

class QMenu;
class QPainter;
class QRect;
class QWidget;

class CardGridHost {
public:
    virtual ~CardGridHost() = default;

    // The games that match, in display order.
    virtual const QList<CatGamePtr>& Shown() const = 0;
    virtual CatGamePtr CurrentGame() const = 0;
    // The versions of a title share one row (and one card).
    virtual bool Grouped() const = 0;

    // The mouse took over from the gamepad in the result list or grid.
    virtual void PadFollowMouse() = 0;
    // Selects the shown game and puts it on the game page.
    virtual void SelectShown(qsizetype index) = 0;
    virtual void GameMenu(QMenu& menu, const CatGamePtr& game) = 0;
    virtual void GameMenuPicked(const QString& tag) = 0;
    // The double press on the current game: start, host or pick it, as the page and settings say.
    virtual void GameDoublePressed() = 0;

    virtual QString ListName(const CatGamePtr& game) = 0;
    virtual QString ShortFacts(const CatGame& game) = 0;

    // The window's background behind the area of the control, under the colour; false when the
    // background is plain, and the grid fills the area itself.
    virtual bool SeeFill(QPainter& g, QWidget* control, const QRect& area, const QColor& colour) = 0;
    // The see-through level as an alpha that counts transparency: 0 is opaque.
    virtual int SeeAlpha() = 0;
    virtual QColor SeeColor(const QColor& colour, int divisor) = 0;
};

// The thumbnails the grid paints, looked up without waiting; misses are queued and fetched later.
class GridThumbs {
public:
    virtual ~GridThumbs() = default;

    // The thumbnail at hand now, or a null picture.
    virtual QImage ThumbFor(const CatGamePtr& game) = 0;
    // The thumbnail held in memory now, or a null picture; nothing is looked up or loaded.
    virtual QImage HeldThumb(qint64 id) const = 0;
    // Whether a download may be asked for the game (nothing is known against it).
    virtual bool ThumbMayAsk(qint64 id) const = 0;
    virtual void QueueThumb(const CatGamePtr& game) = 0;
    // Starts queued downloads up to the limit; once per paint.
    virtual void PumpThumbs() = 0;
};
