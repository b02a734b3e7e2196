#pragma once

// The self-updater's module: installing update packages, cleaning up after them and restarting.

namespace Updater {

// Removes what an earlier update left: "update-" entries in the temporary folder and, once after an
// installed update, the ".old-update" files in the program's folder tree. Failures are swallowed.
void CleanUp();

} // namespace Updater
