#pragma once

// The seats of a network game as the catalogue names and colours them (the attribute
// `player_seats`), and the text that stands for a seat in pop-ups and lists. Pure text in.

#include <QColor>
#include <QString>
#include <QStringList>

namespace Seats {

// The spectator's seat tag.
inline const QString kSpectator = QStringLiteral("s");

// True when the text, trimmed and in any letter case, is "#" and six characters or one of the colour
// words; the colour is written only then.
bool ColorFrom(const QString& text, QColor& colour);

// The seat entries of the attribute's text values, seat 1 first.
QStringList Entries(const QStringList& values);

// The name of seat n (from 1) among the entries, empty when it has none; `hasColour` tells whether
// the entry gives a colour, which is then written.
QString Label(const QStringList& entries, int n, QColor& colour, bool& hasColour);

// "Player n", "Player n · name", or the name alone when only names are wanted.
QString SlotText(const QString& label, int n, bool namesOnly);

// The controller ports a configuration uses: one more than the highest port from 0 to 7 whose
// "joystick_port_<n>_mode" is set to something other than "nothing" or "none"; 0 for none.
int ConfigPorts(const QString& config);

} // namespace Seats
