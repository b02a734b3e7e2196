#pragma once

#include "Routes.h"

#include <optional>
#include <string>

namespace StandIn {

// The content of a file below the root, by a relative path that must stay inside the root;
// nothing when there is no such file.
std::optional<std::string> ReadBelowRoot(const Context& context, const std::string& relative);

// Answers a GET or HEAD with the file at the request's path below the root, or 404.
void ServeFile(const httplib::Request& request, httplib::Response& response, const Context& context);

} // namespace StandIn
