#include "mainwindow/results/GameFacts.h"

#include "catalogue/Catalog.h"
#include "mainwindow/results/VersionScore.h"

#include <algorithm>
#include <vector>

GameFacts::GameFacts(const Catalog& cat, const std::function<QString(const QString&)>& showName)
{
    std::vector<const CatGame*> order;
    order.reserve(size_t(cat.Games.size()));
    for (const CatGamePtr& game : cat.Games)
        order.push_back(game.data());
    std::stable_sort(order.begin(), order.end(),
        [](const CatGame* a, const CatGame* b) { return Catalog::CompareGames(*a, *b) < 0; });

    const CatAttribute* adult = cat.Attr(QStringLiteral("adult"));
    facts.reserve(qsizetype(order.size()));
    qint32 rank = 0;
    for (size_t i = 0; i < order.size(); ++i) {
        const CatGame& game = *order[i];
        if (i > 0 && Catalog::CompareGames(*order[i - 1], game) != 0)
            ++rank;
        Facts& entry = facts[&game];
        entry.rank = rank;
        const QString lowerName = game.Name.toLower();
        entry.score = VersionScoreOf(lowerName, game.Folder.isEmpty());
        entry.searchName = lowerName + QLatin1Char(' ') + game.TitleName.toLower();
        const QString shown = showName(game.Name);
        auto named = nameIds.constFind(shown);
        if (named == nameIds.cend())
            named = nameIds.insert(shown, qint32(nameIds.size()));
        entry.nameId = named.value();
        if (adult) {
            const CatValues* values = game.ValuesFor(adult->ID);
            entry.adult = values && values->MaxInt() >= 1;
        }
    }
}

const GameFacts::Facts* GameFacts::Of(const CatGame* game) const
{
    const auto found = facts.constFind(game);
    return found == facts.cend() ? nullptr : &found.value();
}

QString GameFacts::SearchName(const CatGame& game)
{
    return (game.Name + QLatin1Char(' ') + game.TitleName).toLower();
}
