#pragma once

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

namespace StandIn {

// Base64 of bytes, so that any body survives a JSON text unchanged.
std::string Base64(const std::string& bytes);

// A request as the log records it and the echo address answers it: method, target, path, query,
// headers and parameters as [name, value] pairs, the body in base64 and, for a multipart body, its
// parts (the raw multipart body is not kept by the server).
nlohmann::ordered_json Describe(const httplib::Request& request);

} // namespace StandIn
