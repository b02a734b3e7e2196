#pragma once

// The thumbnails of the cards painted last, scaled to their card's picture area: smooth scaling is the
// dearest part of a paint, so a card keeps its scaled copy while it stays on screen and its thumbnail
// and size stay the same. Between paints the cards just out of view are scaled ahead, so that the
// paint after a small scroll finds them ready. Only the cards of the last paint and those scaled ahead
// since are kept.

#include <QHash>
#include <QImage>

class ScaledThumbs {
public:
    // A new paint begins: what the previous one used or had scaled ahead may be taken over, the rest
    // is let go at the next paint or at the end of the scaling ahead.
    void StartPaint();
    // The thumbnail smoothly scaled to the size in device-independent pixels at that pixel ratio.
    QImage For(qint64 id, const QImage& thumb, QSize size, qreal ratio);
    // Keeps a scaled copy ready for a card about to come into view; true when it had to be scaled.
    bool Ahead(qint64 id, const QImage& thumb, QSize size, qreal ratio);
    // The scaling ahead is over: copies neither painted last nor scaled ahead since are let go.
    void DropUnused();

    // Whether a copy of that thumbnail at that size is ready.
    bool Holds(qint64 id, const QImage& thumb, QSize size, qreal ratio) const;
    // The copies held, and the smooth scalings made so far.
    qsizetype Count() const { return current.size() + previous.size(); }
    qint64 Scalings() const { return scalings; }

private:
    struct Entry {
        qint64 source = 0; // the thumbnail's cache key
        QSize size;
        qreal ratio = 1;
        QImage image;
    };
    static bool Fits(const Entry& entry, const QImage& thumb, QSize size, qreal ratio);
    // The copy from the previous paint when it fits, else a new scaling.
    Entry Take(qint64 id, const QImage& thumb, QSize size, qreal ratio);

    QHash<qint64, Entry> current;
    QHash<qint64, Entry> previous;
    qint64 scalings = 0;
};
