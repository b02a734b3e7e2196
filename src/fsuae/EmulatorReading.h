#pragma once

// The settings the FS-UAE program (3.1.66) takes from a configuration file, read as it reads them. It
// reads the file twice.
//
// Its INI reader takes the file in pieces of at most 1023 bytes, each through a LF and each a C string
// (a NUL ends it); blanks are the C locale's. A UTF-8 byte-order mark goes from the first piece.
// A piece that begins with "#" or ";" after blanks is a comment; one that begins with a blank gives
// the setting before it a new value (that setting's name cut to 49 bytes); "[name]" begins a section
// (its name as written, cut to 49 bytes; no "]" before a comment leaves the section as it was). A name
// ends at the first "=", else at the first ":", a value at a ";" after a blank; both lose their blanks.
// In a section the last value of a name wins. FS-UAE then takes the settings of every section alike,
// with "theme_" in front of the names under "[theme]", looks keys up in lower case with "-" as "_",
// and takes an empty value for none. Where two sections or two spellings give one key, which one wins
// follows the order of its hash table: this reading cannot tell.
//
// Its reader of UAE options takes each LF line's text before its first "=" with every space (only the
// space) left out; when that begins with "uae_", the rest of it names a UAE option, set to the rest of
// the line with spaces in front and blanks at the end left out. Key and value end at a NUL and hold at
// most 1023 bytes; sections, comments and ";" mean nothing to it. Options are set in line order.

#include <QList>
#include <QString>

namespace FSUAE {

struct EmulatorSetting {
    QString section; // the INI section it stands under ("" before any); "" for a UAE option
    QString name; // as the reader cut it: the INI name, or "uae_" and the UAE option's name
    QString key; // what FS-UAE looks up: the INI key ("theme_" in front, lower case, "-" as "_"), or the name
    QString value; // the last value set
    QList<qsizetype> lines; // the lines (as Rules::SplitLines cuts the text) that set it
};

struct EmulatorReading {
    QList<EmulatorSetting> settings; // the INI reader's: one per section and name
    QList<EmulatorSetting> options; // the UAE option reader's: one per name
};

// The text as FS-UAE reads it when written as UTF-8.
EmulatorReading ReadAsEmulator(const QString& text);

// A value as the INI reader ends it: before a ";" that follows a blank, trimmed; as it is without one.
QString BeforeComment(const QString& value);

} // namespace FSUAE
