#pragma once

// FS-UAE's own settings file, `Data/Settings.ini` in the FS-UAE folder: its "[settings]" section is
// read, and changes are merged into it while every other line keeps its bytes and the file keeps
// its line ending. A file larger than a settings file can be (`LocalDB::kSmallFileMost`) is neither
// read nor changed. User-interface thread.

#include <QByteArray>
#include <QByteArrayList>
#include <QMap>
#include <QString>

namespace FSUAE {

struct IniText {
    QByteArrayList lines; // without their line endings; a final line ending gives no empty line
    QByteArray ending = "\r\n"; // CR LF when the file holds one anywhere, else LF; CR LF for no file
    bool readable = true; // false when the file exists but could not be read or is too large to read
    QString failure; // then the message that names it
};

// FS-UAE's settings file, whether it exists or not; none without an FS-UAE folder.
QString SettingsFile();

// Removes the temporary files that writes of the settings file left behind when cut short.
void RemoveStaleSettingsWrites();

// A file's lines and line ending; no lines when it is missing, empty, unreadable or too large to read.
IniText IniLines(const QString& file);

// The settings of every "[settings]" section, keys in lower case; a later line of a key wins. The file
// is read again only when it changed since the last call: another file, size or modification time (a
// file changed moments ago is read at every call, as a second change within the same tick of the
// clock would keep its time). A file that cannot be read, or is too large to read, gives none; the
// message naming it goes to `unread` when given, when that file was read now.
QMap<QString, QString> ReadSettingsIni(QString* unread = nullptr);

// Merges the changes (FS-UAE key to value; an empty value removes the key) into the first
// "[settings]" section and replaces the file in one step. A change that cannot stand in one line
// as itself (a value or key with a line break, a key with "=" or like a comment) is left out. A file
// that exists but cannot be read, or is too large to read, is left alone, with the message naming it
// in `unread` when given; a failed or refused write (a file that would grow past what is read, one
// that is not a regular file) leaves the file as it was, with its reason in `unread`. False when the
// file could not be read or written; true when written, or when there is no FS-UAE folder.
bool WriteSettingsIni(const QMap<QString, QString>& changes, QString* unread = nullptr);

} // namespace FSUAE
