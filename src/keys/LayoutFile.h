#pragma once

// A keyboard layout file: "<name>.ini" in FS-UAE's keyboards folder, with a head (by default the
// "[device]" block) and the sections [amiga] and [cd32] of lines "key_<key> = <action>". Lines the
// window does not show (comments, other sections, keys it does not offer) are kept and written back.
// Files are UTF-8 and read with any line ending; they are written with CR LF, in one piece, through a
// temporary file so that a failed write (a full disk) leaves the old file whole.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace Keys {

struct LayoutContent {
    QList<int> keys; // per action of the action table: the key's row in the key table, -1 for none
    QString otherText; // the lines outside [amiga] and [cd32], joined with CR LF
    QStringList extraAmiga; // the lines of [amiga] that set no key, trimmed
    QStringList extraCD32;

    bool HasSpecialKey() const;
};

// No key for any action, no foreign lines.
LayoutContent EmptyLayout();
// The keys of a new layout: arrows, Right Ctrl and Right Alt for the joystick, arrows and letters for
// the CD32 pad.
LayoutContent DefaultLayout();

LayoutContent ParseLayout(const QString& text);

// The file's text for the layout as it is now. A foreign line that binds an action whose key differs
// from `loadedKeys` (the user changed or cleared it) is dropped, so that a cleared key never comes
// back; so is one that names a key the section now writes.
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
// the file, goes to `failure` when given (one larger than a layout can be is not read at all).
LayoutRead ReadLayoutFile(const QString& path, LayoutContent& content, QString* failure = nullptr);

// Writes the text in place of the file; "" on success, else the system's message.
QString WriteLayoutFile(const QString& path, const QByteArray& text);

} // namespace Keys
