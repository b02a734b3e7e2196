// The problem-report form: "/api/report.php?q=..." answers a small page that shows what the report is
// about (from the packed query), or 400 when the query names nothing.

#include "Packed.h"
#include "Routes.h"

#include <QString>

namespace StandIn {

namespace {

std::string Escaped(const std::string& text)
{
    return QString::fromStdString(text).toHtmlEscaped().toStdString();
}

void ReportForm(const httplib::Request& request, httplib::Response& response, const Context&)
{
    const std::string about = PackedParam(request, "about");
    if (about.empty()) {
        response.status = 400;
        response.set_content("nothing to report", "text/plain");
        return;
    }
    std::string page = "<html><body><h1>Report a problem</h1><dl>";
    for (const char* field : {"app", "os", "about", "file", "name", "who"})
        page += std::string("<dt>") + field + "</dt><dd>" + Escaped(PackedParam(request, field)) + "</dd>";
    page += "</dl></body></html>";
    response.status = 200;
    response.set_content(page, "text/html; charset=utf-8");
}

void Add(Routes& routes)
{
    routes.Add("GET", "/api/report.php", "", ReportForm);
}

const Family report(Add);

} // namespace

} // namespace StandIn
