/*
 * Pairs games with their facts and takes the games out again, both in the order given.
 */
#include "mainwindow/results/ListedGame.h"

QList<ListedGame> Listed(const QList<CatGamePtr>& games, const GameFacts* facts)
{
    QList<ListedGame> listed;
    listed.reserve(games.size());
    // The loop must bind by reference: with a copy, &game would point at the loop variable and
    // dangle.
    for (const CatGamePtr& game : games)
        listed.append({&game, facts ? facts->Of(game.data()) : nullptr});
    return listed;
}

QList<CatGamePtr> GamesOf(const QList<ListedGame>& listed)
{
    QList<CatGamePtr> games;
    games.reserve(listed.size());
    for (const ListedGame& entry : listed)
        games.append(*entry.game);
    return games;
}
