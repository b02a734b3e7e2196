/*
 * Works out a list's games in steps whose order matters. ComputeResults picks the starting games,
 * narrows them, groups versions, counts names, then sorts, reverses, moves search hits forward and
 * cuts to the limit. Between these steps the games travel as ListedGame entries, each pairing a
 * pointer to a game with its facts, which may be null. The catalogue must be set even for own
 * configurations, since narrowing and sorting use it.
 */
#include "mainwindow/results/ResultSet.h"

#include "catalogue/Catalog.h"
#include "mainwindow/results/SortOrder.h"

#include <algorithm>
#include <string_view>

namespace {

QList<CatGamePtr> OwnConfigurations(const ResultInputs& inputs)
{
    const QString query = inputs.searchText.trimmed();
    // A blank search lists every own configuration.
    if (query.isEmpty())
        return inputs.localGames;
    QList<CatGamePtr> games;
    for (const CatGamePtr& game : inputs.localGames) {
        if (game->SearchText.contains(query, Qt::CaseInsensitive))
            games.append(game);
    }
    return games;
}

QList<CatGamePtr> SimilarGames(const ResultInputs& inputs, QString& how)
{
    QList<CatGamePtr> games;
    for (const CatGamePtr& game : inputs.cat->Games) {
        if (inputs.cat->Similar(*game, *inputs.list.SimilarTo, how))
            games.append(game);
    }
    return games;
}

// The catalogue's games that pass, pointing into games (a copy of its list), with their facts found by
// position.
QList<ListedGame> ListedMatches(const QList<CatGamePtr>& games, Catalog& cat, const GameFacts* facts)
{
    const std::vector<qint32> passing = cat.FilteredPositions();
    QList<ListedGame> listed;
    listed.reserve(qsizetype(passing.size()));
    // The positions index both the games and the facts, so the list passed in must have the
    // catalogue's order. The entries point into that list, which must outlive them unchanged.
    for (const qint32 i : passing)
        listed.append({games.constData() + i, facts ? facts->At(i, games.at(i).data()) : nullptr});
    return listed;
}

template <typename Keep> void KeepOnly(QList<ListedGame>& games, Keep keep)
{
    games.removeIf([&keep](const ListedGame& entry) { return !keep(entry); });
}

void Narrow(QList<ListedGame>& games, const ResultInputs& inputs)
{
    const CatAttribute* adult = inputs.showAdult ? nullptr : inputs.cat->Attr(QStringLiteral("adult"));
    if (adult) {
        const qint64 id = adult->ID;
        KeepOnly(games, [id](const ListedGame& entry) {
            if (entry.facts)
                return !entry.facts->adult;
            // Without facts the game's own values decide; a game with no value for the attribute
            // counts as not adult and stays.
            const CatValues* values = entry->ValuesFor(id);
            return !values || values->MaxInt() < 1;
        });
    }
    // Without an isFav function no game counts as a favourite, so the list ends up empty.
    if (inputs.list.FavOnly)
        KeepOnly(games, [&inputs](const ListedGame& entry) { return inputs.isFav && inputs.isFav(*entry); });
    // Without a plays function each count is 0: a hot list is then empty, and never-played keeps
    // everything.
    auto plays = [&inputs](const ListedGame& entry) { return inputs.plays ? inputs.plays(*entry) : 0; };
    if (inputs.list.HotMode > 0)
        KeepOnly(games, [&plays](const ListedGame& entry) { return plays(entry) > 0; });
    if (inputs.list.NeverOnly && inputs.statsLoaded)
        KeepOnly(games, [&plays](const ListedGame& entry) { return plays(entry) == 0; });
}

std::u16string_view View(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())};
}

bool IsHit(const ListedGame& entry, const QStringList& words)
{
    // The name is held in a local because the view below does not own its text and would dangle on
    // a temporary.
    const QString own = entry.facts ? QString() : GameFacts::SearchName(*entry);
    const std::u16string_view text = View(entry.facts ? entry.facts->searchName : own);
    return std::all_of(words.cbegin(), words.cend(),
        [text](const QString& word) { return text.find(View(word)) != std::u16string_view::npos; });
}

} // namespace

void PutSearchHitsFirst(QList<ListedGame>& games, const QStringList& words)
{
    if (words.isEmpty() || games.size() < 2)
        return;
    // Stable, so both parts keep the order that sorting and reversing gave them.
    std::stable_partition(
        games.begin(), games.end(), [&words](const ListedGame& entry) { return IsHit(entry, words); });
}

ResultSet ComputeResults(const ResultInputs& inputs)
{
    ResultSet result;
    // The games are listed from here: own configurations or similar games, else the catalogue's.
    QList<CatGamePtr> starting;
    QList<ListedGame> listed;
    if (inputs.list.LocalOnly || inputs.list.SimilarTo) {
        starting
            = inputs.list.LocalOnly ? OwnConfigurations(inputs) : SimilarGames(inputs, result.similarHow);
        listed = Listed(starting, inputs.facts.data());
    } else {
        // A copy held until the end, since the entries point into it.
        starting = inputs.cat->Games;
        listed = ListedMatches(starting, *inputs.cat, inputs.facts.data());
    }
    Narrow(listed, inputs);
    if (inputs.grouped && !inputs.list.LocalOnly)
        listed = result.versions.Group(starting, listed, inputs.chosenVersion, inputs.facts);
    // Counted before the limit, so names of games cut off later are included.
    result.shortNames = NameCounts(listed, inputs.facts, inputs.showName);
    ResultOrder(*inputs.cat, inputs.sortCol, inputs.sortDesc, inputs.plays, inputs.facts.data()).Sort(listed);
    if (inputs.list.ListReverse && listed.size() >= 2)
        std::reverse(listed.begin(), listed.end());
    // Comes after the reverse, which would otherwise send the hits to the end, and before the
    // limit, which could otherwise cut them off. Sorted A B C D, reversed to D C B A with B as the
    // only hit, becomes B D C A; a limit of 2 leaves B D.
    PutSearchHitsFirst(listed, inputs.cat->QueryWords);
    if (inputs.list.ListLimit > 0 && listed.size() > inputs.list.ListLimit)
        listed.resize(inputs.list.ListLimit);
    result.games = GamesOf(listed);
    return result;
}
