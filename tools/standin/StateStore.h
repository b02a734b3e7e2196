#pragma once

// Saved states on the stand-in: the maker's "api/states.php" (an upload under a packed "name=", a
// download by a packed "file="), and on every game server "stateupload.php" (a multipart upload kept
// under its file name) and "save-states/<name>". A created game whose request names a state gets
// "load_state" and "# SaveStateFile" lines, unless a control leaves them out, and the shared-state
// lines a control asks for. A game server's "save-states/" address that holds no upload falls through
// to the files below the root, where the site's shared states ("save-states/<game>/Saved State N.uss")
// lie. The control address:
//   POST /__standin/states {"leave_out": true, "shared": ["1", "5"], "stored_name": "../x.uss",
//                           "unsafe_off": true}
// sets how the next creations answer (every field optional; an empty object puts them back), and
// answers the kept states: {"service": {name: size}, "servers": {base + name: size}}.

#include "Routes.h"

#include <string>

namespace StandIn {

// Answers a game server's saved-state address; false for any other.
bool AnswerStateServer(const httplib::Request& request, httplib::Response& response);

// The lines a created game's configuration gains for the creation request.
std::string StateLines(const httplib::Request& request);

} // namespace StandIn
