#pragma once

// The newcomer's site below a folder: for each configuration of a catalogue, its two pictures at the
// place the catalogue's first picture address names ("game-images/<letter>/<name>/<name>.png" and
// "..._02.png") and its FS-UAE configuration at "configs/<folder><file>"; made-up play counts of every
// title at "stats/stats.json".

#include <QString>

namespace SiteFiles {

// Writes the site; false (with the reason on standard error) when the catalogue cannot be read or a
// file cannot be written.
bool Write(const QString& catalogue, const QString& folder);

// The configuration text the site serves for a game: its media as FS-UAE boots them (the first floppy
// in drive 0 and every floppy in the swap list, or a WHDLoad version's hard drive), and a few settings
// whose notes show on the game page.
QString ConfigText(qint64 configId, const QString& imageName, const QString& displayName);

} // namespace SiteFiles
