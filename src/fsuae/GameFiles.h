#pragma once

// The files a game's configuration text names: disk images that are not on this computer, and the
// score and save files to keep in step with the maker's service.

#include <QString>
#include <QStringList>

namespace FSUAE {

// The hard drive, CD and floppy images that the text names and that are not there, each once
// (letter case ignored), in line order: a relative name as "Floppies/Game/Disk1.adf" (looked for
// below that folder of the FS-UAE folder), an absolute one as written. Web addresses and names
// built from variables are not looked at. Empty without an FS-UAE folder. An entry may lead
// outside the FS-UAE folder (".." parts, absolute names): a caller that makes folders for the
// entries keeps that inside the FS-UAE folder itself.
QStringList MissingFiles(const QString& text);

// The "savescorefile" and "savescorefolder" values of plain and "#" lines, with "/" separators and
// no leading "/", in line order; values that would lead outside the game's folder are dropped.
QStringList ScoreEntries(const QString& text);

} // namespace FSUAE
