/*
 * Keeps one rule per address behind a mutex and turns rules into responses. TakeRule finds a rule
 * and counts it down, Answers tells whether it holds a response of its own, and AnswerByRule
 * writes that response.
 */
#include "Rules.h"

#include <chrono>
#include <map>
#include <mutex>

namespace StandIn {

namespace {

std::mutex rulesLock;
std::map<std::string, Rule> rules;

// Streams blocks of bytes until the client leaves or the time is up.
void StreamWithoutEnd(httplib::Response& response, int ms)
{
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    // Runs after this function has returned, so the deadline is captured by value.
    response.set_chunked_content_provider("application/octet-stream", [end](size_t, httplib::DataSink& sink) {
        if (std::chrono::steady_clock::now() >= end) {
            sink.done();
            return true;
        }
        static const std::string block(64 * 1024, 'x');
        return sink.write(block.data(), block.size());
    });
}

// The caller must hold rulesLock.
std::optional<Rule> TakeLocked(const std::string& address)
{
    const auto found = rules.find(address);
    if (found == rules.end())
        return std::nullopt;
    const Rule rule = found->second;
    // With times at 2, the first take leaves 1 and the second erases the rule; at 0 it stays until
    // cleared or replaced.
    if (rule.times > 0 && --found->second.times == 0)
        rules.erase(found);
    return rule;
}

} // namespace

void SetRule(const std::string& address, const Rule& rule)
{
    std::lock_guard hold(rulesLock);
    rules[address] = rule;
}

void ClearRules()
{
    std::lock_guard hold(rulesLock);
    rules.clear();
}

std::optional<Rule> TakeRule(const httplib::Request& request)
{
    std::lock_guard hold(rulesLock);
    // The full target, query included, goes before the bare path, and only the rule found is
    // counted down.
    if (auto rule = TakeLocked(request.target))
        return rule;
    return TakeLocked(request.path);
}

bool Answers(const Rule& rule)
{
    return rule.status != 0 || rule.body || rule.endlessMs > 0;
}

void AnswerByRule(const Rule& rule, httplib::Response& response)
{
    response.status = rule.status != 0 ? rule.status : 200;
    // Streaming wins over a body when a rule has both.
    if (rule.endlessMs > 0)
        StreamWithoutEnd(response, rule.endlessMs);
    else
        response.set_content(rule.body.value_or(std::string()), "text/plain");
}

} // namespace StandIn
