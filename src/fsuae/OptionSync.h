#pragma once

// The options that FS-UAE's settings file holds too, kept in step both ways: a saved option is
// written into FS-UAE's file, and FS-UAE's values are taken into the settings.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>

namespace FSUAE {

// The options with a counterpart in FS-UAE's settings file: (settings key, FS-UAE key), in order.
QList<QPair<QString, QString>> IniMap();

// Copies FS-UAE's values of the mapped keys into the settings where they differ (letter case
// ignored), except over a value the settings file holds unread; FS-UAE's "stretch" stands for the
// inverse of `keep_aspect` when its file lacks that key. FS-UAE's file is read only when it changed
// since the last import. The message naming that file when it could not be read now (it is too large
// to read, say), else "".
QString ImportSettings();

// What a saved option changes in FS-UAE's settings file (FS-UAE key to value): its counterpart there,
// and for `keep_aspect` "stretch" as its inverse too; none for an option without a counterpart.
QMap<QString, QString> ExportChanges(const QString& key, const QString& value);

// Writes a saved option into FS-UAE's settings file when it has a counterpart there. False when
// FS-UAE's file could not be read or written, with the message naming it in `unread` when it could
// not be read.
bool ExportSetting(const QString& key, const QString& value, QString* unread = nullptr);

} // namespace FSUAE
