#pragma once

// The options that FS-UAE's settings file holds too, kept in step both ways: a saved option is
// written into FS-UAE's file, and FS-UAE's values are taken into the settings.

#include <QList>
#include <QPair>
#include <QString>

namespace FSUAE {

// The options with a counterpart in FS-UAE's settings file: (settings key, FS-UAE key), in order.
QList<QPair<QString, QString>> IniMap();

// Copies FS-UAE's values of the mapped keys into the settings where they differ (letter case
// ignored), except over a value the settings file holds unread; FS-UAE's "stretch" stands for the
// inverse of `keep_aspect` when its file lacks that key.
void ImportSettings();

// Writes a saved option into FS-UAE's settings file when it has a counterpart there; `keep_aspect`
// also writes "stretch" as its inverse. False when FS-UAE's file could not be written.
bool ExportSetting(const QString& key, const QString& value);

} // namespace FSUAE
