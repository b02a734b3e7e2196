#pragma once

// The PC keys that a keyboard version of a controller may use and the controller jobs they may take:
// the names FS-UAE reads after "keyboard_key_" and after "action_joy_<port>_". The pad keys window
// offers exactly these, and the configuration writer writes no other.

#include <QString>
#include <QStringList>

namespace FSUAE {

// The 132 PC key names, in the order the window offers them.
const QStringList& PadKeyNames();

// The 15 job ids and their labels, in the same order.
const QStringList& PadJobIds();
const QStringList& PadJobLabels();

// The table's own spelling of a PC key name or job id given in any letter case; empty when the table
// does not hold it.
QString PadKeyOf(const QString& name);
QString PadJobOf(const QString& id);

} // namespace FSUAE
