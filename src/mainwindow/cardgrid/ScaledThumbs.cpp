/*
 * Keeps scaled thumbnails in two generations, keyed by game id. StartPaint makes the current set
 * the previous one; For and Ahead then move fitting copies back or scale new ones, and DropUnused
 * frees what nobody claimed.
 */
#include "mainwindow/cardgrid/ScaledThumbs.h"

void ScaledThumbs::StartPaint()
{
    previous = std::exchange(current, {});
}

bool ScaledThumbs::Fits(const Entry& entry, const QImage& thumb, QSize size, qreal ratio)
{
    return entry.source == thumb.cacheKey() && entry.size == size && entry.ratio == ratio;
}

ScaledThumbs::Entry ScaledThumbs::Take(qint64 id, const QImage& thumb, QSize size, qreal ratio)
{
    // A missing id yields an empty entry whose invalid size fits no real request, so it is scaled
    // like an outdated one.
    Entry entry = previous.take(id);
    if (!Fits(entry, thumb, size, ratio)) {
        entry.source = thumb.cacheKey();
        entry.size = size;
        entry.ratio = ratio;
        // Scales to device pixels: 187x93 at ratio 1.5 becomes 281x140. The proportions were
        // settled with `size`.
        entry.image = thumb.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        entry.image.setDevicePixelRatio(ratio);
        ++scalings;
    }
    return entry;
}

QImage ScaledThumbs::For(qint64 id, const QImage& thumb, QSize size, qreal ratio)
{
    const Entry entry = Take(id, thumb, size, ratio);
    current.insert(id, entry);
    return entry.image;
}

bool ScaledThumbs::Ahead(qint64 id, const QImage& thumb, QSize size, qreal ratio)
{
    if (Holds(id, thumb, size, ratio)) {
        // Moved to the current set, or DropUnused would free it.
        if (!current.contains(id))
            current.insert(id, previous.take(id));
        return false;
    }
    current.insert(id, Take(id, thumb, size, ratio));
    return true;
}

void ScaledThumbs::DropUnused()
{
    previous.clear();
}

bool ScaledThumbs::Holds(qint64 id, const QImage& thumb, QSize size, qreal ratio) const
{
    if (const auto found = current.constFind(id); found != current.constEnd())
        return Fits(*found, thumb, size, ratio);
    const auto found = previous.constFind(id);
    return found != previous.constEnd() && Fits(*found, thumb, size, ratio);
}
