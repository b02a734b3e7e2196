#pragma once

// The number of players of a hosted game as rules over text: a number read from a setting or a row,
// the remembered number, the row a number selects, the suggestion for a game. Pure.

#include <QString>
#include <QStringList>

namespace PlayersRules {

inline constexpr int kMostSeats = 9;

// The decimal number at the start of the text (a fraction allowed); 0 when it begins with none.
double ReadNumber(const QString& text);

// The setting `players` as a number from 1 to 9, its fraction dropped.
int Wanted(const QString& setting);

// The rows "1" to "9".
QStringList Rows();

// The index of the last row whose number is at most n; 0 when none is.
int RowFor(const QStringList& rows, double n);

// The number suggested for a game: the remembered one, no more than the game's most players when it
// has a number, from 1 to 9.
int Suggested(int wanted, qint64 gameMost);

// The one-player note of the Host page.
QString OnePlayerNote();

} // namespace PlayersRules
