// Score and save files: "/api/stream_sync.php?q=<packed game=...[&path=...]>".
// - GET without a path: the listing {"base": "<this server>/stream_sync/<game in hex>/", "files":
//   [{"path", "md5"}...]} of the files below "stream_sync/<UTF-8 game name in hex>/" in the root;
//   the base serves them as plain files.
// - POST with a path: the multipart part "file" stored at that path (200), when the request carries
//   "Authorization: Pelloquin-Ticket ..." (else 401); a path that would leave the game's folder is
//   refused with 400.

#include "Packed.h"
#include "Routes.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace StandIn {

namespace {

QString GameFolder(const Context& context, const std::string& game)
{
    const QString hex = QString::fromLatin1(QByteArray::fromStdString(game).toHex());
    return QDir(QString::fromStdString(context.root.string())).filePath(QStringLiteral("stream_sync/") + hex);
}

// Empty parts (a doubled "/") are passed over, as the client's walks do.
bool SafeSyncPath(const QString& path)
{
    if (path.isEmpty() || path.startsWith(QLatin1Char('/')))
        return false;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String(".") || part == QLatin1String("..") || part.contains(QLatin1Char(':'))
            || part.contains(QLatin1Char('\\')))
            return false;
    }
    return true;
}

void Listing(const httplib::Request& request, httplib::Response& response, const Context& context,
    const std::string& game)
{
    const QString folder = GameFolder(context, game);
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (walk.hasNext()) {
        const QString file = walk.next();
        QFile in(file);
        if (!in.open(QIODevice::ReadOnly))
            continue;
        const QByteArray md5 = QCryptographicHash::hash(in.readAll(), QCryptographicHash::Md5).toHex();
        files.push_back(
            {{"path", QDir(folder).relativeFilePath(file).toStdString()}, {"md5", md5.toStdString()}});
    }
    const std::string base = "http://" + request.get_header_value("Host") + "/stream_sync/"
        + QByteArray::fromStdString(game).toHex().toStdString() + "/";
    response.status = 200;
    response.set_content(nlohmann::ordered_json{{"base", base}, {"files", files}}.dump(), "application/json");
}

void Store(const httplib::Request& request, httplib::Response& response, const Context& context,
    const std::string& game, const QString& path)
{
    if (request.get_header_value("Authorization").rfind("Pelloquin-Ticket ", 0) != 0) {
        response.status = 401;
        response.set_content("sign in first", "text/plain");
        return;
    }
    if (!SafeSyncPath(path) || !request.has_file("file")) {
        response.status = 400;
        response.set_content("bad path or no file", "text/plain");
        return;
    }
    const QString target = GameFolder(context, game) + QLatin1Char('/')
        + path.split(QLatin1Char('/'), Qt::SkipEmptyParts).join('/');
    QDir().mkpath(QFileInfo(target).path());
    QSaveFile out(target);
    const std::string& content = request.get_file_value("file").content;
    if (!out.open(QIODevice::WriteOnly) || out.write(content.data(), qint64(content.size())) < 0
        || !out.commit()) {
        response.status = 500;
        response.set_content("could not store", "text/plain");
        return;
    }
    response.status = 200;
    response.set_content("{\"ok\":true}", "application/json");
}

void StreamSync(const httplib::Request& request, httplib::Response& response, const Context& context)
{
    const std::string game = PackedParam(request, "game");
    const QString path = QString::fromStdString(PackedParam(request, "path"));
    if (game.empty()) {
        response.status = 400;
        response.set_content("no game", "text/plain");
    } else if (request.method == "POST") {
        Store(request, response, context, game, path);
    } else {
        Listing(request, response, context, game);
    }
}

void Add(Routes& routes)
{
    routes.Add("*", "/api/stream_sync.php", "", StreamSync);
}

const Family streamSync(Add);

} // namespace

} // namespace StandIn
