#pragma once

#include <QImage>

// A downloaded picture at thumbnail size: at most 320 pixels wide, the height in proportion and
// truncated, but never below 1, so that a very wide picture still gives a thumbnail. A null or empty
// picture gives a null one.
QImage ThumbnailOf(const QImage& picture);
