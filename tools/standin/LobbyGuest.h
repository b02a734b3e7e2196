#pragma once

// The stand-in's guest member, for a person trying lobbies alone: when it is on, every lobby gets a
// visitor who joins a few seconds after the lobby opened (in a free seat, or watching when only one is
// free: that one stays for a friend), greets in the chat, turns Ready and, once the countdown runs, confirms
// the start. The lobby service runs the script whenever one of the lobby's members asks it something.

#include <nlohmann/json.hpp>

#include <string>

namespace StandIn::Lobby::Guest {

enum Step : int { kNone = 0, kJoin = 1, kGreet = 2, kReady = 3 };

struct Script {
    bool on = false;
    long long joinMs = 3000;
    long long greetMs = 5000;
    long long readyMs = 9000;
    std::string name = "Robin";
    bool lastSeat = false; // takes the last free seat too, for tests that fill a lobby with it
};

// The last step due `elapsedMs` after the lobby opened, kNone when the guest is off.
int StepsDue(const Script& script, long long elapsedMs);

// The script a control gives: {"op": "guest", "on": true, "join_ms": 3000, "greet_ms": 5000,
// "ready_ms": 9000, "name": "Robin", "last_seat": false}; a missing or wrong-typed member keeps its default.
Script FromControl(const nlohmann::json& given);

// What the guest says once it has a seat.
std::string Greeting();

} // namespace StandIn::Lobby::Guest
