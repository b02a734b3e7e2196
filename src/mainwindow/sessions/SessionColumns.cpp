/*
 * Grows and records column widths and writes them out as text; a drag, even on a shared column,
 * gives it a fixed width that fitting then leaves alone.
 */
#include "mainwindow/sessions/SessionColumns.h"

#include <QStringList>

bool SessionColumns::Fit(int column, int needed)
{
    // The range test must come first: it guards the array reads.
    if (column < 0 || column >= kCount || dragged[column] || widths[column] == 0 || needed <= widths[column])
        return false;
    widths[column] = needed;
    return true;
}

void SessionColumns::Dragged(int column, int width)
{
    if (column < 0 || column >= kCount || width <= 0)
        return;
    widths[column] = width;
    dragged[column] = true;
}

QString SessionColumns::Text() const
{
    QStringList parts;
    for (const int width : widths)
        parts << (width > 0 ? QString::number(width) : QStringLiteral("*"));
    return parts.join(QLatin1Char(','));
}
