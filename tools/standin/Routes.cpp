/*
 * Collects adding functions from Family objects, lets AddAll run them to fill a Routes table, and
 * matches requests against that table. Find returns a pointer into the table, so a later Add can
 * invalidate it.
 */
#include "Routes.h"

#include "Packed.h"

namespace StandIn {

namespace {

std::vector<void (*)(Routes&)>& Families()
{
    // Built on first use, so Family objects in other source files can register whatever the order
    // of static initialisation.
    static std::vector<void (*)(Routes&)> families;
    return families;
}

} // namespace

void Routes::Add(std::string method, std::string path, std::string action, Handler handler)
{
    routes.push_back({std::move(method), std::move(path), std::move(action), std::move(handler)});
}

const Handler* Routes::Find(const httplib::Request& request) const
{
    // The maker's service takes the action from the query, the form, or their packed forms.
    std::string action = request.get_param_value("action");
    if (action.empty())
        action = PackedParam(request, "action");
    // The first fit wins: a route with an empty action hides later ones for its method and path.
    for (const Route& route : routes) {
        const bool methodFits = route.method == "*" || route.method == request.method
            || (route.method == "GET" && request.method == "HEAD");
        if (methodFits && route.path == request.path && (route.action.empty() || route.action == action))
            return &route.handler;
    }
    return nullptr;
}

Family::Family(void (*add)(Routes& routes))
{
    Families().push_back(add);
}

void Family::AddAll(Routes& routes)
{
    for (auto add : Families())
        add(routes);
}

} // namespace StandIn
