// Lobby player files: POST "/api/lobby.php" with the packed action "playerfile" and a "recipe"
// answers {"playerfiles":[{"path", "data" in base64}...]} with every file below
// "playerfiles/<recipe>/" in the root (an empty array when there is none).

#include "Packed.h"
#include "Routes.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

#include <nlohmann/json.hpp>

namespace StandIn {

namespace {

void PlayerFile(const httplib::Request& request, httplib::Response& response, const Context& context)
{
    const QString recipe = QString::fromStdString(PackedParam(request, "recipe"));
    nlohmann::ordered_json files = nlohmann::ordered_json::array();
    static const QRegularExpression plain(QStringLiteral("^[a-z0-9_-]+$"));
    if (plain.match(recipe).hasMatch()) {
        const QString folder = QDir(QString::fromStdString(context.root.string()))
                                   .filePath(QStringLiteral("playerfiles/") + recipe);
        QDirIterator walk(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (walk.hasNext()) {
            QFile in(walk.next());
            if (!in.open(QIODevice::ReadOnly))
                continue;
            files.push_back({{"path", QDir(folder).relativeFilePath(in.fileName()).toStdString()},
                {"data", in.readAll().toBase64().toStdString()}});
        }
    }
    response.status = 200;
    response.set_content(nlohmann::ordered_json{{"playerfiles", files}}.dump(), "application/json");
}

void Add(Routes& routes)
{
    routes.Add("POST", "/api/lobby.php", "playerfile", PlayerFile);
}

const Family playerFiles(Add);

} // namespace

} // namespace StandIn
