#pragma once

// Whether FS-UAE (3.1.66) maps UAE's boot ROM for a configuration. Where it is mapped, UAE gives the
// Amiga's programs calls into the emulator that reach this computer's files (put any file in a drive,
// set any UAE option, save a state anywhere), so a saved state from the network, which holds the
// Amiga's memory and CPU, must not run there. Any thread.

#include <QLatin1String>
#include <QString>
#include <QStringList>

namespace FSUAE {

// The line that keeps the boot ROM off whatever stands before it: FS-UAE sets the "uae_" options after
// its own, in line order, so the last one wins.
inline constexpr QLatin1String kBootRomOffLine("uae_boot_rom_uae = disabled");

// UAE maps its boot ROM unless "boot_rom_uae" is "disabled" (or "yes"/"true", which its table reads
// as the same), and then only for one of these: a unit on UAE's own controller (a folder or hard file
// drive, a CD on it, which also turns UAE's "scsi" on), bsdsocket, uaeserial, "scsi" on, sana2, a tablet
// or mouse integration ("absolute_mouse"), a uaegfx card (a graphics card that is not real hardware),
// automounted removable drives, chip memory above 2 MB, Z3 chip memory, or "boot_rom_uae" set to "min"
// or "full". UAE's own board ("uaeboard_mode" other than 0) calls the same functions from its I/O area,
// whatever "boot_rom_uae" says, so it counts as well. FS-UAE turns its own options into these: every
// "hard_drive_0" to "_9" but an image file on an IDE or SCSI controller ("hard_drive_<n>_controller",
// else the model's), which only `hardFiles` can tell from a folder; a CD drive (cdrom_drive_0,
// cdrom_image_0, cdrom_drive_count) on any model but CD32 and CDTV unless its controller
// ("cdrom_drive_0_controller", else the model's) is IDE or SCSI; "chip_memory" above 2048 KB in a
// multiple of 512; "graphics_card" uaegfx (-z2, -z3), or the old "uaegfx_card" on a model with 32-bit
// addressing, unless "graphics_card_memory" is 0; "bsdsocket_library" and "mouse_integration". FS-UAE
// itself does not read "whdload_args", but its launcher then lays the game out as a folder on the hard
// drive, so a hard drive beside it counts whatever its controller. Then the "uae_" lines
// set UAE's options directly, in line order, and override these.
//
// The text is read as FS-UAE reads it (FSUAE::ReadAsEmulator): its own keys in lower case with "_" for
// "-", the last value of a key winning, an empty value none; UAE's hardware option names as written,
// its host option names (bsdsocket_emu, absolute_mouse, "<target>.automount_removable") in any case;
// values in the forms UAE reads. Where two sections or spellings give one key, or a UAE value is a
// formula ("[...]"), each reading that maps it counts. `hardFiles` are values of "hard_drive_<n>" known
// to name an image file (FSUAE::HardFilesIn).
bool BootRomMapped(const QString& configText, const QStringList& hardFiles);

// The same with the hard files of this computer's FS-UAE folder (FSUAE::Folder).
bool BootRomMapped(const QString& configText);

// The values of "hard_drive_0" to "_9" in the text that name a regular file (not a link, not a zip file,
// which FS-UAE mounts as a folder) inside the FS-UAE folder's "Hard Drives", as written; a relative
// value is taken from "Hard Drives", as FS-UAE looks it up there.
QStringList HardFilesIn(const QString& configText, const QString& fsuaeFolder);

} // namespace FSUAE
