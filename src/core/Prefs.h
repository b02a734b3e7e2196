#pragma once

// The store of user settings: text keys and text values kept in `pelloquin-settings.ini`.
// Every read names its own default; yes/no settings are "1" and "0". Safe to call from any thread.

#include <QString>

namespace Prefs {

// The stored value, or the default when the key is absent (a key stored empty gives "").
QString Read(const QString& key, const QString& defaultValue);

// Stores the value and rewrites the whole file. Line breaks in a key or value become blanks,
// so a value can never add lines (and so keys) to the file.
void Write(const QString& key, const QString& value);

// True exactly when the stored value (or the default, "1" or "0") is "1".
bool IsOn(const QString& key, bool defaultValue);

// Empties the store and the file.
void Clear();

// The settings file's path.
QString FileFor();

// Test seam: forget the loaded store so that the next call reads the file again.
void ResetForTest();

} // namespace Prefs
