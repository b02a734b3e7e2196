#pragma once

// What earlier FS-UAE runs left behind, removed before each start: the cache, two leftovers in the
// system's temporary folder, deleted-file markers in the game's saved-state folder, and, for an
// online start, the files in the online saved-state folder that put players out of step. The
// settings `clean_cache`, `clean_downloads` and `clean_np_states` (each on unless "0") choose the
// parts; the markers always go. Silent: what cannot be removed stays.

#include <QString>

namespace FSUAE {

// The game's saved-state folder: `Save States` (made when missing), then "np_" when online and the
// name with blanks, "/" and "\" as "_". The folder itself need not exist; none without an FS-UAE folder
// or when that name is no plain folder name (`PlainName`), so that nothing outside is cleaned.
QString StateFolder(const QString& name, bool online);

// Cleans before the game of that configuration name starts; an online start cleans both its online
// folders (BootRomStateFolderName's too). Nothing at all without an FS-UAE folder.
void CleanBeforeStart(const QString& name, bool online);

// Removes the deleted-file markers (empty files, and 15-byte files holding "FILE_IS_DELETED") in the
// folder and in folders down to eight levels below it; the number removed.
int RemoveDeletedMarkers(const QString& folder, int depth = 0);

} // namespace FSUAE
