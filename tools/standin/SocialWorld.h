#pragma once

// The stand-in's social service: one small world of members seen by whoever holds a known ticket,
// with friends, requests both ways, invitations to lobbies, available players and blocked people; and
// the people signed in, who see one another.

#include <nlohmann/json.hpp>

#include <map>
#include <string>

namespace StandIn::Social {

using Fields = std::map<std::string, std::string>;

// A ticket the account check handed out: requests carrying it act as that login, a person the other
// people signed in see under `name`.
void KnowTicket(const std::string& ticket, const std::string& login, const std::string& name);

// The login of a known ticket; empty when the ticket is unknown.
std::string TicketLogin(const std::string& ticket);

// Answers one action of POST /api/social.php with the fields of its packed body.
nlohmann::ordered_json Answer(const Fields& fields);

// Test controls: see SocialRoutes.cpp. False, with the reason, for a control it does not know.
bool Control(const nlohmann::json& given, nlohmann::ordered_json& answer, std::string& refusal);

} // namespace StandIn::Social
