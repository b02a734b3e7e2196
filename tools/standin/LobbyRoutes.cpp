// The lobby service: POST "/api/lobby.php" with a packed form body ("p=") answers every lobby action
// (LobbyService); the casts and the streamer's state are the Twitch family's.
//
// Test controls:
//   POST /__standin/lobby {"op": "refuse", "action": "set", "error": "...", "gone": 1, "tag_taken": 1,
//                          "times": 1}                    the next such actions are refused
//   POST /__standin/lobby {"op": "slow", "action": "poll", "ms": 3000, "times": 1}
//   POST /__standin/lobby {"op": "damage", "action": "poll", "body": "...", "times": 1}
//   POST /__standin/lobby {"op": "hold", "action": "list", "body": "...", "times": 1}
//                         the next such actions wait for {"op": "release"} (at most a minute), then
//                         answer with the body when one is given
//   POST /__standin/lobby {"op": "drop", "name": "XYZ"}        a member and its further players go
//   POST /__standin/lobby {"op": "quiet", "name": "XYZ", "seconds": 15}
//   POST /__standin/lobby {"op": "close", "reason": "..."}    every open lobby is closed
//   POST /__standin/lobby {"op": "countdown", "seconds": 3}   the length of later countdowns
//   POST /__standin/lobby {"op": "queue", "queue": {"pos": 2, "onair_title": "..."}}   the stream queue;
//                         the host's "cancel" leaves the line
//   POST /__standin/lobby {"op": "idle", "left": 299, "warn": 300}   the time until an idle lobby closes
//   POST /__standin/lobby {"op": "guest", "on": true, "join_ms": 3000, "greet_ms": 5000, "ready_ms": 9000,
//                          "last_seat": false}
//                         a guest joins each lobby, greets and turns Ready (LobbyGuest.h)
//   POST /__standin/lobby {"op": "reset"}                     no lobbies, no controls

#include "LobbyService.h"
#include "Packed.h"
#include "Routes.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

namespace StandIn {

namespace {

struct Twist {
    std::string op;
    std::string action;
    nlohmann::json given;
    int times = 1;
};

std::mutex twistLock;
std::deque<Twist> twists;
// Held actions wait until the test releases them.
std::condition_variable releasedChange;
bool released = false;
constexpr auto kLongestHold = std::chrono::minutes(1);

// The first control set for the action, counting one use of it.
std::optional<Twist> TakeTwist(const std::string& action)
{
    const std::lock_guard<std::mutex> hold(twistLock);
    for (auto it = twists.begin(); it != twists.end(); ++it) {
        if (it->action != action)
            continue;
        Twist twist = *it;
        if (--it->times <= 0)
            twists.erase(it);
        return twist;
    }
    return std::nullopt;
}

void LobbyPost(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const Lobby::Fields fields = PackedFields(request);
    const auto action = fields.find("action");
    const std::optional<Twist> twist = TakeTwist(action == fields.end() ? std::string() : action->second);
    if (twist && twist->op == "slow")
        std::this_thread::sleep_for(std::chrono::milliseconds(twist->given.value("ms", 0)));
    if (twist && twist->op == "hold") {
        std::unique_lock<std::mutex> hold(twistLock);
        releasedChange.wait_for(hold, kLongestHold, [] { return released; });
    }
    response.status = 200;
    if (twist && (twist->op == "damage" || (twist->op == "hold" && twist->given.contains("body")))) {
        response.set_content(twist->given.value("body", ""), "application/json");
        return;
    }
    if (twist && twist->op == "refuse") {
        nlohmann::json refusal{{"error", twist->given.value("error", "Refused.")}};
        for (const char* flag : {"gone", "tag_taken"}) {
            if (twist->given.contains(flag))
                refusal[flag] = twist->given[flag];
        }
        response.set_content(refusal.dump(), "application/json");
        return;
    }
    response.set_content(Lobby::Answer(fields).dump(), "application/json");
}

void Control(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const nlohmann::json given = nlohmann::json::parse(request.body, nullptr, false);
    if (!given.is_object()) {
        response.status = 400;
        return;
    }
    const std::string op = given.value("op", "");
    if (op == "refuse" || op == "slow" || op == "damage" || op == "hold") {
        const std::lock_guard<std::mutex> hold(twistLock);
        if (op == "hold")
            released = false;
        twists.push_back({op, given.value("action", ""), given, given.value("times", 1)});
    } else if (op == "release") {
        const std::lock_guard<std::mutex> hold(twistLock);
        released = true;
        releasedChange.notify_all();
    } else {
        if (op == "reset") {
            const std::lock_guard<std::mutex> hold(twistLock);
            twists.clear();
            released = true;
            releasedChange.notify_all();
        }
        std::string refusal;
        if (!Lobby::Control(given, refusal)) {
            response.status = 400;
            response.set_content(refusal, "text/plain");
            return;
        }
    }
    response.set_content("ok", "text/plain");
}

void Add(Routes& routes)
{
    for (const char* action :
        {"create", "join", "poll", "set", "start", "launch", "cancel", "confirm", "leave", "players",
            "reserve", "move", "kick", "block", "make_host", "add_local", "name_local", "remove_local",
            "chat", "game", "autostart", "next", "server", "broadcast", "visibility", "list", "close_mine"})
        routes.Add("POST", "/api/lobby.php", action, LobbyPost);
    routes.Add("POST", std::string(ControlPrefix) + "lobby", {}, Control);
}

const Family lobby(Add);

} // namespace

} // namespace StandIn
