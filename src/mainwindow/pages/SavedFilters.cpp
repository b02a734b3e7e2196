// The game-list pages' view states kept across runs: written into the setting `saved_filters` when the
// main window closes, read back at start-up. Games are found again by their configuration id.

#include "app/App.h"
#include "core/Prefs.h"
#include "mainwindow/MainController.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

using Json = nlohmann::ordered_json;

namespace {

const QString kRemember = QStringLiteral("remember_filters");
const QString kSaved = QStringLiteral("saved_filters");

// A value of the wrong kind ends the load.
class BadValue : public std::runtime_error {
public:
    BadValue()
        : std::runtime_error("saved filters: a value of the wrong kind")
    {
    }
};

qint64 IntOf(const Json& value)
{
    if (value.is_number_integer())
        return value.get<qint64>();
    if (value.is_number_float())
        return static_cast<qint64>(value.get<double>());
    throw BadValue();
}

bool BoolOf(const Json& value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    throw BadValue();
}

QString TextOf(const Json& value)
{
    if (!value.is_string())
        throw BadValue();
    return QString::fromStdString(value.get<std::string>());
}

const Json* Member(const Json& object, const char* key)
{
    const auto found = object.find(key);
    return found == object.end() ? nullptr : &*found;
}

// The leading decimal number of a member name with its fraction cut off; 0 when it has none.
qint64 IdOfKey(const std::string& key)
{
    size_t at = 0;
    bool negative = false;
    if (at < key.size() && (key[at] == '-' || key[at] == '+'))
        negative = key[at++] == '-';
    qint64 id = 0;
    // Digits past what an id can hold are dropped.
    constexpr qint64 kLargest = 100'000'000'000'000'000;
    while (at < key.size() && key[at] >= '0' && key[at] <= '9' && id < kLargest)
        id = id * 10 + (key[at++] - '0');
    return negative ? -id : id;
}

Json StateObject(const CatFilterState& state)
{
    Json object = Json::object();
    object["o"] = MainController::DictKeysJSON(state.Opts);
    object["n"] = MainController::DictKeysJSON(state.NotOpts);
    object["v"] = MainController::DictKeysJSON(state.Vals);
    if (state.HasMin)
        object["min"] = state.MinValue;
    if (state.HasMax)
        object["max"] = state.MaxValue;
    if (state.IsOn)
        object["on"] = true;
    return object;
}

Json PageObject(const PageState& state)
{
    Json page = Json::object();
    page["query"] = state.Query.toStdString();
    page["preset"] = state.Preset.toStdString();
    page["hot"] = state.Hot;
    page["never"] = state.Never;
    page["limit"] = state.Limit;
    page["reverse"] = state.Reverse;
    page["fav"] = state.Fav;
    page["scroll"] = state.Scroll;
    page["gscroll"] = state.GScroll;
    if (state.Game)
        page["game"] = state.Game->ConfigID;
    Json states = Json::object();
    QList<qint64> ids = state.States->keys();
    std::sort(ids.begin(), ids.end());
    for (const qint64 id : ids) {
        const CatFilterStatePtr filter = state.States->value(id);
        if (filter && filter->IsActive())
            states[std::to_string(id)] = StateObject(*filter);
    }
    page["states"] = states;
    return page;
}

void ReadKeys(const Json& array, QSet<qint64>& into)
{
    if (!array.is_array())
        throw BadValue();
    for (const Json& element : array)
        into.insert(IntOf(element));
}

CatFilterStatePtr ReadState(const Json& object)
{
    if (!object.is_object())
        throw BadValue();
    auto state = CatFilterStatePtr::create();
    if (const Json* o = Member(object, "o"))
        ReadKeys(*o, state->Opts);
    if (const Json* n = Member(object, "n"))
        ReadKeys(*n, state->NotOpts);
    if (const Json* v = Member(object, "v"))
        ReadKeys(*v, state->Vals);
    if (const Json* min = Member(object, "min")) {
        state->HasMin = true;
        state->MinValue = IntOf(*min);
    }
    if (const Json* max = Member(object, "max")) {
        state->HasMax = true;
        state->MaxValue = IntOf(*max);
    }
    if (const Json* on = Member(object, "on"))
        state->IsOn = BoolOf(*on);
    return state;
}

PageState ReadPage(const Json& page, const QHash<qint64, CatGamePtr>& games)
{
    if (!page.is_object())
        throw BadValue();
    PageState state;
    const Json* states = Member(page, "states");
    if (states && !states->is_null()) {
        if (!states->is_object())
            throw BadValue();
        for (auto it = states->begin(); it != states->end(); ++it)
            state.States->insert(IdOfKey(it.key()), ReadState(it.value()));
    }
    const auto text = [&](const char* key, const QString& fallback) {
        const Json* value = Member(page, key);
        return value ? TextOf(*value) : fallback;
    };
    const auto number = [&](const char* key) {
        const Json* value = Member(page, key);
        return value ? static_cast<int>(IntOf(*value)) : 0;
    };
    const auto flag = [&](const char* key) {
        const Json* value = Member(page, key);
        return value && BoolOf(*value);
    };
    state.Query = text("query", QString());
    state.Preset = text("preset", QStringLiteral("all"));
    state.Hot = number("hot");
    state.Never = flag("never");
    state.Limit = number("limit");
    state.Reverse = flag("reverse");
    state.Fav = flag("fav");
    state.Scroll = number("scroll");
    state.GScroll = number("gscroll");
    // A page saved without a game comes back without one.
    const Json* game = Member(page, "game");
    if (game && !game->is_null())
        state.Game = games.value(IntOf(*game));
    return state;
}

} // namespace

void MainController::OnWinClosing()
{
    LAST_STEP("MainController.OnWinClosing");
    // The window closes whatever happens here; the setting then keeps what the last save wrote.
    try {
        SaveFiltersForNextTime();
    } catch (const std::exception&) {
    }
}

void MainController::SaveFiltersForNextTime()
{
    LAST_STEP("MainController.SaveFiltersForNextTime");
    if (Prefs::Read(kRemember, QStringLiteral("1")) != QLatin1String("1")) {
        Prefs::Write(kSaved, QString());
        return;
    }
    if (!Cat || !SearchBox)
        return;
    SaveModeState(LastCatMode);
    if (ModeStates.isEmpty())
        return;
    Json root = Json::object();
    for (const int page : {0, 2}) {
        if (ModeStates.contains(page))
            root[std::to_string(page)] = PageObject(ModeStates.value(page));
    }
    Prefs::Write(kSaved, QString::fromStdString(root.dump()));
}

Json MainController::DictKeysJSON(const QSet<qint64>& keys)
{
    LAST_STEP("MainController.DictKeysJSON");
    QList<qint64> sorted(keys.begin(), keys.end());
    std::sort(sorted.begin(), sorted.end());
    Json array = Json::array();
    for (const qint64 key : sorted)
        array.push_back(key);
    return array;
}

void MainController::LoadSavedFilters()
{
    LAST_STEP("MainController.LoadSavedFilters");
    if (Prefs::Read(kRemember, QStringLiteral("1")) != QLatin1String("1") || !Cat)
        return;
    const QString text = Prefs::Read(kSaved, QString());
    if (text.isEmpty())
        return;
    // The first fault ends the load quietly; pages read before it stay.
    try {
        const Json root = Json::parse(text.toStdString());
        if (!root.is_object())
            return;
        QHash<qint64, CatGamePtr> games;
        for (const CatGamePtr& game : Cat->Games)
            games.insert(game->ConfigID, game);
        for (const int page : {0, 2}) {
            if (const Json* object = Member(root, std::to_string(page).c_str()))
                ModeStates.insert(page, ReadPage(*object, games));
        }
    } catch (const std::exception&) {
    }
}
