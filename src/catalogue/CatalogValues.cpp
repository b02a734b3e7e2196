/*
 * Turns a game's stored values into display text, a maximum or a similarity verdict. An attribute
 * is looked up by key, the game's values by that attribute's id, and option ids become labels
 * through OptByID. A missing attribute or missing values end in an empty result or 0.
 */
#include "catalogue/Catalog.h"

#include "catalogue/CatalogText.h"

namespace {

const QString kItemSeparator = QStringLiteral(", ");

// The labels of the known options among the ids, in order, joined into the text.
void AppendLabels(QString& text, const QHash<qint64, CatOptionPtr>& options, const CatIntList& ids)
{
    for (const qint64 id : ids) {
        const auto option = options.constFind(id);
        // An id without a known option is skipped before the separator is added, so it leaves no
        // stray comma.
        if (option == options.cend())
            continue;
        if (!text.isEmpty())
            text += kItemSeparator;
        text += option.value()->Label;
    }
}

} // namespace

QStringList Catalog::ValueItems(const CatValues& values, const CatAttribute& attribute) const
{
    QStringList items;
    for (const qint64 id : values.Opts) {
        const auto option = OptByID.constFind(id);
        if (option != OptByID.cend())
            items.append(option.value()->Label);
    }
    // For a bool attribute only a stored 1 shows, as "Yes"; a 0 adds no item rather than a "No".
    if (attribute.IsOfType(QLatin1StringView("bool"))) {
        if (values.Ints.contains(1))
            items.append(QStringLiteral("Yes"));
    } else {
        for (const qint64 value : values.Ints)
            items.append(QString::number(value));
    }
    items += values.Texts;
    return items;
}

QString Catalog::ValueText(const CatGame& game, const CatAttribute& attribute) const
{
    const CatValues* values = game.ValuesFor(attribute.ID);
    return values ? ValueItems(*values, attribute).join(kItemSeparator) : QString();
}

QString Catalog::OptionLabels(const CatGame& game, const QString& key) const
{
    const CatAttribute* attribute = Attr(key);
    if (!attribute)
        return {};
    const CatValues* values = game.ValuesFor(attribute->ID);
    if (!values)
        return {};
    QString labels;
    AppendLabels(labels, OptByID, values->Opts);
    return labels;
}

qint64 Catalog::MaxOf(const CatGame& game, const QString& key) const
{
    const CatAttribute* attribute = Attr(key);
    if (!attribute)
        return 0;
    const CatValues* values = game.ValuesFor(attribute->ID);
    // A result of 0 can also mean an unknown attribute or a game without values, so callers cannot
    // tell these from a real 0.
    return values ? values->MaxInt() : 0;
}

bool Catalog::Similar(const CatGame& candidate, const CatGame& reference, QString& how) const
{
    static const QStringList kTagKeys{QStringLiteral("similar")};
    for (const QString& key : kTagKeys) {
        const CatAttribute* attribute = Attr(key);
        if (!attribute)
            continue;
        const CatValues* tags = reference.ValuesFor(attribute->ID);
        // A reference without tags says nothing about similarity, so the comparison falls through
        // to the titles below.
        if (!tags || tags->Opts.isEmpty())
            continue;
        // Once the reference has tags they alone decide: one shared option is enough, and without
        // one the answer is false even for an equal TitleID. The key goes into how in both cases.
        how = key;
        const CatValues* own = candidate.ValuesFor(attribute->ID);
        if (!own)
            return false;
        for (const qint64 option : own->Opts) {
            if (tags->Opts.contains(option))
                return true;
        }
        return false;
    }
    // An empty how tells the caller that the title was compared, not a tag.
    how.clear();
    return candidate.TitleID == reference.TitleID;
}
