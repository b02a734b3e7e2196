#pragma once

// How the FS-UAE program reads a line of its configuration file, where that differs from this
// program's own reading (TextRules): it reads keys and values as C strings, takes a long line in
// pieces, takes a line that begins with a blank for more of the setting before it, takes a byte-order
// mark away at the start of the file, splits a setting at ":" when no "=" comes first, and ends a
// value at a comment (a ";" after a blank).

#include <QString>
#include <QStringView>

namespace FSUAE {

// True when FS-UAE would not read the line as the one line this program reads: it holds a control
// character (a NUL ends FS-UAE's key or value there, and readers of lines may end one at others), it
// is longer than FS-UAE reads at once, it begins with a space and is no comment, or it begins with a
// byte-order mark (which FS-UAE and the writer take away at the start of a file, leaving what follows
// at the start of the line).
bool ReadOtherwise(QStringView line);

// The setting FS-UAE reads from a line that ReadOtherwise passes: the key trimmed, the value up to a
// comment. False for a comment, a section, or a line with neither "=" nor ":".
bool EmulatorSetting(QStringView line, QString& key, QString& value);

} // namespace FSUAE
