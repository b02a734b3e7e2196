// Saved strings of the game lists: list definitions, the user's own lists (`my_lists`) and the filter
// states the saved filters keep, each read, written back and read again.

#include "FuzzTarget.h"

#include "catalogue/ListDefinition.h"
#include "core/JsonRead.h"
#include "mainwindow/filters/Lists.h"

namespace {

// A definition read and made anew is a fixed point: made again from its own reading it is the same.
void Definition(const QByteArray& input)
{
    const auto definition = ListDefinition::ParseObject(QString::fromUtf8(input));
    if (!definition)
        return;
    FUZZ_CHECK(definition->is_object());
    try {
        const ListDefinition::Parts parts = ListDefinition::ReadDefinition(*definition);
        const Json made = ListDefinition::Make(&parts.States, parts.Settings);
        const auto reread = ListDefinition::ParseObject(ListDefinition::Compact(made));
        FUZZ_CHECK(reread && *reread == made);
        const ListDefinition::Parts again = ListDefinition::ReadDefinition(made);
        FUZZ_CHECK(ListDefinition::Make(&again.States, again.Settings) == made);
    } catch (const ListDefinition::BadShape&) {
    }
}

// The saved filters read states exactly: whatever they accept they write as states they accept again.
void States(const QByteArray& input, ListDefinition::Values values)
{
    const Json json = JsonRead::Parse(input.toStdString());
    if (json.is_discarded())
        return;
    try {
        const FilterStates states = ListDefinition::StatesFromJSON(&json, values);
        const Json written = ListDefinition::StatesToJSON(&states);
        const FilterStates reread = ListDefinition::StatesFromJSON(&written, ListDefinition::Values::Exact);
        FUZZ_CHECK(ListDefinition::StatesToJSON(&reread) == written);
        for (auto it = states.cbegin(); it != states.cend(); ++it)
            FUZZ_CHECK(!it.value().isNull());
    } catch (const ListDefinition::BadShape&) {
    }
}

void MyLists(const QByteArray& input)
{
    QStringList names;
    QList<Json> defs;
    ListDefinition::ReadMyLists(QString::fromUtf8(input), names, defs);
    FUZZ_CHECK(names.size() == defs.size());
    QStringList texts;
    for (const Json& def : defs) {
        FUZZ_CHECK(def.is_object());
        texts.append(ListDefinition::Compact(def));
    }
    const QString written = ListDefinition::MyListsText(names, texts);
    QStringList namesAgain;
    QList<Json> defsAgain;
    ListDefinition::ReadMyLists(written, namesAgain, defsAgain);
    FUZZ_CHECK(namesAgain == names);
    FUZZ_CHECK(defsAgain == defs);
}

} // namespace

PELLOQUIN_FUZZ_TARGET(saved_lists)
{
    Fuzz::OneOf(data,
        {Definition, [](const QByteArray& input) { States(input, ListDefinition::Values::Converted); },
            [](const QByteArray& input) { States(input, ListDefinition::Values::Exact); }, MyLists});
}
