#pragma once

// Test-set answers: for one address, a delay before answering, and a status and body that replace
// the normal answer's, or a body without end.

#include <httplib.h>

#include <optional>
#include <string>

namespace StandIn {

struct Rule {
    int status = 0; // 0 keeps the normal answer's status
    int delayMs = 0;
    std::optional<std::string> body;
    int times = 0; // how many requests it serves; 0 for every request
    // When above 0: the body is a stream of bytes without a stated length that goes on until the
    // client leaves or this many milliseconds have passed.
    int endlessMs = 0;
};

// `address` is a path ("/x/y") or a path with its query ("/api/?action=database&v=1.0.2").
void SetRule(const std::string& address, const Rule& rule);
void ClearRules();

// The rule of the request (its exact target first, then its path), counting one use of it.
std::optional<Rule> TakeRule(const httplib::Request& request);

// Puts the rule's status and body over an answer.
void ApplyRule(const Rule& rule, httplib::Response& response);

} // namespace StandIn
