#pragma once

// The user's own FS-UAE lines for every game (`custom-settings.txt` in the user data folder), and
// the keys a player may set for themselves in an online game.

#include <QString>
#include <QStringList>

namespace FSUAE {

// The whole custom settings text as stored; "" when the file is missing, and also when it could not be
// read (larger than a small file may be, not allowed, not a regular file), with why in `unread`.
QString CustomText(QString* unread = nullptr);

// Replaces the custom settings file with the text, line endings as CR LF, in one step: a failed
// save leaves the earlier file whole, and a file that could not be read is never replaced ("<why>, so
// it is not written over"). False, with why in `failure`, when it could not be saved.
bool SaveCustomText(const QString& text, QString* failure = nullptr);

// The custom lines that count: trimmed, neither empty nor comments ("#" or ";"), in file order.
QStringList CustomLines();

// True when a player may set this key differently from the other players of an online game.
bool OnlineSafe(const QString& key);

// The lines whose key is safe online, unchanged and in order.
QStringList OnlineLines(const QStringList& lines);

} // namespace FSUAE
