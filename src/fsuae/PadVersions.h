#pragma once

// Keyboard versions of a controller: named sets of keys that act as further buttons of the joystick
// the controller drives, kept in the setting `pad_keys` as {pad: {version: {key: target}}}. A chosen
// versioned controller reads "<pad> · <version>".

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

namespace FSUAE {

// The entry's controller: the text before the first " · ", or the whole entry.
QString PadBase(const QString& entry);

// The entry's version: the text after the first " · ", or "".
QString PadVersion(const QString& entry);

// The stored versions, read anew; an empty object when the setting is empty or holds no object.
nlohmann::ordered_json PadVersions();

// The names of the pad's versions, sorted.
QStringList PadVersionNames(const QString& padBase);

// "keyboard_key_<key> = action_joy_<port>_<target>" for each key of the version; empty when the pad
// or the version is not stored.
QStringList PadVersionLines(qint64 port, const QString& padBase, const QString& version);

// The lines with each port line that names a versioned controller set to the plain controller, and
// one keyboard block per such line after all of them. A key that an earlier block binds is left out
// of a later one, so that no key gets two lines.
QStringList ResolvePadVersions(const QStringList& lines);

// The PC keys (lower case) that the keyboard versions named by the port lines bind.
QStringList PadVersionKeys(const QStringList& lines);

} // namespace FSUAE
