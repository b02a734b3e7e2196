/*
 * Counts shared display names by number when each listed game has facts, and by text otherwise;
 * whether the facts member is set tells Of which of the two tables was filled.
 */
#include "mainwindow/results/NameCounts.h"

#include <algorithm>

NameCounts::NameCounts(const QList<ListedGame>& listed, QSharedPointer<const GameFacts> known,
    const std::function<QString(const QString&)>& shownName)
{
    const bool allKnown = known
        && std::all_of(listed.cbegin(), listed.cend(), [](const ListedGame& entry) { return entry.facts; });
    if (allKnown) {
        facts = std::move(known);
        byId.assign(size_t(facts->NameCount()), 0);
        for (const ListedGame& entry : listed)
            ++byId[size_t(entry.facts->nameId)];
        return;
    }
    byText.reserve(listed.size());
    for (const ListedGame& entry : listed)
        ++byText[shownName(entry->Name)];
}

int NameCounts::Of(const CatGame& game, const QString& shown) const
{
    if (!facts)
        return byText.value(shown);
    const GameFacts::Facts* known = facts->Of(&game);
    // A game without facts is looked up by its shown text instead; a negative number means the
    // facts have no such name, and the answer is 0.
    const qint32 id = known ? known->nameId : facts->NameIdOf(shown);
    return id >= 0 ? byId[size_t(id)] : 0;
}
