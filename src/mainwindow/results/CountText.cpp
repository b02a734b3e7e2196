/*
 * Turns counts into the texts the user reads, with the two noun forms built on the same grouping
 * and a singular for exactly 1.
 */
#include "mainwindow/results/CountText.h"

QString GroupedNumber(qint64 value)
{
    QString digits = QString::number(value < 0 ? -value : value);
    // Works from the right so that earlier positions stay valid: 1234567 becomes "1234,567", then
    // "1,234,567".
    for (qsizetype at = digits.size() - 3; at > 0; at -= 3)
        digits.insert(at, QLatin1Char(','));
    return value < 0 ? QLatin1Char('-') + digits : digits;
}

QString GamesText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 game") : GroupedNumber(count) + QStringLiteral(" games");
}

QString ConfigurationsText(qsizetype count)
{
    return count == 1 ? QStringLiteral("1 configuration")
                      : GroupedNumber(count) + QStringLiteral(" configurations");
}
