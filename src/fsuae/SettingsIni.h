#pragma once

// FS-UAE's own settings file, `Data/Settings.ini` in the FS-UAE folder: its "[settings]" section is
// read, and changes are merged into it while every other line keeps its bytes and the file keeps
// its line ending.

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>
#include <QString>

namespace FSUAE {

struct IniText {
    QByteArrayList lines; // without their line endings; a final line ending gives no empty line
    QByteArray ending = "\r\n"; // CR LF when the file holds one anywhere, else LF; CR LF for no file
    bool readable = true; // false when the file exists but could not be read
};

// FS-UAE's settings file, whether it exists or not; none without an FS-UAE folder.
QString SettingsFile();

// Removes the temporary files that writes of the settings file left behind when cut short.
void RemoveStaleSettingsWrites();

// A file's lines and line ending; no lines when it is missing, empty or unreadable.
IniText IniLines(const QString& file);

// The settings of every "[settings]" section, keys in lower case; a later line of a key wins.
QMap<QString, QString> ReadSettingsIni();

// Merges the changes (FS-UAE key to value; an empty value removes the key) into the first
// "[settings]" section and replaces the file in one step. A change that cannot stand in one line
// as itself (a value or key with a line break, a key with "=" or like a comment) is left out. A file
// that exists but cannot be read is left alone; a failed write leaves the file as it was. False when
// the file could not be read or written; true when written, or when there is no FS-UAE folder.
bool WriteSettingsIni(const QMap<QString, QString>& changes);

} // namespace FSUAE
