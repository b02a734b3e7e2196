#pragma once

// What FS-UAE's folders offer, by name only: shaders, monitor-frame themes, keyboard layouts, and
// whether a pad has a button mapping file.

#include <QString>
#include <QStringList>

namespace FSUAE {

// The sorted names in a folder of the FS-UAE folder ("Shaders" means `Data/Shaders`): with an empty
// ending its sub-folders, else its files with that ending (letter case ignored), without it.
QStringList SubFolderNames(const QString& folderName, const QString& ending);

// The sorted names of the keyboard layout files (".ini") in FS-UAE's keyboards folder, without ".ini".
QStringList KeyboardLayouts();

// The name FS-UAE gives a pad's mapping files: the pad's name up to any "#", in lower case, letters
// and digits kept and each run of other characters one "_" before the next letter or digit (so a
// leading run gives a leading "_", a trailing run nothing).
QString MappingName(const QString& padName);

// True when FS-UAE's `Controllers` folder holds a mapping FS-UAE reads for the pad on this system:
// "<name>.conf" or "<name>_<buttons>_<axes>_<hats>_<balls>_<system>.conf" (letter case ignored); true
// also without an FS-UAE folder or a name, false without a `Controllers` folder.
bool HasMapping(const QString& padName);

} // namespace FSUAE
