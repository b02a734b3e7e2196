#pragma once

// The user's hook scripts: files in `Scripts` beside the program run at five moments of a game's
// life ("game-start", "game-started", "game-closed", "game-stopped", "game-uploaded"). A script
// gets four arguments, each one argument whatever it holds: the written configuration file, the
// game, the mode ("offline", "host", "join" or "spectator") and the program folder.

#include "fsuae/ChildCommand.h"

#include <QString>
#include <QStringList>

namespace FSUAE {

struct HookEntry {
    QString event;
    QString config;
    QString game;
    QString mode;
};

// 1 "game-start" to 5 "game-uploaded", letter case ignored; 0 for any other word.
int HookNumber(const QString& event);

// The event's script in the scripts folder: "<n>-<event>" then "<event>", each with the system's
// script endings in turn; the first that is a file. Names are matched as the file system matches
// them. None when there is none, or when another user could replace that first one
// (`Platform::OthersCanReplace`, up to the scripts folder).
QString HookFileIn(const QString& scriptsFolder, const QString& event);

// `Scripts` in the program folder; none without a program folder.
QString ScriptsFolder();

// HookFileIn for the program's own scripts folder.
QString HookFile(const QString& event);

// Whether the next step waits for the event's script: always for "game-stopped" and
// "game-uploaded", never for "game-closed"; the others by the settings `script_wait_game_start`
// (default "0") and `script_wait_game_started` (default "1") while script options are on, else by
// those defaults.
bool ScriptWaits(const QString& event, bool scriptOptionsOn);

// The command that runs the script on the entry: an argument list, never a shell line.
ChildCommand HookCommand(const QString& script, const HookEntry& entry, const QString& programFolder);

} // namespace FSUAE
