#pragma once

// Test-set answers: for one address, a delay before answering, and an answer of the rule's own (a
// status and body, or a body without end) given in place of the address's handler, which then does
// not run: a refused request changes nothing, as on a real server. A rule with only a delay delays the
// normal answer.

#include <httplib.h>

#include <optional>
#include <string>

namespace StandIn {

struct Rule {
    int status = 0; // 0: 200 when the rule answers, none of its own when it only delays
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

// Whether the rule gives an answer of its own in place of the handler's.
bool Answers(const Rule& rule);

// The rule's own answer.
void AnswerByRule(const Rule& rule, httplib::Response& response);

} // namespace StandIn
