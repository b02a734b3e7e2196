#pragma once

// The self-updater's module: installing update packages, cleaning up after them and restarting.

#include <functional>

namespace Updater {

// Removes what an earlier update left: "update-" entries in the temporary folder and, once after an
// installed update, the ".old-update" files in the program's folder tree. Failures are swallowed.
void CleanUp();

// Arranges a new start of the program from its folder about four seconds later and asks this copy to
// quit; does nothing when the program's folder cannot be found.
void Restart();

// Test seam: what Restart does in place of its own work.
void SetRestartForTest(std::function<void()> restart);

} // namespace Updater
