#pragma once

// The thumbnails of the cards painted last, scaled to their card's picture area: smooth scaling is the
// dearest part of a paint, so a card keeps its scaled copy while it stays on screen and its thumbnail
// and size stay the same. Only the cards of the last paint are kept.

#include <QHash>
#include <QImage>

class ScaledThumbs {
public:
    // A new paint begins: what the previous one used may be taken over, the rest is let go at its end.
    void StartPaint();
    // The thumbnail smoothly scaled to the size in device-independent pixels at that pixel ratio.
    QImage For(qint64 id, const QImage& thumb, QSize size, qreal ratio);
    qsizetype Count() const { return current.size(); }

private:
    struct Entry {
        qint64 source = 0; // the thumbnail's cache key
        QSize size;
        qreal ratio = 1;
        QImage image;
    };
    QHash<qint64, Entry> current;
    QHash<qint64, Entry> previous;
};
