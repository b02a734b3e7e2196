/*
 * Turns one game's attribute values into display text at three sizes: a one-line summary, a short
 * list of chosen facts, and a full list built from the catalogue's attributes. Both lists take
 * their player lines and modification line from the same helpers, so the wording agrees. Nothing
 * is stored: each call reads the game and the catalogue afresh, and a fact without a value is left
 * out rather than shown empty.
 */
#include "catalogue/Catalog.h"

#include "catalogue/CatalogText.h"

using CatalogText::Is;

namespace {

const QString kLineEnd = QStringLiteral("\n");
const QString kReleased = QStringLiteral("Released");

// The order here is the order of the lines in FactsText. A key in either array is kept out of the
// middle part, so one listed in both would appear twice.
const char* const kFrontKeys[] = {"year", "developer", "publisher", "genre", "sub_genre", "credits",
    "scrolling", "players_max", "hotseat", "lag_tolerance", "controls", "language", "format"};
const char* const kEndKeys[] = {"amiga_model", "video", "jit", "chipset"};

// The keys come as a reference to the array itself, because the loop needs its length; a plain
// pointer would not compile here.
bool IsListedIn(const QString& key, const auto& keys)
{
    for (const char* listed : keys) {
        if (Is(key, listed))
            return true;
    }
    return false;
}

QString ModifiedLine(const CatGame& game)
{
    return QStringLiteral("Config updated: ") + game.Modified.left(10);
}

} // namespace

QString Catalog::ShortFacts(const CatGame& game) const
{
    QStringList items;
    const qint64 players = MaxOf(game, QStringLiteral("players_max"));
    if (players == 1)
        items.append(QStringLiteral("1 player"));
    else if (players > 1)
        items.append(QString::number(players) + QStringLiteral(" players"));
    const qint64 hotSeat = MaxOf(game, QStringLiteral("hotseat"));
    if (hotSeat > 1)
        items.append(QString::number(hotSeat) + QStringLiteral(" hot-seat"));
    const QString format = OptionLabels(game, QStringLiteral("format"));
    if (!format.isEmpty())
        items.append(format);
    const QString chipset = OptionLabels(game, QStringLiteral("chipset"));
    // The OCS/ECS label is left out, so only a differing chipset takes up room in the summary.
    if (!chipset.isEmpty() && !Is(chipset, "OCS/ECS"))
        items.append(chipset);
    return items.join(QStringLiteral(" ") + QChar(0x00B7) + QStringLiteral(" "));
}

QStringList Catalog::PlayersLines(const CatGame& game) const
{
    const qint64 players = MaxOf(game, QStringLiteral("players_max"));
    const qint64 hotSeat = MaxOf(game, QStringLiteral("hotseat"));
    // Players 1 and hot-seat 0 give the bare line; 1 and 4 give both "1 simultaneous" and "4
    // hot-seat"; 0 and 0 give no line at all.
    if ((players == 1 && hotSeat <= 1) || (hotSeat == 1 && players <= 1))
        return {QStringLiteral("Players: 1")};
    QStringList lines;
    if (players >= 1)
        lines.append(QStringLiteral("Players: %1 simultaneous").arg(players));
    if (hotSeat >= 1)
        lines.append(QStringLiteral("Players: %1 hot-seat").arg(hotSeat));
    return lines;
}

QString Catalog::KeyFacts(const CatGame& game) const
{
    QStringList lines = PlayersLines(game);
    // An empty label stands for the attribute's own. An attribute the catalogue lacks, or one
    // without text for this game, adds no line.
    const auto addLine = [&](const char* key, const QString& label) {
        const CatAttribute* attribute = Attr(QLatin1StringView(key));
        if (!attribute)
            return;
        const QString value = ValueText(game, *attribute);
        if (!value.isEmpty())
            lines.append((label.isEmpty() ? attribute->Label : label) + QStringLiteral(": ") + value);
    };
    for (const char* key : {"controls", "language", "video"})
        addLine(key, {});
    if (!game.Modified.isEmpty())
        lines.append(ModifiedLine(game));
    addLine("year", kReleased);
    for (const char* key : {"publisher", "developer", "genre", "sub_genre"})
        addLine(key, {});
    return lines.join(kLineEnd);
}

QString Catalog::FactsText(const CatGame& game) const
{
    QList<const CatAttribute*> order;
    const auto addWithKey = [&](const char* key) {
        for (const CatAttributePtr& attribute : AttrList) {
            // No stop at the first match: attributes that share a key are all taken.
            if (Is(attribute->Key, key))
                order.append(attribute.data());
        }
    };
    for (const char* key : kFrontKeys)
        addWithKey(key);
    for (const CatAttributePtr& attribute : AttrList) {
        if (!IsListedIn(attribute->Key, kFrontKeys) && !IsListedIn(attribute->Key, kEndKeys))
            order.append(attribute.data());
    }
    for (const char* key : kEndKeys)
        addWithKey(key);

    QStringList lines;
    for (const CatAttribute* attribute : std::as_const(order)) {
        if (Is(attribute->Key, "hotseat"))
            continue;
        // Comes before the filter check below, so the player lines do not depend on ShowInFilters.
        // They cover hotseat too, which is why that key is skipped above.
        if (Is(attribute->Key, "players_max")) {
            lines += PlayersLines(game);
            continue;
        }
        if (!attribute->ShowInFilters || attribute->HasNoWidget())
            continue;
        const CatValues* values = game.ValuesFor(attribute->ID);
        if (!values)
            continue;
        const QStringList items = ValueItems(*values, *attribute);
        if (items.isEmpty())
            continue;
        const QString& label = Is(attribute->Key, "year") ? kReleased : attribute->Label;
        lines.append(label + QStringLiteral(": ") + items.join(QStringLiteral(", ")));
    }
    if (!game.Modified.isEmpty())
        lines.append(ModifiedLine(game));
    return lines.join(kLineEnd);
}
