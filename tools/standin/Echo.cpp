// "/echo" answers any request with its own description as JSON (method, headers, parameters of the
// query and of a form body, the body, the parts of a multipart body), so that tests see what arrived.

#include "RequestJson.h"
#include "Routes.h"

namespace StandIn {

namespace {

void Add(Routes& routes)
{
    routes.Add(
        "*", "/echo", {}, [](const httplib::Request& request, httplib::Response& response, const Context&) {
            response.status = 200;
            response.set_content(Describe(request).dump(), "application/json");
        });
}

const Family echo(Add);

} // namespace

} // namespace StandIn
