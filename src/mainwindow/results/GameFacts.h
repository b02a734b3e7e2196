#pragma once

// The facts of a catalogue's games that the result list works with and that never change while the
// catalogue is loaded: each game's place in the name order, its version score, its display name and its
// title as numbers, whether it is adult content, and the text the search hits are looked for in. Worked
// out once per catalogue, so that a refresh sorts, groups and narrows by plain numbers; kept side by
// side in the catalogue's game order, so that a refresh walking that order reads them in one sweep.

#include "catalogue/CatGame.h"

#include <QHash>
#include <QString>

#include <functional>
#include <vector>

class Catalog;

class GameFacts {
public:
    struct Facts {
        qint32 rank = 0; // games equal in the name order share a rank
        qint32 score = 0; // the version score
        qint32 nameId = 0; // games of the same display name share it
        qint32 title = 0; // games of the same title share it; numbered from 0
        qint64 titleId = 0;
        bool adult = false;
        QString searchName; // the lower-cased name, a blank and the lower-cased title name
    };

    GameFacts() = default;
    // showName gives the display form of a name.
    GameFacts(const Catalog& cat, const std::function<QString(const QString&)>& showName);

    // Null for a game that is not among the catalogue's.
    const Facts* Of(const CatGame* game) const;
    // The same for the game at this position of the catalogue's games, found without a look-up while
    // the games are still in the order the facts were worked out in.
    const Facts* At(qsizetype position, const CatGame* game) const;
    // How many display names the games have, and the number of one; -1 for a name no game shows.
    qint32 NameCount() const { return qint32(nameIds.size()); }
    qint32 NameIdOf(const QString& shown) const { return nameIds.value(shown, -1); }
    // The number of a title (Facts::title); -1 for a title no game has.
    qint32 TitleNumberOf(qint64 titleId) const { return titleNumbers.value(titleId, -1); }

    // The text of a game that search hits are looked for in.
    static QString SearchName(const CatGame& game);

private:
    std::vector<Facts> facts; // by position in the catalogue's games
    std::vector<const CatGame*> games; // the game at each position
    QHash<const CatGame*, qint32> positions;
    QHash<QString, qint32> nameIds;
    QHash<qint64, qint32> titleNumbers;
};
