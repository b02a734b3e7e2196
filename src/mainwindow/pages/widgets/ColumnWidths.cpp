/*
 * Turns a widths text into pixel widths in two passes: the first adds up the fixed widths and
 * counts the stars, the second fills the list, since a star's share depends on columns after it
 * too.
 */
#include "mainwindow/pages/widgets/ColumnWidths.h"

#include <QStringList>

#include <algorithm>

namespace ColumnWidths {

namespace {

// Wide sums and clamps: a saved text may hold any number.
qint64 Fixed(const QString& part, int whole)
{
    // A part that is no number reads as 0, which hides its column.
    const qint64 width
        = part.endsWith(QLatin1Char('%')) ? qint64(whole) * part.chopped(1).toInt() / 100 : part.toInt();
    return std::clamp<qint64>(width, 0, kMost);
}

} // namespace

QList<int> Read(const QString& text, int columns, int whole)
{
    const QStringList parts = text.split(QLatin1Char(','));
    const int count = std::min(static_cast<int>(parts.size()), columns);
    qint64 fixed = 0;
    int shares = 0;
    for (int c = 0; c < count; ++c) {
        const QString part = parts[c].trimmed();
        if (part == QLatin1String("*"))
            ++shares;
        else
            fixed += Fixed(part, whole);
    }
    // For "120,*,40%" in 500 pixels, 120 + 200 are fixed and the star gets 180. Fixed widths
    // beyond the whole leave the stars 0.
    const int share = shares > 0 ? int(std::clamp<qint64>(whole - fixed, 0, kMost) / shares) : 0;
    QList<int> widths;
    for (int c = 0; c < count; ++c) {
        const QString part = parts[c].trimmed();
        widths.append(part == QLatin1String("*") ? share : int(Fixed(part, whole)));
    }
    return widths;
}

} // namespace ColumnWidths
