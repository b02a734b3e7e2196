#pragma once

// The packed parameters of the maker's service: "p=" (form body) or "q=" (query) carry a query text
// in base64url.

#include <httplib.h>

#include <map>
#include <string>

namespace StandIn {

// The value of a parameter inside the request's packed "p" or "q" text; empty when there is none.
std::string PackedParam(const httplib::Request& request, const std::string& name);

// Every parameter of the request's packed form body "p", by name.
std::map<std::string, std::string> PackedFields(const httplib::Request& request);

} // namespace StandIn
