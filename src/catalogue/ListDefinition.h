#pragma once

// A list definition: one JSON object that says what a list of the preset menu shows, the filter state
// of each filtered attribute under "states" and the list-wide settings "hot", "fav", "never", "limit"
// and "reverse". Writers leave out false, 0 and a limit below 1; readers take a missing key as its
// default. A definition lists the catalogue's games and no similar games: the own-configurations and
// similar-game settings are neither written nor read. As text a definition is always the compact form.

#include "catalogue/CatFilterState.h"
#include "catalogue/ListSettings.h"

#include <QHash>
#include <QSet>
#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <stdexcept>

using Json = nlohmann::ordered_json;
using FilterStates = CatFilterStates;

namespace ListDefinition {

// A definition whose "states" do not have the shape of filter states.
class BadShape : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// A set of ids as a JSON array, in ascending order.
Json DictKeysJSON(const QSet<qint64>& keys);

// The "states" object: one member per active state. The table and its sets are hashes, whose order
// changes from run to run, so attributes and array elements are written in ascending order: the same
// states always give the same text. No table gives an empty object.
Json StatesToJSON(const FilterStates* states);

// How a state's values are read: with the JSON reader's ordinary conversions, or only as numbers (and
// "on" as a Boolean or a number), any other kind failing the read.
enum class Values { Converted, Exact };

// A new table with one new state per member, active or not; no object gives an empty table. Throws
// BadShape when the object, a member or one of its "o", "n" and "v" has the wrong kind of value, and
// with Values::Exact also when a value has.
FilterStates StatesFromJSON(const Json* states, Values values = Values::Converted);

// The definition of these states and settings; "states" is always written.
Json Make(const FilterStates* states, const ListSettings& settings);

// A definition filtering on one attribute: kind "min", "max" or "on" (any letter case); any other kind
// gives an empty state object.
Json ListDef(qint64 attributeId, const QString& kind, qint64 value);

// A whole definition read: its states and its settings. Throws BadShape as StatesFromJSON does, or when
// "states" is present and no object.
struct Parts {
    FilterStates States;
    ListSettings Settings;
};
Parts ReadDefinition(const Json& definition);

// An attribute id from a member name: the leading decimal number with any fraction dropped; 0 when the
// name does not begin with a number.
qint64 IdOfKey(const std::string& key);

// The JSON reader's ordinary conversions where an integer or a Boolean is read.
qint64 IntOf(const Json& value);
bool BoolOf(const Json& value);
// The member's value, or none when the object lacks it (or is no object).
const Json* Member(const Json& object, const char* key);

// The compact text of a definition, and back; none when the text is not a JSON object.
QString Compact(const Json& definition);
std::optional<Json> ParseObject(const QString& text);

} // namespace ListDefinition
