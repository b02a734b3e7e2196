/*
 * Font metrics are taken against one tiny image whose pixels are never drawn or read; it only
 * supplies a resolution that no screen can change.
 */
#include "mainwindow/layout/TextMeasure.h"

#include <QFontMetricsF>
#include <QImage>

namespace TextMeasure {

namespace {

const QImage& Scratch()
{
    static const QImage picture(4, 4, QImage::Format_ARGB32_Premultiplied);
    return picture;
}

} // namespace

double Width(const QFont& font, const QString& text)
{
    return QFontMetricsF(font, &Scratch()).horizontalAdvance(text);
}

double LineHeight(const QFont& font)
{
    return QFontMetricsF(font, &Scratch()).lineSpacing();
}

} // namespace TextMeasure
