/*
 * Makes the ready-made lists and reads and writes the user's own. ReadyLists builds definitions
 * from the attributes the catalogue has, lets AddPresets turn presets into more, and then
 * describes each one. MyLists chooses between the saved text, read by ReadMyLists, and the
 * ready-made lists; MyListsText writes the form that ReadMyLists reads. Names and definitions are
 * always appended together, so equal indexes belong to the same list.
 */
#include "mainwindow/filters/Lists.h"

#include "catalogue/Catalog.h"
#include "core/JsonRead.h"
#include "core/Prefs.h"
#include "mainwindow/filters/ListDescription.h"

namespace ListDefinition {

namespace {

Json OneKey(const char* key, Json value)
{
    Json definition = Json::object();
    definition[key] = std::move(value);
    return definition;
}

bool Taken(const QStringList& names, const QString& name)
{
    return names.contains(name, Qt::CaseInsensitive);
}

// Each preset is applied to the catalogue itself and the resulting states are written out as the
// definition. Names are added along the way, so a second preset with the same label, letter case
// aside, is skipped too.
void AddPresets(Catalog& catalog, QStringList& names, QList<Json>& defs)
{
    // This keeps the pointer, not a copy of the states. Putting it back after the loop relies on
    // ApplyPreset giving the catalogue a new object instead of changing this one.
    const CatFilterStatesPtr kept = catalog.States;
    for (const CatPresetPtr& preset : catalog.Presets) {
        if (!preset || preset->Rules.isEmpty() || Taken(names, preset->Label))
            continue;
        catalog.ApplyPreset(preset.get());
        names.append(preset->Label);
        defs.append(OneKey("states", StatesToJSON(catalog.States.get())));
    }
    catalog.States = kept;
}

// A name that is neither text nor null is kept as its JSON text, so the number 5 becomes "5".
QString NameText(const Json& name)
{
    if (name.is_string())
        return QString::fromStdString(name.get<std::string>());
    if (name.is_null())
        return QString();
    return Compact(name);
}

} // namespace

void ReadyLists(Catalog& catalog, QStringList& names, QList<Json>& defs, QStringList& sums, bool noPresets)
{
    names.clear();
    defs.clear();
    sums.clear();
    const CatAttribute* players = catalog.Attr(QStringLiteral("players_max"));
    const CatAttribute* hotSeat = catalog.Attr(QStringLiteral("hotseat"));
    const CatAttribute* dlc = catalog.Attr(QStringLiteral("dlc"));
    const auto add = [&](const QString& name, Json definition) {
        names.append(name);
        defs.append(std::move(definition));
    };
    // Lists that need an attribute are made only when the catalogue has it; the hot and
    // never-played lists do not depend on one.
    if (players) {
        // An upper end of 1 on the player count picks single-player games, while the lists below
        // set a lower end of 2, 3 or 4.
        add(QStringLiteral("Single-player"), ListDef(players->ID, QStringLiteral("max"), 1));
        for (const int n : {2, 3, 4})
            add(QString::number(n) + QStringLiteral("+ players"),
                ListDef(players->ID, QStringLiteral("min"), n));
    }
    if (hotSeat)
        add(QStringLiteral("Hot-seat"), ListDef(hotSeat->ID, QStringLiteral("min"), 2));
    add(QStringLiteral("Hot: last 24 hours"), OneKey("hot", 1));
    add(QStringLiteral("Hot: last 7 days"), OneKey("hot", 2));
    add(QStringLiteral("Most played ever"), OneKey("hot", 3));
    add(QStringLiteral("Never played"), OneKey("never", true));
    if (dlc)
        add(QStringLiteral("Downloadable content"), ListDef(dlc->ID, QStringLiteral("on"), 1));
    if (!noPresets)
        AddPresets(catalog, names, defs);
    // Done last and in the order of `defs`, so that presets are described too and each description
    // has its list's index.
    for (const Json& definition : defs)
        sums.append(DescribeDef(catalog, definition));
}

void MyLists(Catalog& catalog, QStringList& names, QList<Json>& defs)
{
    const QString saved = Prefs::Read(QStringLiteral("my_lists"), QString());
    // Only an empty text brings the ready-made lists. A user who saved no lists at all has "[]"
    // stored, which is not empty, and so gets none back.
    if (saved.isEmpty()) {
        QStringList scratch;
        ReadyLists(catalog, names, defs, scratch, true);
        return;
    }
    ReadMyLists(saved, names, defs);
}

void ReadMyLists(const QString& text, QStringList& names, QList<Json>& defs)
{
    names.clear();
    defs.clear();
    const Json lists = JsonRead::Parse(text.toStdString());
    // Both arrays are already empty here, so a text that is no array gives no lists.
    if (!lists.is_array())
        return;
    for (const Json& item : lists) {
        const Json* name = Member(item, "name");
        if (!name)
            return;
        const Json* definition = Member(item, "def");
        // Checked before anything is appended, so a refused element leaves no name without a
        // definition. With a number as the second element's "def", only the first list is kept.
        if (definition && !definition->is_object() && !definition->is_null())
            return;
        names.append(NameText(*name));
        // A missing or null "def" becomes an empty object, which DescribeDef calls "All games".
        defs.append(definition && definition->is_object() ? *definition : Json::object());
    }
}

QString MyListsText(const QStringList& names, const QStringList& defTexts)
{
    Json lists = Json::array();
    for (qsizetype i = 0; i < names.size(); ++i) {
        Json item = Json::object();
        item["name"] = names[i].toStdString();
        // value(i) allows `defTexts` to be shorter than `names`, where plain indexing would read
        // past its end.
        item["def"] = ParseObject(defTexts.value(i)).value_or(Json::object());
        lists.push_back(std::move(item));
    }
    return Compact(lists);
}

} // namespace ListDefinition
