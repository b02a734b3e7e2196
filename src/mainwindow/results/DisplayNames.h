#pragma once

// The names shown for games: the display form without technical tags, the text of a result-list entry,
// the label of one version among its title's versions, and the year cell.

#include "catalogue/CatGame.h"

#include <QHash>
#include <QString>

#include <optional>

class Catalog;

namespace DisplayNames {

// The name without "(WHD)", "(CD32)", "(CD-ROM)", "(CDROM)", "(HD)" and "(NTSC)" in any letter case,
// trimmed, runs of blanks made one; the name itself when nothing would be left.
QString StripTags(const QString& name);

// StripTags through a cache of the names asked before; the cache is made on first use.
QString ShowName(std::optional<QHash<QString, QString>>& cache, const QString& name);

// The text of a result-list entry: a star for a favourite, then the title's display name with its number
// of versions when it has two or more and a title name; else the game's display name, or its full name
// when the list holds other games of the same display name (sameShown above 1).
struct ListNameParts {
    qsizetype versionCount = 1;
    bool favourite = false;
    QString titleShown; // the display form of the title's name
    QString nameShown; // the display form of the game's name
    int sameShown = 0; // entries of the list with that display form
};
QString ListName(const CatGame& game, const ListNameParts& parts);

// The label of one version: the parts of its name after the title's name, in or between parentheses,
// joined by " · "; for a version named like its title, its format ("Floppy Disk" for floppies or none).
QString VersionLabel(const CatGame& game, const Catalog* cat);

// The year in decimal; empty when the game has none.
QString YearText(const Catalog& cat, const CatGame& game);

} // namespace DisplayNames
