#pragma once

// The social service's global chat: messages posted by clients or added by a control, each with a
// rising id, returned to a poll from its "since" on (the newest 200), senders the asking person blocked
// left out; reports kept for the tests to read.

#include <nlohmann/json.hpp>

#include <map>
#include <string>
#include <vector>

namespace StandIn::SocialChat {

// The records after `since`, without those of the blocked logins.
nlohmann::ordered_json Since(long long since, const std::vector<std::string>& blocked);

// The actions "chat" and "report" of `login` (the ticket's person), named `name`.
nlohmann::ordered_json Act(const std::string& action, const std::map<std::string, std::string>& fields,
    const std::string& login, const std::string& name);

// Controls: {"op": "chat", "login": "ann", "name": "Ann", "text": "hi"}, {"op": "chat_flood",
// "count": 2000, "hostile": true}, {"op": "chat_state"} (messages held and reports), {"op": "chat_reset"}.
// False for an op it does not know.
bool Control(const nlohmann::json& given, nlohmann::ordered_json& answer);

// The demonstration's line of this turn from a member, each line once; false when every line was said.
bool Chatter(const std::string& login, const std::string& name, long long turn);

} // namespace StandIn::SocialChat
