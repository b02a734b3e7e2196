/*
 * Decodes pictures from memory or from a file through one common step, Read, which settles the
 * target size before any pixels are decoded.
 */
#include "mainwindow/pictures/PictureDecode.h"

#include "core/LocalDB.h"

#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>

namespace PictureDecode {

namespace {

QImage Read(QImageReader& reader, const QSize& most)
{
    // A format that cannot tell its size beforehand gives an invalid one and is read unscaled.
    // 4000 x 1000 into 1920 x 1200 becomes 1920 x 480; a very thin picture keeps at least one
    // pixel each way.
    const QSize size = reader.size();
    if (size.isValid() && most.isValid() && (size.width() > most.width() || size.height() > most.height()))
        reader.setScaledSize(size.scaled(most, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    return reader.read();
}

} // namespace

QSize LargestShown()
{
    QSize largest;
    // Width and height grow separately: screens of 1920 x 1080 and 1080 x 1920 give 1920 x 1920.
    for (const QScreen* screen : QGuiApplication::screens())
        largest = largest.expandedTo(screen->geometry().size() * screen->devicePixelRatio());
    return largest.isEmpty() ? QSize(1920, 1200) : largest;
}

QImage FromData(const QByteArray& data, const QSize& most)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return Read(reader, most);
}

QImage FromFile(const QString& file, const QSize& most)
{
    QFile in(file);
    if (!LocalDB::OpenToRead(in))
        return {};
    QImageReader reader(&in);
    return Read(reader, most);
}

} // namespace PictureDecode
