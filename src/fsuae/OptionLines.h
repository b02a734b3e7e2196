#pragma once

// The user's display, sound, mouse, window, save-state, message and screenshot options as the block
// of FS-UAE lines that begins every game start's extra lines.

#include <QString>
#include <QStringList>

namespace FSUAE {

// An empty line, "# --- Pelloquin Meridian options ---", then one "key=value" line per option. The
// game password goes only into the block of an online start.
QStringList UserSettingLines(bool online);

// The folder the setting `screenshots_dir` names when it is one, else the desktop when it exists;
// none otherwise.
QString ScreenshotFolder();

// The value, or the fallback when the value is "".
QString NotEmpty(const QString& value, const QString& fallback);

} // namespace FSUAE
