#pragma once

// A hard drive in a saved state ("FSYS"), as FS-UAE's restore_filesys reads it: the drive's number,
// kind, root folder or image, names, file system, read-only flag and, for a folder, the locks and open
// files FS-UAE opens again (and creates when missing) inside the root.

#include "fsuae/StateCheck.h"
#include "fsuae/StateFault.h"
#include "fsuae/StateFields.h"

namespace FSUAE {

// Puts this computer's path of the same drive as the root, with the configuration's read-only choice,
// and this computer's path of the same file system; a fault for what the game's media cannot stand for.
StateFault RewriteDrive(StateFields& fields, const StateMedia& media);

} // namespace FSUAE
