#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// Sampling helpers for painted output.

inline QColor PixelAt(const QImage& image, int x, int y)
{
    return QColor(image.pixel(x, y));
}

// Whether some pixel of the rectangle has exactly this colour.
inline bool HasColour(const QImage& image, const QRect& area, const QColor& colour)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (QColor(image.pixel(x, y)).rgb() == colour.rgb())
                return true;
    return false;
}

// Whether every pixel of the rectangle has this colour.
inline bool AllColour(const QImage& image, const QRect& area, const QColor& colour)
{
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if (QColor(image.pixel(x, y)).rgb() != colour.rgb())
                return false;
    return !inside.isEmpty();
}
