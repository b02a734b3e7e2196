#pragma once

// The lines a game start adds after the game's own configuration text: its controllers and saved
// state, the screenshot prefix, FS-UAE's window title and sub-title, and the keys that change
// floppies. A value from outside (a game's name, a title) never adds a line of its own: line breaks
// in it become blanks.

#include <QString>
#include <QStringList>

namespace FSUAE {

// The text with every character that may end a line replaced by a blank.
QString OneLine(const QString& text);

// "screenshots_output_prefix=" and the name with \ / : * ? < > | " and control characters as "_",
// trimmed ("Pelloquin" when nothing is left), lower-cased with `lower`.
QString ScreenshotPrefixLine(const QString& name, bool lower);

// Where a title line takes its value from.
struct TitleSources {
    QString name; // the configuration name
    QString twitch; // the signed-in Twitch account's name; empty when not signed in
    QString tag; // the player's name tag
    QString custom; // the setting "<key>_custom"
};

// "<key>=<value>" for the mode ("game", "twitch", "tag" or "custom"); empty for another mode or an
// empty value.
QString TitleLine(const QString& key, const QString& mode, const TitleSources& sources);

// "keyboard_key_ctrl_f<i + 1> = action_drive_0_insert_floppy_<i>" for the first twelve floppies of a
// game with two or more.
QStringList FloppySwapLines(qint64 floppyCount);

// What a start on this computer by one player puts after the options: the mouse auto-switch
// (`autoswitch` on and the game not deciding it), the port lines, and the saved state to load (1 or more).
QStringList OfflineStartLines(
    const QString& text, bool autoswitch, const QString& controller, const QString& mouse, qint64 state);

} // namespace FSUAE
