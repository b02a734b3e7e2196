// The play statistics: "/api/?action=stats&v=1.0.2" answers the file "stats/stats.json" below the
// root ({"titles":{"<title id>":[counters...]}}), or 404 while there is none; the game-start report
// POST "/api/?action=started" is taken (and logged) with 200.

#include "Files.h"
#include "Routes.h"

namespace StandIn {

namespace {

void PlayCounts(const httplib::Request&, httplib::Response& response, const Context& context)
{
    if (const auto content = ReadBelowRoot(context, "stats/stats.json")) {
        response.status = 200;
        response.set_content(*content, "application/json");
        return;
    }
    response.status = 404;
    response.set_content("no statistics", "text/plain");
}

void Started(const httplib::Request&, httplib::Response& response, const Context&)
{
    response.status = 200;
    response.set_content("{\"ok\":true}", "application/json");
}

void Add(Routes& routes)
{
    routes.Add("GET", "/api/", "stats", PlayCounts);
    routes.Add("POST", "/api/", "started", Started);
}

const Family stats(Add);

} // namespace

} // namespace StandIn
