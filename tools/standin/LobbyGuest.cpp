/*
 * Turns a control's JSON into the guest's script and tells from the time since the lobby opened
 * how far that script has come. It keeps no state: the caller remembers which steps it has already
 * run.
 */
#include "LobbyGuest.h"

#include <type_traits>

namespace StandIn::Lobby::Guest {

namespace {

// The type of the fallback picks the check. An empty string and a negative number count as missing
// too.
template <typename T> T Member(const nlohmann::json& given, const char* name, T fallback)
{
    const auto it = given.find(name);
    if (it == given.end())
        return fallback;
    if constexpr (std::is_same_v<T, bool>)
        return it->is_boolean() ? it->get<bool>() : fallback;
    else if constexpr (std::is_same_v<T, std::string>)
        return it->is_string() && !it->get<std::string>().empty() ? it->get<std::string>() : fallback;
    else
        return it->is_number_integer() && it->get<T>() >= 0 ? it->get<T>() : fallback;
}

} // namespace

int StepsDue(const Script& script, long long elapsedMs)
{
    // With the default times, 6000 ms passes 3000 and 5000 but not 9000, so two steps are due:
    // kGreet.
    int due = kNone;
    // Each step waits for the one before it.
    for (const long long at : {script.joinMs, script.greetMs, script.readyMs}) {
        if (!script.on || elapsedMs < at)
            break;
        ++due;
    }
    return due;
}

Script FromControl(const nlohmann::json& given)
{
    const Script defaults;
    Script script;
    script.on = Member(given, "on", true);
    script.joinMs = Member(given, "join_ms", defaults.joinMs);
    script.greetMs = Member(given, "greet_ms", defaults.greetMs);
    script.readyMs = Member(given, "ready_ms", defaults.readyMs);
    script.name = Member(given, "name", defaults.name);
    script.lastSeat = Member(given, "last_seat", defaults.lastSeat);
    return script;
}

std::string Greeting()
{
    return "Hello! I am a guest of the local stand-in: I take a seat and turn Ready in a moment.";
}

} // namespace StandIn::Lobby::Guest
