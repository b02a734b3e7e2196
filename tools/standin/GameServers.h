#pragma once

// The game servers the stand-in plays below any base path ("/s1/", "/s2/"): the "gameport/"
// listings, the session files, "send.php" (creates a game listening on a free port, or listed for a
// netplay server on the caller's computer) and "join.php" (takes a seat). A control address adds or
// removes games and taken seats, refuses the next creation or answers it blank, and reports the
// games with the connections their ports took.

#include "Routes.h"

namespace StandIn {

// Answers the request when it is a game server's address; false otherwise.
bool AnswerGameServer(const httplib::Request& request, httplib::Response& response, const Context& context);

} // namespace StandIn
