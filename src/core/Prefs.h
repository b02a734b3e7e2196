#pragma once

// The store of user settings: text keys and text values kept in `pelloquin-settings.ini`.
// Every read names its own default; yes/no settings are "1" and "0". Safe to call from any thread.
// A line that is not UTF-8, or whose value is over a megabyte, reads as absent but is kept in the file
// byte for byte; a file of more than eight megabytes is not read at all and never written over.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

namespace Prefs {

// The stored value, or the default when the key is absent (a key stored empty gives "").
QString Read(const QString& key, const QString& defaultValue);

// Every stored key that starts with the prefix, with its value: one look for settings kept per item.
QMap<QString, QString> ReadPrefixed(const QString& prefix);

// Stores the value and rewrites the whole file; true when the file was written. Line breaks in a
// value become blanks, so a value can never add lines (and so keys) to the file. A key that would not
// read back as itself (empty, holding "=" or a line break, or with blanks at either end) and a value
// of more than a megabyte are refused: nothing is stored. After a failed write the value stays in the
// store and the file keeps its old content.
bool Write(const QString& key, const QString& value);

// Stores every pair as Write does and rewrites the file once: a save of many settings either reaches
// the file whole or not at all. When one key or value would be refused, nothing is stored.
bool WriteMany(const QList<QPair<QString, QString>>& pairs);

// True exactly when the stored value (or the default, "1" or "0") is "1".
bool IsOn(const QString& key, bool defaultValue);

// Empties the store and the file; true when the file was written.
bool Clear();

// Removes the keys (absent ones are skipped) and rewrites the file once; true when it was written.
bool Remove(const QStringList& keys);

// True when the file holds the key on a line that no read gives (not UTF-8, or too long), and for
// every key when the file was not read whole: code that fills in missing settings leaves it alone.
bool Held(const QString& key);

// What the store refused of the file, said for the person: the file itself when it was not read
// whole, else the keys of the lines kept unread; "" when all was read.
QString Refusal();

// The message for a write that failed: `what`, a colon and the file's path; the file's refusal when
// the file was not read whole.
QString SaveFailure(const QString& what);

// The settings file's path.
QString FileFor();

// Test seam: forget the loaded store so that the next call reads the file again.
void ResetForTest();

} // namespace Prefs
