#pragma once

// The FS-UAE configuration file of one game start: the game's text, the start's own lines, the
// user's custom settings and the game's own settings files, in that order.

#include <QString>
#include <QStringList>

namespace FSUAE {

// Writes "<np_><safe name>.fs-uae" into the temporary folder (readable by the user alone) and
// removes the earlier configurations there. A line after the game's text that holds a line break
// (a value with one, say) is left out whole, so that no value adds lines; so is a line of an online
// start's text (a game server's) that Rules::ServerLine refuses. The file's path, or none
// when it could not be written (no temporary folder of this user's own, say) or "<np_><safe name>" names no
// folder of its own ("", "." or ".."). A settings file that could not be read (one larger than a settings
// file can be) is left out, and the reason, naming it, goes into `unread` when given. Why no file was
// written goes into `failure` when given; a file that could not be written whole is removed.
QString WriteConfig(const QString& name, const QString& text, const QStringList& lines, bool online,
    QStringList* unread = nullptr, QString* failure = nullptr);

// The text WriteConfig writes. An online start's ends with FSUAE::kBootRomOffLine where FS-UAE would not
// map UAE's boot ROM for the rest of it (FSUAE::BootRomMapped), else with "state_dir_name = " and
// BootRomStateFolderName: FS-UAE then loads, restores and saves its states in that folder alone.
QString ComposeConfig(const QString& name, const QString& text, const QStringList& lines, bool online,
    QStringList* unread = nullptr);

// "np_" for online play, else "".
QString StatePrefix(bool online);

// The folder in "Save States" that holds the states of the game's online starts where UAE's boot ROM is
// mapped: the online folder's name and " boot ROM". No state from the network goes there (a safe name
// holds no blank), so that no Amiga program a network state carries runs where it reaches this
// computer's files, nor one FS-UAE saved while such a state ran.
QString BootRomStateFolderName(const QString& name);

// The name with every blank, "/" and backslash as "_".
QString SafeName(const QString& name);

// True for the option keys whose value the game's own text decides when it sets them: its picture and
// its zoom, which the game page tells the person it keeps.
bool GameDecides(const QString& key);

} // namespace FSUAE
