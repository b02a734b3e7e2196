#pragma once

// A keyboard layout file: "<name>.ini" in FS-UAE's keyboards folder, with a head (by default the
// "[device]" block) and the sections [amiga] and [cd32] of lines "key_<key> = <action>". Files are
// read as UTF-8 with any line ending. A save touches only the lines of the bindings the window
// changed: every other line (comments, other sections, keys the window does not offer, second lines
// for an action, bytes that are not UTF-8) is written back byte for byte with its own line ending, and
// lines added take the file's line ending (CR LF for a new file). Files are written in one piece,
// through a temporary file so that a failed write (a full disk) leaves the old file whole.

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>
#include <QStringList>

namespace Keys {

struct LayoutContent {
    QList<int> keys; // per action of the action table: the key's row in the key table, -1 for none
    QByteArrayList lines; // the file's lines as read, each with its own line ending

    bool HasSpecialKey() const;
};

// No key for any action, no lines.
LayoutContent EmptyLayout();
// The keys of a new layout: arrows, Right Ctrl and Right Alt for the joystick, arrows and letters for
// the CD32 pad.
LayoutContent DefaultLayout();

// The first line of a section that names a key of the table for an action gives the action its key.
LayoutContent ParseLayout(const QByteArray& bytes);

// The file's text for the layout as it is now, made from the lines loaded with `loadedKeys`. For an
// action whose key changed, the line that gave it its key takes the new key, or goes when the key was
// cleared, and the section's other lines for the action go too, so that a cleared key never comes
// back. A key written anew takes the place of the section's lines that set nothing with that key.
// An action with a key that no line gives gets its line at the end of its section's first part. A
// file without a head gets the "[device]" head; a missing section is added at the end.
QByteArray LayoutFileText(const LayoutContent& now, const QList<int>& loadedKeys);

// Why the name cannot be a layout's (a message for the window), or "" when it can. Names that some
// system refuses as file names are refused on every system, so that layouts move between them.
QString LayoutNameProblem(const QString& name);

// The first key that two actions of one section share, said as "<key> is used for both <first> and
// <second>."; "" when there is none.
QString LayoutClash(const QList<int>& keys);

// The file of the named layout in the folder: where names of files tell no letter case apart, as on
// Windows, "foo" is the layout "Foo.ini", and here too, so that the same names work on every system.
QString LayoutPath(const QString& folder, const QString& name);

enum class LayoutRead { Missing, Read, Failed };

// Reads the file into content; content is left empty unless it was read. A failure's message, naming
// the file, goes to `failure` when given (one larger than a layout can be, or that is not a regular
// file, is not read at all).
LayoutRead ReadLayoutFile(const QString& path, LayoutContent& content, QString* failure = nullptr);

// Writes the text in place of the file; "" on success, else the reason: the system's message, or a
// refusal (a text too large to be read again, a name that leads to no regular file).
QString WriteLayoutFile(const QString& path, const QByteArray& text);

} // namespace Keys
