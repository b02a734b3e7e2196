#pragma once

// Decoding a game picture no larger than the program ever shows it: the big picture covers the main
// window, so nothing is shown larger than the largest screen. A larger picture is scaled down as it
// is read, keeping its shape, so that a huge picture from a catalogue or a folder is never held
// whole. User-interface thread only (the screens are asked).

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

namespace PictureDecode {

// The largest screen's size in device pixels; 1920 x 1200 without a screen.
QSize LargestShown();

// The picture in the bytes or the file, fitted into `most` when it is larger (an invalid `most`: as it
// is); a null picture when it does not decode or the file is not a regular one.
QImage FromData(const QByteArray& data, const QSize& most);
QImage FromFile(const QString& file, const QSize& most);

} // namespace PictureDecode
