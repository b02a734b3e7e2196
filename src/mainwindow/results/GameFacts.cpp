/*
 * Precomputes, in one pass over a catalogue, the numbers and texts that later refreshes compare.
 * Games are first ranked through a sorted list of positions, then each game's facts are stored at
 * its own catalogue position. Display names and titles get numbers in the order they first turn up
 * in that ranking. Look-ups go by a game's address, so the facts hold for the catalogue object
 * they were built from.
 */
#include "mainwindow/results/GameFacts.h"

#include "catalogue/Catalog.h"
#include "mainwindow/results/VersionScore.h"

#include <algorithm>
#include <numeric>
#include <vector>

GameFacts::GameFacts(const Catalog& cat, const std::function<QString(const QString&)>& showName)
{
    const qsizetype count = cat.Games.size();
    games.reserve(size_t(count));
    positions.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        games.push_back(cat.Games.at(i).data());
        positions.insert(games.back(), qint32(i));
    }
    std::vector<qint32> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), 0);
    // Positions are sorted instead of games, so games and facts keep the catalogue's order.
    std::stable_sort(order.begin(), order.end(),
        [this](qint32 a, qint32 b) { return Catalog::CompareGames(*games[a], *games[b]) < 0; });

    const CatAttribute* adult = cat.Attr(QStringLiteral("adult"));
    facts.resize(size_t(count));
    qint32 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const CatGame& game = *games[order[i]];
        // The rank rises only where the order tells two neighbours apart: names A, B, B, C get
        // ranks 0, 1, 1, 2.
        if (i > 0 && Catalog::CompareGames(*games[order[i - 1]], game) != 0)
            ++rank;
        Facts& entry = facts[order[i]];
        entry.rank = rank;
        const QString lowerName = game.Name.toLower();
        entry.score = VersionScoreOf(lowerName, game.Folder.isEmpty());
        entry.searchName = lowerName + QLatin1Char(' ') + game.TitleName.toLower();
        const QString shown = showName(game.Name);
        // A new name takes the map's size before the insertion, so numbers run from 0 without gaps
        // and NameCount() is one above the highest.
        auto named = nameIds.constFind(shown);
        if (named == nameIds.cend())
            named = nameIds.insert(shown, qint32(nameIds.size()));
        entry.nameId = named.value();
        auto title = titleNumbers.constFind(game.TitleID);
        if (title == titleNumbers.cend())
            title = titleNumbers.insert(game.TitleID, qint32(titleNumbers.size()));
        entry.title = title.value();
        entry.titleId = game.TitleID;
        if (adult) {
            const CatValues* values = game.ValuesFor(adult->ID);
            entry.adult = values && values->MaxInt() >= 1;
        }
    }
}

const GameFacts::Facts* GameFacts::Of(const CatGame* game) const
{
    const auto found = positions.constFind(game);
    return found == positions.cend() ? nullptr : &facts[size_t(found.value())];
}

const GameFacts::Facts* GameFacts::At(qsizetype position, const CatGame* game) const
{
    // The address is compared too, so a list reordered since then falls back to the look-up
    // instead of giving another game's facts.
    if (position >= 0 && position < qsizetype(games.size()) && games[size_t(position)] == game)
        return &facts[size_t(position)];
    return Of(game);
}

QString GameFacts::SearchName(const CatGame& game)
{
    // Has to give the same text as searchName in the constructor, or hits would differ between the
    // two.
    return (game.Name + QLatin1Char(' ') + game.TitleName).toLower();
}
