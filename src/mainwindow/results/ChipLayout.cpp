/*
 * Lays labels out as chips on one line, with a "+N more" chip for those that do not fit, and finds
 * the chip under a position. HitTest reads the edges that LayOut stored, so both must use the same
 * Strip.
 */
#include "mainwindow/results/ChipLayout.h"

namespace ChipLayout {

QString MoreText(int count, int index)
{
    return QStringLiteral("+") + QString::number(count - index) + QStringLiteral(" more");
}

Strip LayOut(const QStringList& labels, int width, const std::function<int(const QString&)>& textWidth)
{
    Strip strip;
    const int count = int(labels.size());
    int x = 0;
    for (int i = 0; i < count; ++i) {
        const int chip = textWidth(labels[i]) + kPadding;
        const QString more = MoreText(count, i);
        const int moreWidth = textWidth(more) + kPadding;
        const bool last = i == count - 1;
        // Every chip but the last must leave room for the "more" chip after it. That room is
        // measured with the current chip still counted as hidden, such as "+3 more" for the first
        // of three.
        if (x + chip <= width && (last || x + chip + kGap + moreWidth <= width)) {
            strip.left.append(x);
            strip.right.append(x + chip);
            x += chip + kGap;
            continue;
        }
        if (x + moreWidth <= width) {
            strip.more = x;
            strip.moreWidth = moreWidth;
            strip.moreLabel = more;
        }
        break;
    }
    return strip;
}

int HitTest(const Strip& strip, int x)
{
    // The right edge is exclusive, and a gap between chips hits nothing (-1). Anything from the
    // start of the "more" chip onwards counts as that chip (-2).
    for (qsizetype j = 0; j < strip.left.size(); ++j) {
        if (strip.left[j] <= x && x < strip.right[j])
            return int(j);
    }
    if (strip.more >= 0 && x >= strip.more)
        return -2;
    return -1;
}

} // namespace ChipLayout
