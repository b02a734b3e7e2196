#include "mainwindow/cardgrid/ScaledThumbs.h"

void ScaledThumbs::StartPaint()
{
    previous = std::exchange(current, {});
}

QImage ScaledThumbs::For(qint64 id, const QImage& thumb, QSize size, qreal ratio)
{
    Entry entry = previous.take(id);
    if (entry.source != thumb.cacheKey() || entry.size != size || entry.ratio != ratio) {
        entry.source = thumb.cacheKey();
        entry.size = size;
        entry.ratio = ratio;
        entry.image = thumb.scaled(size * ratio, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        entry.image.setDevicePixelRatio(ratio);
    }
    current.insert(id, entry);
    return entry.image;
}
