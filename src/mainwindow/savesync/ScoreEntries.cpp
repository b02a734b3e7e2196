/*
 * Finds a game's score entries in the text at hand, and falls back on the catalogue by file name
 * only when that text has none.
 */
#include "mainwindow/savesync/ScoreEntries.h"

#include "catalogue/Catalog.h"
#include "fsuae/GameFiles.h"

namespace {

const QLatin1String kConfigEnding(".fs-uae");

// "Game.FS-UAE" gives "Game"; a name without the ending stays whole.
QString ConfigBaseOf(const CatGame& game)
{
    return game.FileName.endsWith(kConfigEnding, Qt::CaseInsensitive)
        ? game.FileName.chopped(kConfigEnding.size())
        : game.FileName;
}

} // namespace

QStringList ScoreEntriesFor(const QString& name, const QString& text, const Catalog* catalog,
    const std::function<QString(const CatGame&)>& configText)
{
    const QStringList entries = FSUAE::ScoreEntries(text);
    if (!entries.isEmpty() || !catalog)
        return entries;
    const QString fileName = name + kConfigEnding;
    for (const CatGamePtr& game : catalog->Games) {
        // The first game to pass either test decides, even if its text declares nothing; later
        // games are not tried.
        if (game
            && (game->FileName.compare(fileName, Qt::CaseInsensitive) == 0
                || ConfigBaseOf(*game).compare(name, Qt::CaseInsensitive) == 0))
            return configText ? FSUAE::ScoreEntries(configText(*game)) : QStringList();
    }
    return {};
}
