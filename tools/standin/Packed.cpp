/*
 * Unpacks a base64url text from a request parameter, parses it as a URL query and hands out its
 * items, one by name or all as a map.
 */
#include "Packed.h"

#include <QByteArray>
#include <QUrlQuery>

namespace StandIn {

std::string PackedParam(const httplib::Request& request, const std::string& name)
{
    for (const char* packed : {"p", "q"}) {
        if (!request.has_param(packed))
            continue;
        const QByteArray text
            = QByteArray::fromBase64(QByteArray::fromStdString(request.get_param_value(packed)),
                QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
        const QUrlQuery query(QString::fromUtf8(text));
        const QString key = QString::fromStdString(name);
        // A name missing from "p" is still looked for in "q", but a name present in "p" with an
        // empty value ends the search.
        if (query.hasQueryItem(key))
            return query.queryItemValue(key, QUrl::FullyDecoded).toStdString();
    }
    return {};
}

std::map<std::string, std::string> PackedFields(const httplib::Request& request)
{
    std::map<std::string, std::string> fields;
    const QByteArray form = QByteArray::fromBase64(QByteArray::fromStdString(request.get_param_value("p")),
        QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
    const QUrlQuery query(QString::fromUtf8(form));
    // A repeated name keeps its last value here, while PackedParam returns the first.
    for (const auto& item : query.queryItems(QUrl::FullyDecoded))
        fields[item.first.toStdString()] = item.second.toStdString();
    return fields;
}

} // namespace StandIn
