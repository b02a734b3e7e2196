// The catalogue download: "/api/?action=database&v=1.0.2" answers the file
// "catalogue/pelloquin.sqlite" below the root with its quoted MD5 as ETag, or 304 when the request's
// If-None-Match holds that tag. A game server the file names by a path ("s1/") is one of the
// stand-in's own: the catalogue goes out with the stand-in's address in front of that path.

#include "Files.h"
#include "Routes.h"

#include <SQLiteCpp/Database.h>

#include <QByteArray>
#include <QCryptographicHash>
#include <QFile>
#include <QTemporaryFile>

#include <map>
#include <mutex>
#include <utility>

namespace StandIn {

namespace {

const char* const kCatalogueFile = "catalogue/pelloquin.sqlite";

std::string QuotedMd5(const std::string& content)
{
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray::fromRawData(content.data(), qsizetype(content.size())), QCryptographicHash::Md5);
    return '"' + digest.toHex().toStdString() + '"';
}

// The catalogue with the servers named by a path put below the base; the content itself when it names
// none (or is no catalogue).
std::string WithOwnServers(const std::string& content, const std::string& base)
{
    static const std::string kSqlite("SQLite format 3", 16);
    if (content.compare(0, kSqlite.size(), kSqlite) != 0)
        return content;
    static std::mutex lock;
    static std::map<std::pair<std::string, std::string>, std::string> made;
    const std::lock_guard<std::mutex> guard(lock);
    const auto key = std::make_pair(QuotedMd5(content), base);
    if (const auto found = made.find(key); found != made.end())
        return found->second;
    QTemporaryFile file;
    if (!file.open() || file.write(content.data(), qint64(content.size())) != qint64(content.size())
        || !file.flush())
        return content;
    int changed = 0;
    try {
        SQLite::Database db(QFile::encodeName(file.fileName()).toStdString(), SQLite::OPEN_READWRITE);
        SQLite::Statement own(db, "UPDATE servers SET url = ? || url WHERE url NOT LIKE '%://%'");
        own.bind(1, base);
        changed = own.exec();
    } catch (const std::exception&) {
        // Not a catalogue with servers: it goes out as it is.
    }
    std::string result = content;
    if (changed > 0 && file.seek(0))
        result = file.readAll().toStdString();
    made[key] = result;
    return result;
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
    const std::string own = WithOwnServers(
        *content, "http://" + request.local_addr + ":" + std::to_string(request.local_port) + "/");
    const std::string tag = QuotedMd5(own);
    response.set_header("ETag", tag);
    if (TagMatches(request.get_header_value("If-None-Match"), tag)) {
        response.status = 304;
        return;
    }
    response.status = 200;
    response.set_content(own, "application/octet-stream");
}

void Add(Routes& routes)
{
    routes.Add("GET", "/api/", "database", Database);
}

const Family catalogue(Add);

} // namespace

} // namespace StandIn
