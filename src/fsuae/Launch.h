#pragma once

// Starting FS-UAE's launcher: on a written game configuration, or with its own window. The run
// folder variable, the controller variables and the working folder are given to the launcher alone;
// this program's own environment and current folder stay as they are.

#include "fsuae/ChildCommand.h"
#include "fsuae/EmulatorChild.h"

#include <QProcessEnvironment>
#include <QString>

namespace FSUAE {

// Starts FS-UAE's launcher on the configuration file, with the run folder `Cache/fs-uae-00000000`
// prepared; without a launcher in the FS-UAE folder, the system's FS-UAE itself, in an empty working
// folder of its own (`EmptyWorkFolder`), as the child that `child` follows when one is given. "" when
// it was started (its process id in `processId` when asked), else a message for the user.
QString Launch(const QString& configFile, qint64* processId = nullptr, EmulatorChild* child = nullptr);

// "The game's configuration could not be written.", with why before the full stop when known.
QString ConfigNotWritten(const QString& why = {});

// Starts FS-UAE's launcher with no argument, so that its own window comes up. "" or a message; with
// the system's FS-UAE in use, which has no such window, a message that names it.
QString OpenLauncher();

// Sets `SDL_JOYSTICK_ALLOW_BACKGROUND_EVENTS` (setting `sdl_background`) and `SDL_XINPUT_ENABLED`
// (setting `sdl_xinput`) in a child's environment: "1" when the setting reads "1" (its default),
// else "0".
void ApplySdlEnv(QProcessEnvironment& environment);

// Makes the folder the child's working folder. False, changing nothing, when it is not a folder.
bool WorkIn(ChildCommand& command, const QString& folder);

} // namespace FSUAE
