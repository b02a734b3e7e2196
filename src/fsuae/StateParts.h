#pragma once

// The chunks of a saved state, other than the hard drives, whose fields FS-UAE acts on: the paths of
// floppies, Kickstarts and CDs, which become this computer's paths of the game's own media (or empty),
// and the fields that index FS-UAE's tables or name a controller's or cartridge's file.

#include "fsuae/StateCheck.h"
#include "fsuae/StateFault.h"
#include "fsuae/StateFields.h"

namespace FSUAE {

// A floppy drive ("DSK0".."DSK3", disk.cpp restore_disk): an empty path leaves the drive empty.
StateFault RewriteFloppy(StateFields& fields, const StateMedia& media);

// A Kickstart ("ROM ", memory.cpp restore_rom): by an empty path FS-UAE finds it by its CRC.
StateFault RewriteKickstart(StateFields& fields, const StateMedia& media);

// A CD drive ("CDU0"..., blkdev.cpp restore_cd).
StateFault RewriteCd(StateFields& fields, const StateMedia& media);

// A floppy's track ("DSD0".."DSD3", disk.cpp restore_disk2), copied into a buffer of fixed size.
StateFault CheckTrack(StateFields& fields);

// An IDE drive of the A600/A1200/A4000 controller ("IDE ", gayle.cpp restore_gayle_ide), whose image
// FS-UAE opens by the state's path: this computer's hard file of the same name, or refused.
StateFault RewriteIde(StateFields& fields, const StateMedia& media);

// The Action Replay and HRTMon cartridges ("ACTR", "HRTM", ar.cpp).
StateFault CheckActionReplay(StateFields& fields);
StateFault CheckHrtmon(StateFields& fields);

} // namespace FSUAE
