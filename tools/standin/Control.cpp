// The stand-in's own control addresses, used by tests:
//   POST /__standin/rule   {"address": "/x", "status": 500, "delay_ms": 200, "body": "...", "times": 1,
//                           "endless_ms": 20000}
//                          ("body_base64" in place of "body" gives any bytes, a picture's too)
//   POST /__standin/clear  forgets every rule

#include "Routes.h"
#include "Rules.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace StandIn {

namespace {

void SetRuleFrom(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const nlohmann::json given = nlohmann::json::parse(request.body, nullptr, false);
    if (!given.is_object() || !given.contains("address") || !given["address"].is_string()) {
        response.status = 400;
        response.set_content("a rule needs an address", "text/plain");
        return;
    }
    Rule rule;
    rule.status = given.value("status", 0);
    rule.delayMs = given.value("delay_ms", 0);
    rule.times = given.value("times", 0);
    rule.endlessMs = given.value("endless_ms", 0);
    if (given.contains("body") && given["body"].is_string())
        rule.body = given["body"].get<std::string>();
    if (given.contains("body_base64") && given["body_base64"].is_string())
        rule.body = QByteArray::fromBase64(QByteArray::fromStdString(given["body_base64"].get<std::string>()))
                        .toStdString();
    SetRule(given["address"].get<std::string>(), rule);
    response.set_content("ok", "text/plain");
}

void Add(Routes& routes)
{
    routes.Add("POST", std::string(ControlPrefix) + "rule", {}, SetRuleFrom);
    routes.Add("POST", std::string(ControlPrefix) + "clear", {},
        [](const httplib::Request&, httplib::Response& response, const Context&) {
            ClearRules();
            response.set_content("ok", "text/plain");
        });
}

const Family control(Add);

} // namespace

} // namespace StandIn
