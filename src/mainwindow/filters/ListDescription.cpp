/*
 * Turns a list definition into one line of words. DescribeDef takes the filter states first, one
 * part per attribute through AttributePart, then the hot period, the marks and the limit, and
 * joins them with PartSeparator. The catalogue supplies the labels and is only read.
 */
#include "mainwindow/filters/ListDescription.h"

#include "catalogue/Catalog.h"

namespace ListDefinition {

const QString PartSeparator = QStringLiteral("  \u00B7  ");

namespace {

// The number stands in when the attribute has no option with this id, so the condition still shows
// in the description.
QString OptionLabel(const CatAttribute& attribute, qint64 id)
{
    for (const CatOptionPtr& option : attribute.Options) {
        if (option && option->ID == id)
            return option->Label;
    }
    return QString::number(id);
}

// The items of one array of the state; a value that is no array gives none.
Json::array_t Items(const Json& state, const char* key)
{
    const Json* items = Member(state, key);
    return items && items->is_array() ? items->get<Json::array_t>() : Json::array_t();
}

// Joins the attribute's conditions with "/" after its label: wanted options, excluded ones,
// values, then the range. An attribute "Genre" with Action in "o" and Puzzle in "n" reads "Genre
// Action/not Puzzle".
QString AttributePart(const CatAttribute& attribute, const Json& state)
{
    QStringList parts;
    for (const Json& id : Items(state, "o"))
        parts.append(OptionLabel(attribute, IntOf(id)));
    for (const Json& id : Items(state, "n"))
        parts.append(QStringLiteral("not ") + OptionLabel(attribute, IntOf(id)));
    for (const Json& value : Items(state, "v"))
        parts.append(QString::number(IntOf(value)));
    const Json* low = Member(state, "min");
    const Json* high = Member(state, "max");
    // Equal ends read as one number: 2 and 2 give "2", 2 and 4 give "2+/up to 4", and a low end of
    // 2 alone gives "2+".
    if (low && high && IntOf(*low) == IntOf(*high)) {
        parts.append(QString::number(IntOf(*low)));
    } else {
        if (low)
            parts.append(QString::number(IntOf(*low)) + QLatin1Char('+'));
        if (high)
            parts.append(QStringLiteral("up to ") + QString::number(IntOf(*high)));
    }
    // No array items and no range leave the label alone, as for a yes/no mark.
    if (parts.isEmpty())
        return attribute.Label;
    return attribute.Label + QLatin1Char(' ') + parts.join(QLatin1Char('/'));
}

} // namespace

QString DescribeDef(const Catalog& catalog, const Json& definition)
{
    QStringList parts;
    if (const Json* states = Member(definition, "states"); states && states->is_object()) {
        for (auto member = states->begin(); member != states->end(); ++member) {
            const CatAttributePtr attribute = catalog.AttrByID.value(IdOfKey(member.key()));
            if (attribute)
                parts.append(AttributePart(*attribute, member.value()));
        }
    }
    const Json* hot = Member(definition, "hot");
    // A missing "hot" counts as 0 and, like numbers outside 1 to 3, adds nothing.
    switch (hot ? IntOf(*hot) : 0) {
    case 1:
        parts.append(QStringLiteral("Hot: last 24 hours"));
        break;
    case 2:
        parts.append(QStringLiteral("Hot: last 7 days"));
        break;
    case 3:
        parts.append(QStringLiteral("Most played ever"));
        break;
    default:
        break;
    }
    const auto on = [&definition](const char* key) {
        const Json* value = Member(definition, key);
        return value && BoolOf(*value);
    };
    if (on("fav"))
        parts.append(QStringLiteral("Favorites"));
    if (on("never"))
        parts.append(QStringLiteral("Never played"));
    // Must come before order and limit, which do not choose games: a definition with only a limit
    // of 10 reads "All games", then "only 10".
    if (parts.isEmpty())
        parts.append(QStringLiteral("All games"));
    if (on("reverse"))
        parts.append(QStringLiteral("reverse order"));
    const Json* limit = Member(definition, "limit");
    // A limit of zero or less is no limit and is not mentioned.
    if (const qint64 count = limit ? IntOf(*limit) : 0; count > 0)
        parts.append(QStringLiteral("only ") + QString::number(count));
    return parts.join(PartSeparator);
}

} // namespace ListDefinition
