/*
 * Turns the user's changes into a request body and a failed reply into a sentence. Body packs what
 * Json writes; Failure works on its own, after the request.
 */
#include "windows/SuggestWindowRequest.h"

#include "core/Build.h"
#include "core/JsonRead.h"
#include "core/Net.h"

#include <nlohmann/json.hpp>

namespace SuggestRequest {

QString AppText()
{
    return QStringLiteral("1.0.2 build ") + QString::number(Build::Number);
}

std::string Json(const Content& content)
{
    // The ordered type keeps the keys as inserted; the plain json type would sort them by name.
    nlohmann::ordered_json json;
    json["file"] = content.file.toStdString();
    json["name"] = content.name.toStdString();
    json["note"] = content.note.toStdString();
    json["app"] = AppText().toStdString();
    nlohmann::ordered_json changes = nlohmann::ordered_json::array();
    for (auto it = content.changes.cbegin(); it != content.changes.cend(); ++it) {
        // Made an array explicitly, so a field the user cleared is written as [] and not as null.
        nlohmann::ordered_json values = nlohmann::ordered_json::array();
        for (qint64 value : it.value())
            values.push_back(value);
        // A braced list of string-led pairs becomes an object: field 5 with values 2 and 7 gives
        // {"attr":5,"values":[2,7]}.
        changes.push_back({{"attr", it.key()}, {"values", values}});
    }
    for (auto it = content.textChanges.cbegin(); it != content.textChanges.cend(); ++it)
        changes.push_back({{"attr", it.key()}, {"text", it.value().trimmed().toStdString()}});
    json["changes"] = changes;
    return json.dump();
}

QByteArray Body(const Content& content)
{
    return Net::Pack(QString::fromStdString(Json(content)));
}

QString Failure(int status, const QByteArray& reply, const QString& domain)
{
    const nlohmann::ordered_json parsed = JsonRead::Parse(reply.toStdString());
    if (parsed.is_object()) {
        const auto error = parsed.find("error");
        if (error != parsed.end()) {
            if (error->is_string())
                return QString::fromStdString(error->get<std::string>());
            // get<std::string> would throw on another type, so such an error is shown as its JSON
            // text: {"error":5} gives "5".
            return QString::fromStdString(error->dump());
        }
    }
    return domain + QStringLiteral(" could not be reached ") + Net::AnswerNote(status) + QLatin1Char('.');
}

} // namespace SuggestRequest
