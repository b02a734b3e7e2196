// The game-list pages' view states kept across runs: written into the setting `saved_filters` when the
// main window closes, read back at start-up. Games are found again by their configuration id.

#include "app/App.h"
#include "catalogue/Catalog.h"
#include "catalogue/ListDefinition.h"
#include "core/JsonRead.h"
#include "core/Prefs.h"
#include "mainwindow/pages/PageHost.h"
#include "mainwindow/pages/PageSwitch.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

using Json = nlohmann::ordered_json;
using ListDefinition::Member;

namespace {

const QString kRemember = QStringLiteral("remember_filters");
const QString kSaved = QStringLiteral("saved_filters");

// A value of the wrong kind ends the load. The list definitions read such a value as 0 or false; the
// saved filters stop at it instead, keeping only the pages read before it.
class BadValue : public std::runtime_error {
public:
    BadValue()
        : std::runtime_error("saved filters: a value of the wrong kind")
    {
    }
};

qint64 IntOf(const Json& value)
{
    if (!value.is_number())
        throw BadValue();
    return ListDefinition::IntOf(value);
}

bool BoolOf(const Json& value)
{
    if (!value.is_boolean() && !value.is_number())
        throw BadValue();
    return ListDefinition::BoolOf(value);
}

QString TextOf(const Json& value)
{
    if (!value.is_string())
        throw BadValue();
    return QString::fromStdString(value.get<std::string>());
}

Json PageObject(const PageState& state)
{
    Json page = Json::object();
    page["query"] = state.Query.toStdString();
    page["preset"] = state.Preset.toStdString();
    page["hot"] = state.List.HotMode;
    page["never"] = state.List.NeverOnly;
    page["limit"] = state.List.ListLimit;
    page["reverse"] = state.List.ListReverse;
    page["fav"] = state.List.FavOnly;
    page["scroll"] = state.Scroll;
    page["gscroll"] = state.GScroll;
    if (state.Game)
        page["game"] = state.Game->ConfigID;
    // Only active states, in the shape the list definitions share.
    page["states"] = ListDefinition::StatesToJSON(state.States.data());
    return page;
}

PageState ReadPage(const Json& page, const QHash<qint64, CatGamePtr>& games)
{
    if (!page.is_object())
        throw BadValue();
    PageState state;
    const Json* states = Member(page, "states");
    if (states && !states->is_null())
        *state.States = ListDefinition::StatesFromJSON(states, ListDefinition::Values::Exact);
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
    state.List.HotMode = number("hot");
    state.List.NeverOnly = flag("never");
    state.List.ListLimit = number("limit");
    state.List.ListReverse = flag("reverse");
    state.List.FavOnly = flag("fav");
    state.Scroll = number("scroll");
    state.GScroll = number("gscroll");
    // A page saved without a game comes back without one.
    const Json* game = Member(page, "game");
    if (game && !game->is_null())
        state.Game = games.value(IntOf(*game));
    return state;
}

} // namespace

void PageSwitch::OnWinClosing()
{
    LAST_STEP("PageSwitch.OnWinClosing");
    // The window closes whatever happens here; the setting then keeps what the last save wrote, and
    // the person hears that this one failed.
    bool saved = false;
    try {
        saved = SaveFiltersForNextTime();
    } catch (const std::exception&) {
    }
    if (!saved)
        App::TellUser(
            Prefs::SaveFailure(QStringLiteral("Your searches and filters could not be kept for next time")));
}

bool PageSwitch::SaveFiltersForNextTime()
{
    LAST_STEP("PageSwitch.SaveFiltersForNextTime");
    if (Prefs::Read(kRemember, QStringLiteral("1")) != QLatin1String("1"))
        return Prefs::Write(kSaved, QString());
    if (!host.ShownCatalog() || !host.HasSearchBox())
        return true;
    SaveModeState(lastCatMode);
    if (modeStates.isEmpty())
        return true;
    Json root = Json::object();
    for (const Page page : {Page::Play, Page::Host}) {
        if (modeStates.contains(page))
            root[std::to_string(static_cast<int>(page))] = PageObject(modeStates.value(page));
    }
    return Prefs::Write(kSaved, QString::fromStdString(root.dump()));
}

void PageSwitch::LoadSavedFilters()
{
    LAST_STEP("PageSwitch.LoadSavedFilters");
    const Catalog* cat = host.ShownCatalog();
    if (Prefs::Read(kRemember, QStringLiteral("1")) != QLatin1String("1") || !cat)
        return;
    const QString text = Prefs::Read(kSaved, QString());
    if (text.isEmpty())
        return;
    // The first fault ends the load quietly; pages read before it stay.
    try {
        const Json root = JsonRead::Parse(text.toStdString());
        if (!root.is_object())
            return;
        QHash<qint64, CatGamePtr> games;
        for (const CatGamePtr& game : cat->Games)
            games.insert(game->ConfigID, game);
        for (const Page page : {Page::Play, Page::Host}) {
            if (const Json* object = Member(root, std::to_string(static_cast<int>(page)).c_str()))
                modeStates.insert(page, ReadPage(*object, games));
        }
    } catch (const std::exception&) {
    }
}
