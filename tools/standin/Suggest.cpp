// "/api/suggest.php": a suggestion of catalogue changes. It needs the header "Authorization:
// Pelloquin-Ticket <ticket>" and a form body "p=<packed JSON object>"; it answers 200 with {"ok":true},
// 403 with an "error" text without a ticket, and 400 with one when the body is not a packed object.
// What arrived is in the request log.

#include "Routes.h"

#include <QByteArray>

#include <nlohmann/json.hpp>

namespace StandIn {

namespace {

void Refuse(httplib::Response& response, int status, const std::string& error)
{
    response.status = status;
    response.set_content(nlohmann::json{{"error", error}}.dump(), "application/json");
}

void Suggest(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const std::string authorization = request.get_header_value("Authorization");
    const std::string scheme = "Pelloquin-Ticket ";
    if (authorization.rfind(scheme, 0) != 0 || authorization.size() == scheme.size()) {
        Refuse(response, 403, "Sign in first.");
        return;
    }
    const std::string packed = request.get_param_value("p");
    const QByteArray text = QByteArray::fromBase64(
        QByteArray::fromStdString(packed), QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const nlohmann::json suggestion = nlohmann::json::parse(text.toStdString(), nullptr, false);
    if (!suggestion.is_object() || !suggestion.contains("changes")) {
        Refuse(response, 400, "The suggestion could not be read.");
        return;
    }
    response.status = 200;
    response.set_content(R"({"ok":true})", "application/json");
}

void Add(Routes& routes)
{
    routes.Add("POST", "/api/suggest.php", {}, Suggest);
}

const Family suggest(Add);

} // namespace

} // namespace StandIn
