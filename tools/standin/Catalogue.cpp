// The catalogue download: "/api/?action=database&v=1.0.2" answers the file
// "catalogue/pelloquin.sqlite" below the root with its quoted MD5 as ETag, or 304 when the request's
// If-None-Match holds that tag.

#include "Files.h"
#include "Routes.h"

#include <QByteArray>
#include <QCryptographicHash>

namespace StandIn {

namespace {

const char* const kCatalogueFile = "catalogue/pelloquin.sqlite";

std::string QuotedMd5(const std::string& content)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromRawData(content.data(), qsizetype(content.size())), QCryptographicHash::Md5);
    return '"' + digest.toHex().toStdString() + '"';
}

bool TagMatches(const std::string& ifNoneMatch, const std::string& tag)
{
    std::size_t start = 0;
    while (start <= ifNoneMatch.size()) {
        std::size_t end = ifNoneMatch.find(',', start);
        if (end == std::string::npos)
            end = ifNoneMatch.size();
        std::string one = ifNoneMatch.substr(start, end - start);
        one.erase(0, one.find_first_not_of(" \t"));
        one.erase(one.find_last_not_of(" \t") + 1);
        if (one.rfind("W/", 0) == 0)
            one.erase(0, 2);
        if (one == tag || one == "*")
            return true;
        start = end + 1;
    }
    return false;
}

void Database(const httplib::Request& request, httplib::Response& response, const Context& context)
{
    const auto content = ReadBelowRoot(context, kCatalogueFile);
    if (!content) {
        response.status = 404;
        response.set_content("no catalogue", "text/plain");
        return;
    }
    const std::string tag = QuotedMd5(*content);
    response.set_header("ETag", tag);
    if (TagMatches(request.get_header_value("If-None-Match"), tag)) {
        response.status = 304;
        return;
    }
    response.status = 200;
    response.set_content(*content, "application/octet-stream");
}

void Add(Routes& routes)
{
    routes.Add("GET", "/api/", "database", Database);
}

const Family catalogue(Add);

} // namespace

} // namespace StandIn
