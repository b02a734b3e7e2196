#pragma once

// The longest paths FS-UAE (3.1.66) takes for the files and folders a configuration hands it. It copies
// each into a buffer of fixed size: a longer one ends it ("buffer overflow detected") or is passed
// over, so that the game starts without it. In bytes of the path as FS-UAE makes it (UTF-8, its variables
// such as $BASE replaced, a relative name found in the configuration's folder or the media folder):
// - a floppy drive's or the swap list's image: 255; the image's save file beside the saved states
//   ("<state folder>/<image name without its extension>.sdf"): 999;
// - a hard drive: what its description leaves of 999, the path in it ("rw,DH0:<mount name>:<path>,
//   <priority>" for a folder or .zip, "rw,DH0:<path>,<geometry>,<priority>,<file system>,<controller>"
//   for a file): 985 for a folder "Work", 974 for a plain file on UAE's own controller;
// - the CD-ROM drive's image: 993 (987 with `cdrom_drive_0_delay`);
// - the Kickstart: 999, and its folder's "rom.key" 999 ("/k/Kick.rom": 999, "/k/K.rom": 997);
// - the saved-state file ("<state folder>/Saved State.uss"), below the base folder: 999.

#include <QList>
#include <QString>

namespace FSUAE {

struct LongPath {
    QString what; // what the path names, as the person reads it ("floppy drive DF0")
    QString path; // the path as FS-UAE makes it
    qsizetype limit; // the most bytes FS-UAE takes there
    qsizetype over; // the bytes past it
};

// The paths the configuration text, written to `configFile`, hands FS-UAE past their limits, in the
// order above. `base` is FS-UAE's base folder where the text sets no `base_dir`.
QList<LongPath> PathsTooLong(const QString& text, const QString& configFile, const QString& base);

// One sentence per path: which file's path is too long, by how much, and the path; "" for none.
QString PathsTooLongMessage(const QList<LongPath>& paths);

// The message for the configuration file as written (the FS-UAE folder as base); "" when every path
// fits or the file cannot be read.
QString ConfigPathsTooLong(const QString& configFile);

} // namespace FSUAE
