/*
 * Converts filter states and list settings to JSON and back. Writing goes from Make through
 * StatesToJSON, which sorts ids so that equal states give equal text; reading goes from
 * ReadDefinition through StatesFromJSON, where a wrong shape throws BadShape. Single values pass
 * through IntOf and BoolOf, which convert instead of failing, unless Values::Exact has them
 * checked first.
 */
#include "catalogue/ListDefinition.h"

#include "catalogue/CatalogText.h"
#include "core/JsonRead.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>
#include <vector>

namespace ListDefinition {

namespace {

qint64 Truncated(double number)
{
    constexpr double low = double(std::numeric_limits<qint64>::min());
    // The largest qint64 is no double and rounds up to 2^63, so only numbers strictly below this
    // bound can be cast.
    constexpr double high = double(std::numeric_limits<qint64>::max());
    // Written as a negated comparison so that NaN, for which every comparison is false, ends here
    // and not in the cast, where it would be undefined.
    if (!(number > low))
        return std::numeric_limits<qint64>::min();
    if (!(number < high))
        return std::numeric_limits<qint64>::max();
    return qint64(std::trunc(number));
}

int Clamped(qint64 value)
{
    // A bare cast could wrap: 4294967297 would become 1, where this gives INT_MAX.
    return int(std::clamp<qint64>(value, INT_MIN, INT_MAX));
}

qint64 NumberIn(const Json& value, Values values)
{
    if (values == Values::Exact && !value.is_number())
        throw BadShape("a value of a filter state is not a number");
    return IntOf(value);
}

void ReadSet(const Json& state, const char* key, QSet<qint64>& into, Values values)
{
    const Json* items = Member(state, key);
    if (!items)
        return;
    if (!items->is_array())
        throw BadShape(std::string("\"") + key + "\" of a filter state is not an array");
    // Under Converted, an element of no convertible kind, such as null, enters the set as 0;
    // repeated elements collapse into one.
    for (const Json& item : *items)
        into.insert(NumberIn(item, values));
}

std::string KeyOf(qint64 id)
{
    return QByteArray::number(id).toStdString();
}

} // namespace

qint64 IdOfKey(const std::string& key)
{
    // Read digit by digit: ids beyond a double's precision stay exact.
    std::size_t at = 0;
    while (at < key.size() && std::isspace(static_cast<unsigned char>(key[at])))
        ++at;
    const bool negative = at < key.size() && key[at] == '-';
    if (at < key.size() && (key[at] == '-' || key[at] == '+'))
        ++at;
    constexpr qint64 limit = std::numeric_limits<qint64>::max();
    qint64 id = 0;
    for (; at < key.size() && key[at] >= '0' && key[at] <= '9'; ++at) {
        const int digit = key[at] - '0';
        // Tests before multiplying, so the sum cannot overflow. After 922337203685477580, a 7
        // still fits and gives the exact limit, while an 8 makes the id stick at the limit, as do
        // further digits.
        id = id > (limit - digit) / 10 ? limit : id * 10 + digit;
    }
    return negative ? -id : id;
}

qint64 IntOf(const Json& value)
{
    // Must come first: is_number_integer is also true for unsigned numbers, and reading one above
    // the signed range as int64 would turn it negative.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number > std::uint64_t(std::numeric_limits<qint64>::max()) ? std::numeric_limits<qint64>::max()
                                                                          : qint64(number);
    }
    if (value.is_number_integer())
        return value.get<std::int64_t>();
    if (value.is_number_float())
        return Truncated(value.get<double>());
    if (value.is_boolean())
        return value.get<bool>() ? 1 : 0;
    // Text goes through a double: "12.7" gives 12, but whole numbers beyond 2^53 may be rounded,
    // unlike in IdOfKey.
    if (value.is_string())
        return Truncated(CatalogText::LeadingNumber(QString::fromStdString(value.get<std::string>())));
    return 0;
}

bool BoolOf(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string()) {
        const QString text = QString::fromStdString(value.get<std::string>()).trimmed();
        // So " TRUE " and "0.5" are true, while "yes" and "0" are false.
        return CatalogText::Is(text, "true") || CatalogText::LeadingNumber(text) != 0;
    }
    return false;
}

const Json* Member(const Json& object, const char* key)
{
    if (!object.is_object())
        return nullptr;
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &found.value();
}

Json DictKeysJSON(const QSet<qint64>& keys)
{
    std::vector<qint64> sorted(keys.cbegin(), keys.cend());
    std::sort(sorted.begin(), sorted.end());
    Json array = Json::array();
    for (const qint64 key : sorted)
        array.push_back(key);
    return array;
}

Json StatesToJSON(const FilterStates* states)
{
    Json result = Json::object();
    if (!states)
        return result;
    std::vector<qint64> ids(states->keyBegin(), states->keyEnd());
    std::sort(ids.begin(), ids.end());
    for (const qint64 id : ids) {
        const CatFilterStatePtr& state = states->value(id);
        // Inactive states are left out, so they do not come back when the text is read.
        if (!state || !state->IsActive())
            continue;
        Json item = Json::object();
        // The three arrays are written even when empty; the bounds below follow their flags, not
        // their values, so a minimum of 0 is kept.
        item["o"] = DictKeysJSON(state->Opts);
        item["n"] = DictKeysJSON(state->NotOpts);
        item["v"] = DictKeysJSON(state->Vals);
        if (state->HasMin)
            item["min"] = state->MinValue;
        if (state->HasMax)
            item["max"] = state->MaxValue;
        if (state->IsOn)
            item["on"] = true;
        result[KeyOf(id)] = std::move(item);
    }
    return result;
}

FilterStates StatesFromJSON(const Json* states, Values values)
{
    FilterStates result;
    if (!states)
        return result;
    // A null pointer, meaning no "states" member, gave an empty table above; a JSON null is
    // present but no object, so it fails here.
    if (!states->is_object())
        throw BadShape("\"states\" is not an object");
    for (auto member = states->begin(); member != states->end(); ++member) {
        const Json& item = member.value();
        if (!item.is_object())
            throw BadShape("the filter state of \"" + member.key() + "\" is not an object");
        auto state = CatFilterStatePtr::create();
        ReadSet(item, "o", state->Opts, values);
        ReadSet(item, "n", state->NotOpts, values);
        ReadSet(item, "v", state->Vals, values);
        // The presence of the key sets the flag, whatever the value: "min": 0 is a minimum.
        if (const Json* low = Member(item, "min")) {
            state->HasMin = true;
            state->MinValue = NumberIn(*low, values);
        }
        if (const Json* high = Member(item, "max")) {
            state->HasMax = true;
            state->MaxValue = NumberIn(*high, values);
        }
        if (const Json* on = Member(item, "on")) {
            // Checked before BoolOf, which would quietly read a string or null as a Boolean.
            if (values == Values::Exact && !on->is_boolean() && !on->is_number())
                throw BadShape("\"on\" of a filter state is neither a Boolean nor a number");
            state->IsOn = BoolOf(*on);
        }
        // Names are reduced to ids, so "7" and "7.5" both mean 7 and the later member replaces the
        // earlier.
        result.insert(IdOfKey(member.key()), state);
    }
    return result;
}

Json Make(const FilterStates* states, const ListSettings& settings)
{
    Json definition = Json::object();
    definition["states"] = StatesToJSON(states);
    // A negative HotMode is left out like 0 and so reads back as 0.
    if (settings.HotMode > 0)
        definition["hot"] = settings.HotMode;
    if (settings.FavOnly)
        definition["fav"] = true;
    if (settings.NeverOnly)
        definition["never"] = true;
    if (settings.ListLimit >= 1)
        definition["limit"] = settings.ListLimit;
    if (settings.ListReverse)
        definition["reverse"] = true;
    return definition;
}

Json ListDef(qint64 attributeId, const QString& kind, qint64 value)
{
    Json state = Json::object();
    // Kind "MIN" with attribute 12 and value 3 gives {"states":{"12":{"min":3}}}. For "on" the
    // value is not used.
    if (CatalogText::Is(kind, "min"))
        state["min"] = value;
    else if (CatalogText::Is(kind, "max"))
        state["max"] = value;
    else if (CatalogText::Is(kind, "on"))
        state["on"] = true;
    Json states = Json::object();
    states[KeyOf(attributeId)] = std::move(state);
    Json definition = Json::object();
    definition["states"] = std::move(states);
    return definition;
}

Parts ReadDefinition(const Json& definition)
{
    Parts parts;
    parts.States = StatesFromJSON(Member(definition, "states"));
    // Starts from the defaults of ListSettings, so each key that is missing leaves its field at
    // the default.
    ListSettings& settings = parts.Settings;
    if (const Json* hot = Member(definition, "hot"))
        settings.HotMode = Clamped(IntOf(*hot));
    if (const Json* fav = Member(definition, "fav"))
        settings.FavOnly = BoolOf(*fav);
    if (const Json* never = Member(definition, "never"))
        settings.NeverOnly = BoolOf(*never);
    if (const Json* limit = Member(definition, "limit"))
        settings.ListLimit = Clamped(IntOf(*limit));
    if (const Json* reverse = Member(definition, "reverse"))
        settings.ListReverse = BoolOf(*reverse);
    return parts;
}

QString Compact(const Json& definition)
{
    // An indent of -1 puts everything on one line. The replace handler writes U+FFFD for invalid
    // UTF-8, where the default handler would throw.
    return QString::fromStdString(definition.dump(-1, ' ', false, Json::error_handler_t::replace));
}

std::optional<Json> ParseObject(const QString& text)
{
    Json parsed = JsonRead::Parse(text.toStdString());
    // Valid JSON of another kind, such as [1] or 5, gives none too, since a definition is read by
    // member names.
    if (!parsed.is_object())
        return std::nullopt;
    return parsed;
}

} // namespace ListDefinition
