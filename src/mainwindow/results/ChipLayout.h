#pragma once

// Where the version chips go in a strip of a given width: one chip per version from the left, 4 px
// apart, as many as fit while an overflow chip ("+N more") still fits behind them; the overflow chip
// stands for the rest.

#include <QList>
#include <QString>

#include <functional>

namespace ChipLayout {

constexpr int kPadding = 18; // added to the text width
constexpr int kGap = 4;

// The text of the overflow chip standing in for the rows from index on.
QString MoreText(int count, int index);

struct Strip {
    QList<int> left; // of each drawn chip, in row order
    QList<int> right; // exclusive
    int more = -1; // the overflow chip's left edge; -1 without one
    int moreWidth = 0;
    QString moreLabel;
};

// textWidth gives the width of a text in whole pixels, rounded up.
Strip LayOut(const QStringList& labels, int width, const std::function<int(const QString&)>& textWidth);

// The chip at x: its row, else -1; from the overflow chip's left edge rightwards -2.
int HitTest(const Strip& strip, int x);

} // namespace ChipLayout
