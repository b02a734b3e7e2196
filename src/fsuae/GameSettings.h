#pragma once

// The user's own FS-UAE settings for one game: files in the `Game-Settings` folder that
// `GameSettingsFolder` gives, named after the game with a suffix per way of playing (".ini", ".local",
// ".loc", ".netplay", ".net").

#include <QString>
#include <QStringList>

namespace FSUAE {

// The game's settings file for the suffix, trying the spellings a game's name takes in file names
// (letter case ignored); none when there is none. Names that would reach outside the folder are
// never looked at.
QString GameSettingsFile(const QString& name, const QString& suffix);

// Reads a game's settings file whole, as `LocalDB::ReadSmallFile` does, only when no other user can
// replace it (`Platform::OthersCanReplace`, up to its folder): its lines go into FS-UAE's
// configuration. Else "<name> was not read: <why>" in `failure`.
bool ReadSettingsFile(const QString& file, QByteArray& content, QString* failure = nullptr);

// The setting lines of a settings file, trimmed, without blank, comment ("#", ";") and section
// ("[") lines; empty when it cannot be read (`ReadSettingsFile`) or is larger than a settings file can
// be, with the reason naming the file in `failure` when given.
QStringList SettingLines(const QString& file, QString* failure = nullptr);

} // namespace FSUAE
