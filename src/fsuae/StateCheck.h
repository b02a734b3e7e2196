#pragma once

// A saved state that came over the network, read chunk by chunk as FS-UAE reads it before FS-UAE may
// restore it. A state names host paths (drive roots, floppies, CDs, Kickstarts, files open on a drive)
// that FS-UAE opens, mounts and creates as they stand, so every path is rewritten to this computer's
// copy of the game's own media, or the state is refused. Pure function; any thread.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace FSUAE {

// The sizes in bytes of the memories the game's Amiga has by its written configuration, 0 for one it
// has none of. FS-UAE sizes each memory by the state's chunk of it and copies the chunk in whole.
struct StateMemory {
    quint32 chip = 0;
    quint32 slow = 0;
    quint32 fast = 0;
    quint32 fastSecond = 0;
    QList<quint32> zorroIII; // the Zorro III boards with memory, in FS-UAE's order
    quint32 zorroIIIChip = 0;
    QList<quint32> graphics; // a graphics card's, each size FS-UAE may give it
    quint32 motherboardLow = 0;
    quint32 motherboardHigh = 0;
};

// The board switches of UAE's chipset ("CHPX", custom.cpp save_custom_extra) as FS-UAE sets them for the
// game's Amiga model and UAE's own options, each as the chunk holds it; by default an A500's.
struct ChipsetSwitches {
    quint8 compatible = 5; // UAE's chipset_compatible: the model whose chipset it copies
    quint8 a1000Ram = 0;
    quint8 slowIsFast = 0;
    quint8 cdtvScsi = 0;
    quint8 pcmcia = 0;
    quint8 cd32C2p = 0;
    quint8 cd32Cd = 0;
    quint8 cd32Nvram = 0;
    quint8 cdtvCd = 0;
    quint8 cdtvRam = 0;
    quint8 cdtvCard = 0;
    quint8 ide = 0; // 1 for the A600's and A1200's, 2 for the A4000's, 0xff for any
    quint8 motherboardDmac = 0;
    quint8 romMirrorA8 = 0;
    quint8 romMirrorE0 = 1;
    quint8 zorroIIIAutoconfig = 0;
    quint8 oneMbChipJumper = 0;
    bool cdtvCr = false; // not in the chunk: a CDTV-CR, whose CD FS-UAE does not save as a CDTV's
};

// The hardware of the game's Amiga by its written configuration beyond its memory: FS-UAE saves a
// board's chunk only where the board is set up, and its restorer sets the board up as the chunk says.
struct StateMachine {
    ChipsetSwitches chipset;
    bool ideDrives = false; // a drive on the IDE controller
    bool cdDrive = false; // a CD drive: FS-UAE sets up one at most
    bool hardDrives = false;
    bool networkCard = false;
    bool cartridge = false; // a freezer cartridge (Action Replay, HRTMon)
};

// The game's media as this computer's written configuration names them and as they are there:
// absolute paths inside the FS-UAE folder's media folders; and the Amiga's memory and hardware.
struct StateMedia {
    // FS-UAE maps UAE's boot ROM for the game (FSUAE::BootRomMapped): a state's Amiga programs would reach
    // this computer's files through it, so every state is refused.
    bool bootRomMapped = false;
    struct Drive {
        QString path; // a folder or image inside "Hard Drives"
        bool readOnly = false;
        bool image = false; // a file, which FS-UAE may put on an IDE controller
    };
    QStringList floppies;
    QStringList cdroms;
    QStringList kickstarts;
    QStringList fileSystems;
    QList<Drive> hardDrives;
    StateMemory memory;
    StateMachine machine;
};

struct CheckedState {
    QByteArray data; // the state to write where FS-UAE loads it; empty when refused
    QString refusal; // why it was refused, as "it names a drive outside the game's hard drives"
};

// The state with each path replaced by this computer's path of the same medium (by its name), or an
// empty path where the game has no such medium; refused when it is not a plain state FS-UAE reads
// whole, names what the game's media cannot stand for, describes hardware the game's Amiga does not
// have, or UAE's boot ROM is mapped.
CheckedState CheckNetworkState(const QByteArray& state, const StateMedia& media);

// This computer's own state as it leaves for other computers: read and rewritten as their check would
// for this computer's media, each path cut to the medium's name, so that no path of this computer and
// nothing after "END " (FS-UAE's configuration and log) goes with it.
CheckedState ShareableState(const QByteArray& state, const StateMedia& media);

} // namespace FSUAE
