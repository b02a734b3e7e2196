#pragma once

// The stand-in's lobby service: lobbies in memory, each state built for the device that asks.

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace StandIn::Lobby {

using Fields = std::map<std::string, std::string>;

// Answers one action of POST /api/lobby.php with the fields of its packed body.
nlohmann::ordered_json Answer(const Fields& fields);

// Test controls: see LobbyRoutes.cpp.
bool Control(const nlohmann::json& given, std::string& refusal);

} // namespace StandIn::Lobby
