#pragma once

// Why a saved state from another computer is not handed to FS-UAE.

namespace FSUAE {

enum class StateFault {
    None,
    NotPlain, // not a bare state file: an archive or a packed file FS-UAE would open as well
    Damaged, // cut short, or a length or a field that does not fit where it stands
    BadPack, // a packed part that does not unpack to its stated length as FS-UAE unpacks it
    TooLarge, // packed parts that together unpack to more than the most
    Unknown, // a part FS-UAE does not read
    Unit, // a drive number beyond FS-UAE's table of drives
    Drive, // a drive that is not one of the game's hard drives
    OpenName, // a file open or locked on a drive by a name that leads out of it
    FileSystem, // a file system that is not one of the game's
    Controller, // a file for a disk controller or a cartridge
    Unchecked, // a part FS-UAE reads without bounds that no game's state needs
    Memory, // memory of a size the game's Amiga does not have
    Cpu, // a processor FS-UAE does not have
    Hardware, // a board's part where the game's Amiga has no such board
    Chipset, // chipset switches other than those FS-UAE sets for the game's Amiga
};

} // namespace FSUAE
