#pragma once

// The self-updater's module: cleaning up after an update and restarting into the new build. The
// pieces of an update's road have their own headers: UpdateInfo (the update information), UpdateDecision
// (what a check ends in), UpdateAddress (the download area), UpdateRun (check, unpack, install).

#include <QString>

#include <functional>

namespace Updater {

// Delays in milliseconds; tests shorten them.
struct Times {
    int forceExit = 2'500;
};
extern Times times;

// Puts back the files of an installation that was cut short, then removes what an earlier update left:
// the updater's own "update-<build>" items in the temporary folder and, once after an installed update,
// the ".old-update" files in the program's folder tree, while no swap list stands (one set aside as
// unreadable included). Never fails; the message says what was put back or set aside ("" when nothing
// was).
QString CleanUp();

// Removes the ".old-update" files and folders (any letter case) below the folder, to depth 6, never
// entering "UserData", "Save States" or "Cache".
void RemoveOld(const QString& folder, int depth);

// Starts the program's executable again from its folder (detached, with no arguments; the new copy
// waits for this one's single-instance lock), notes it in the update log and asks this copy to quit;
// ends the process after Times::forceExit if it has not ended by then. Does nothing when the program's
// folder cannot be found.
void Restart();

// The executable Restart starts: the running one's name in the program folder, even after the running
// file was renamed aside by an installation.
QString RestartProgram(const QString& folder);

// Test seams: what Restart does in place of its own work; what ends the process in place of an exit.
void SetRestartForTest(std::function<void()> restart);
void SetEndForTest(std::function<void()> end);

} // namespace Updater
