#pragma once

// The configuration lines that put this player's controller or mouse into its Amiga port.

#include <QString>
#include <QStringList>

namespace FSUAE {

// "joystick_port_<n> = <device>" lines: eight (ports 0 to 7) or, for mouse games, two (ports 0 and 1).
// An empty controller is "Keyboard"; player "s" is a spectator; players maximum and hot-seat count
// are the catalogue's values, 0 for none.
QStringList PortLines(const QString& text, const QString& controller, const QString& player,
    const QString& mouse, qint64 playersMax, qint64 hotseatCount);

} // namespace FSUAE
