#pragma once

// Read-only questions on a game's FS-UAE configuration text. Lines end at CR LF, CR or LF, are
// trimmed, split at their first "=", and compared ignoring letter case; the first matching line decides.

#include <QString>
#include <QStringList>

namespace FSUAE {

// True when a line that does not begin with "#" sets the key to the value.
bool ConfigHas(const QString& text, const QString& key, const QString& value);

// True when a line that is not a comment ("#" or ";") sets the key, to any value.
bool ConfigHasKey(const QString& text, const QString& key);

// True when the text sets "joystick_port_<port>_mode" to "none" or "nothing".
bool PortOff(const QString& text, qint64 port);

// The number of the first "#hotseat = n" comment line; 0 without one.
qint64 HotseatOf(const QString& text);

// True when the hot-seat players of the game share one controller.
bool HotseatShared(const QString& text, qint64 playersMax, qint64 hotseatCount);

// The value of the first "#playerfile = ..." comment line; empty without one.
QString PlayerFileOf(const QString& text);

// The highest filled "floppy_image_<n>" index plus one; 0 without one.
qint64 FloppyCount(const QString& text);

// The configuration's base name: its file name without ".fs-uae", else the game's name.
QString ConfigBase(const QString& fileName, const QString& name);

// The trimmed values of every line that sets the key, in file order.
QStringList ConfigValues(const QString& text, const QString& key);

// The Amiga model the text names first: "amiga_model", else the older "model"; empty for none.
QString ModelNamed(const QString& text);

} // namespace FSUAE
