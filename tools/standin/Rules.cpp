#include "Rules.h"

#include <map>
#include <mutex>

namespace StandIn {

namespace {

std::mutex rulesLock;
std::map<std::string, Rule> rules;

std::optional<Rule> TakeLocked(const std::string& address)
{
    const auto found = rules.find(address);
    if (found == rules.end())
        return std::nullopt;
    const Rule rule = found->second;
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
    if (auto rule = TakeLocked(request.target))
        return rule;
    return TakeLocked(request.path);
}

void ApplyRule(const Rule& rule, httplib::Response& response)
{
    if (rule.status != 0)
        response.status = rule.status;
    if (rule.body)
        response.set_content(*rule.body, "text/plain");
}

} // namespace StandIn
