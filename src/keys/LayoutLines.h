#pragma once

// The lines of a keyboard layout file as the reader takes them: each line with its own line ending, and
// what it is (a section header, a line of the head, a line that names a key for an action). Loading and
// saving a layout both walk them, so that the save knows which line gave each action its key.

#include <QByteArray>
#include <QByteArrayList>
#include <QList>
#include <QString>

namespace Keys {

// The lines of the bytes, each with its line ending (CR LF, CR or LF; none for a last line without one).
QByteArrayList LinesWithEndings(const QByteArray& bytes);
// A line without its ending, and its ending alone.
QByteArray BodyOf(const QByteArray& line);
QByteArray EndingOf(const QByteArray& line);
// The ending of the first line that has one; CR LF when none has.
QByteArray FileEnding(const QByteArrayList& lines);

// What the reader takes a line for. Lines are taken as UTF-8 and trimmed; a header is "[" name "]",
// the name trimmed and in lower case.
struct LineRole {
    QString section; // the section the line opens or lies in
    bool inLayout = false; // that section is [amiga] or [cd32]
    bool header = false;
    bool blank = false;
    bool head = false; // not blank, outside [amiga] and [cd32]: other sections' headers and lines
    // In [amiga] and [cd32]: the text before the first "=" (the whole line without one), trimmed, in
    // lower case.
    QString keyPart;
    int action = -1; // the action a "key_<name> = <action>" line names, the name known or not
    bool sets = false; // it gives the action its key: the first such line with a key of the table
};

struct LayoutReading {
    QList<LineRole> roles; // one per line
    QList<int> keys; // per action of the action table: the key's row in the key table, -1 for none
};

LayoutReading ReadLayoutLines(const QByteArrayList& lines);

} // namespace Keys
