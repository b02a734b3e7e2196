/*
 * Reads player numbers out of text and holds them within the seats a game can have.
 */
#include "mainwindow/sessions/PlayersRules.h"

#include <QRegularExpression>

#include <cmath>

namespace PlayersRules {

double ReadNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?([0-9]+([.][0-9]*)?|[.][0-9]+)"));
    // Surrounding blanks are dropped first; " 2.5 players" gives 2.5 and ".5" gives 0.5.
    const QRegularExpressionMatch match = number.match(text.trimmed());
    return match.hasMatch() ? match.captured().toDouble() : 0;
}

int Wanted(const QString& setting)
{
    // Clamping comes before the cast, so a huge number cannot overflow the int: "2.9" gives 2, an
    // empty text 1 and "99" 9.
    return int(std::trunc(std::clamp(ReadNumber(setting), 1.0, double(kMostSeats))));
}

QStringList Rows()
{
    QStringList rows;
    for (int n = 1; n <= kMostSeats; ++n)
        rows << QString::number(n);
    return rows;
}

int RowFor(const QStringList& rows, double n)
{
    int b = 0;
    for (int i = 0; i < rows.size(); ++i) {
        if (ReadNumber(rows.at(i)) <= n)
            b = i;
    }
    return b;
}

int Suggested(int wanted, qint64 gameMost)
{
    // Worked out in 64 bits because gameMost may not fit an int; 6 wanted with a most of 4 gives
    // 4.
    qint64 n = wanted;
    if (gameMost > 0)
        n = std::min(n, gameMost);
    return int(std::max<qint64>(1, std::min<qint64>(kMostSeats, n)));
}

QString OnePlayerNote()
{
    return QStringLiteral(
        "Note: a 1-player network session introduces unnecessary network latency. To play alone, "
        "use the Play tab.");
}

} // namespace PlayersRules
