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

// True when FS-UAE's `Controllers` folder holds a ".conf" file whose name contains the pad's search
// key; true also without an FS-UAE folder or a search key, false without a `Controllers` folder.
bool HasMapping(const QString& padName);

} // namespace FSUAE
