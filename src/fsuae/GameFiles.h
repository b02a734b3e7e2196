#pragma once

// The files a game's configuration text names: disk images that are not on this computer, and the
// score and save files to keep in step with the maker's service.

#include <QString>
#include <QStringList>

namespace FSUAE {

// The hard drive, CD and floppy images that the text names relative to the FS-UAE folder and that
// are not there, as "Floppies/Game/Disk1.adf", each once (letter case ignored), in line order. Web
// addresses, names built from variables, and names that would lead outside the FS-UAE folder (".."
// parts, absolute paths) are not looked at. Empty without an FS-UAE folder.
QStringList MissingFiles(const QString& text);

// The "savescorefile" and "savescorefolder" values of plain and "#" lines, with "/" separators and
// no leading "/", in line order; values that would lead outside the game's folder are dropped.
QStringList ScoreEntries(const QString& text);

} // namespace FSUAE
