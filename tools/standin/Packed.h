#pragma once

// The packed parameters of the maker's service: "p=" (form body) or "q=" (query) carry a query text
// in base64url.

#include <httplib.h>

#include <string>

namespace StandIn {

// The value of a parameter inside the request's packed "p" or "q" text; empty when there is none.
std::string PackedParam(const httplib::Request& request, const std::string& name);

} // namespace StandIn
