/*
 * Works out the texts of the filter panel's count column. CountTexts first settles which games may
 * count, hands that set to the catalogue for the length of the call, and then goes through the
 * rows. Headings get their number from a callback; choice rows look up a key in the counts of
 * their attribute, which are fetched once per attribute and call. The set that leaves out only
 * adult games outlives the call when the caller supplies a place for it.
 */
#include "mainwindow/results/MatchCounts.h"

#include "catalogue/Catalog.h"

#include <QHash>

namespace {

// Facts decide when they know the game. Otherwise the attribute's highest value does: 1 or more is
// adult, and no values at all is not.
bool IsAdult(const CatGame& game, const CatAttribute& adult, const GameFacts* facts)
{
    if (const GameFacts::Facts* known = facts ? facts->Of(&game) : nullptr)
        return known->adult;
    const CatValues* values = game.ValuesFor(adult.ID);
    return values && values->MaxInt() >= 1;
}

QSet<const CatGame*> GamesAllowed(const Catalog& cat, const CountInputs& inputs, const CatAttribute* adult)
{
    auto plays = [&inputs](const CatGame& game) { return inputs.plays ? inputs.plays(game) : 0; };
    QSet<const CatGame*> allowed;
    allowed.reserve(cat.Games.size());
    for (const CatGamePtr& game : cat.Games) {
        if (adult && IsAdult(*game, *adult, inputs.facts.data()))
            continue;
        if (inputs.list.FavOnly && !(inputs.isFav && inputs.isFav(*game)))
            continue;
        if (inputs.list.HotMode > 0 && plays(*game) < 1)
            continue;
        // Until the play counts are loaded, this setting leaves out no game.
        if (inputs.list.NeverOnly && inputs.statsLoaded && plays(*game) > 0)
            continue;
        allowed.insert(game.data());
    }
    return allowed;
}

// The games the counts may count; none when no list setting narrows them.
std::optional<QSet<const CatGame*>> AllowedGames(const Catalog& cat, const CountInputs& inputs)
{
    // Null means that no adult games need hiding: they are shown, or the catalogue has no such
    // attribute.
    const CatAttribute* adult = inputs.showAdult ? nullptr : cat.Attr(QStringLiteral("adult"));
    const bool narrowed = inputs.list.HotMode > 0 || inputs.list.FavOnly || inputs.list.NeverOnly;
    if (!narrowed && !adult)
        return std::nullopt;
    // Only a set narrowed by nothing but the adult attribute may be kept, since favourites, plays
    // and list settings can change while the facts stay the same. Without facts there is nothing
    // to tie a kept set to.
    if (narrowed || !inputs.notAdult || !inputs.facts)
        return GamesAllowed(cat, inputs, adult);
    NotAdultGames& kept = *inputs.notAdult;
    // Facts that are gone give null here, which differs from the facts passed in, so the set is
    // made again.
    if (kept.facts.toStrongRef() != inputs.facts) {
        kept.games = GamesAllowed(cat, inputs, adult);
        kept.facts = inputs.facts;
    }
    return kept.games;
}

QString HeadingText(int active)
{
    return active > 0 ? QString::number(active) + QStringLiteral(" on") : QString();
}

// Gives the key under which the catalogue's counts hold a choice row: an "opt" row with OptID 12
// gives "o12", a "min" row with Value 3 gives "min3". An empty key means that the kind has no
// count.
QString CountKey(const FilterRow& row)
{
    if (row.Kind.compare(QLatin1StringView("opt"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("o") + QString::number(row.OptID);
    if (row.Kind.compare(QLatin1StringView("bool"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("on");
    if (row.Kind.compare(QLatin1StringView("min"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("min") + QString::number(row.Value);
    if (row.Kind.compare(QLatin1StringView("val"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("v") + QString::number(row.Value);
    return {};
}

// Puts the catalogue's count-pass fields back however the pass ends.
struct CountPass {
    Catalog& cat;
    CountPass(Catalog& cat, std::optional<QSet<const CatGame*>> allowed, bool byTitle)
        : cat(cat)
    {
        cat.CountAllow = std::move(allowed);
        cat.CountByTitle = byTitle;
    }
    ~CountPass()
    {
        cat.CountAllow.reset();
        cat.CountByTitle = false;
    }
};

} // namespace

QStringList CountTexts(Catalog& cat, const QList<std::optional<FilterRow>>& rows, const QStringList& current,
    const CountInputs& inputs)
{
    QStringList texts = current;
    // Pads with empty texts or cuts off, so that texts[i] exists for each row.
    texts.resize(rows.size());
    // Lives to the end of the function, so the fields it sets hold for each CountsFor call below.
    CountPass pass(cat, AllowedGames(cat, inputs), inputs.grouped);
    QHash<qint64, CatCounts> counted;
    for (qsizetype i = 0; i < rows.size(); ++i) {
        if (!rows[i])
            continue;
        const FilterRow& row = *rows[i];
        if (row.Kind.compare(QLatin1StringView("group"), Qt::CaseInsensitive) == 0) {
            texts[i] = HeadingText(inputs.activeInGroup(row.Value));
            continue;
        }
        if (row.Kind.compare(QLatin1StringView("label"), Qt::CaseInsensitive) == 0) {
            texts[i] = HeadingText(inputs.activeInAttr(row.AttrID));
            continue;
        }
        const QString key = CountKey(row);
        if (key.isEmpty())
            continue;
        auto counts = counted.constFind(row.AttrID);
        if (counts == counted.cend()) {
            const CatAttributePtr attribute = cat.AttrByID.value(row.AttrID);
            // An unknown attribute is stored with empty counts, so its choice rows show 0.
            counts = counted.insert(row.AttrID, attribute ? cat.CountsFor(*attribute) : CatCounts());
        }
        texts[i] = QString::number(counts->value(key, 0));
    }
    return texts;
}
