/*
 * Draws a picture smoothly scaled onto a new opaque image no wider than 320 pixels; narrower
 * pictures keep their size.
 */
#include "mainwindow/thumbs/ThumbScale.h"

#include <QPainter>

#include <algorithm>

QImage ThumbnailOf(const QImage& picture)
{
    if (picture.isNull() || picture.width() <= 0 || picture.height() <= 0)
        return {};
    const int width = std::min(picture.width(), 320);
    // 1000 by 500 becomes 320 by 160; 4000 by 3 would give 0.24, cut to 0, and is raised to 1.
    const int height = std::max(1, int(double(qint64(width) * picture.height()) / double(picture.width())));
    QImage thumb(width, height, QImage::Format_RGB32);
    // The format has no transparency, so see-through parts of the picture come out black.
    thumb.fill(Qt::black);
    QPainter g(&thumb);
    g.setRenderHint(QPainter::SmoothPixmapTransform, true);
    g.drawImage(QRect(0, 0, width, height), picture);
    return thumb;
}
