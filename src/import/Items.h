#pragma once

// The eighteen kinds of files and settings that can be taken over from an older installation, and
// where each lies here.

#include <QList>
#include <QString>

namespace Import {

struct ItemKind {
    QString key;
    QString title;
    QString pattern; // relative to an installation's folder; "@custom" for the custom settings lines
    QString tip;
};

// The custom settings lines: no path at all.
inline const QString kCustomPattern = QStringLiteral("@custom");

// The item table, in the order of the list and of the copy.
const QList<ItemKind>& ItemTable();

// True for a pattern that stands for the content of a folder ("Backgrounds/*").
bool FolderPattern(const QString& pattern);

// Where this installation keeps things: its folder, its FS-UAE folder and its Game-Settings folder.
struct Here {
    QString home;
    QString fsuae;
    QString gameSettings;

    // This installation as it is set up now: the `fsuae_folder` setting or FS-UAE beside the program,
    // and the program's Game-Settings folder (none when it cannot be made).
    static Here Now();

    // The folder a pattern starts from here and the rest of the pattern below it: FS-UAE items below
    // the FS-UAE folder in use, game settings in the Game-Settings folder, the others beside the program.
    QString Base(const QString& pattern, QString& rest) const;
};

// The item a copy of the pattern writes to below `base`, with the folders it needs created (the folder
// itself for a folder pattern, the folders above the file for a file pattern); a name here that
// differs only in case is used. None when `base` is none or a folder cannot be made.
QString MakePath(const QString& base, const QString& pattern);

} // namespace Import
