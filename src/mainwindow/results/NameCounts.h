#pragma once

// How many games of a result list share each display name, so that an entry whose display name is not
// unique can show its full name.

#include "mainwindow/results/ListedGame.h"

#include <QHash>
#include <QSharedPointer>
#include <QString>

#include <vector>

class NameCounts {
public:
    NameCounts() = default;
    // Counts the listed games; shownName gives the display form of a name.
    NameCounts(const QList<ListedGame>& listed, QSharedPointer<const GameFacts> facts,
        const std::function<QString(const QString&)>& shownName);

    // The number of listed games whose display name is the game's (given as shown).
    int Of(const CatGame& game, const QString& shown) const;

private:
    QSharedPointer<const GameFacts> facts; // set when every listed game had facts: counted by name number
    std::vector<qint32> byId;
    QHash<QString, int> byText;
};
