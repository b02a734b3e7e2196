// "/api/controllers.php": a shared controller mapping, a form body "p=<packed form>" whose fields
// are content, name, guid, platform, buttons, axes, hats, balls, app, os and who. It answers 200 with
// {"ok":true} for a mapping it has not seen, {"ok":true,"known":true} for one whose content it already
// has, and 400 with an "error" text when the form holds no mapping. The mappings are kept in memory.

#include "Packed.h"
#include "Routes.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <set>

namespace StandIn {

namespace {

std::mutex lock;
std::set<std::string> mappings;

void Share(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const std::string content = PackedParam(request, "content");
    if (content.find("[fs-uae-controller]") == std::string::npos) {
        response.status = 400;
        response.set_content(
            nlohmann::json{{"error", "That is not a controller mapping."}}.dump(), "application/json");
        return;
    }
    bool known = false;
    {
        std::lock_guard hold(lock);
        known = !mappings.insert(content).second;
    }
    response.status = 200;
    response.set_content(known ? R"({"ok":true,"known":true})" : R"({"ok":true})", "application/json");
}

void Add(Routes& routes)
{
    routes.Add("POST", "/api/controllers.php", {}, Share);
}

const Family controllers(Add);

} // namespace

} // namespace StandIn
