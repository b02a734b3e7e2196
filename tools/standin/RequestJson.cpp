/*
 * Turns a parsed request into one ordered JSON object. Headers and parameters both pass through
 * PairList, and the raw bytes of the body and of each part go through Base64.
 */
#include "RequestJson.h"

#include <QByteArray>

namespace StandIn {

namespace {

// The server files the connection's own addresses among the headers; they were not sent.
bool IsSentHeader(const std::string& name)
{
    return name != "LOCAL_ADDR" && name != "LOCAL_PORT" && name != "REMOTE_ADDR" && name != "REMOTE_PORT";
}

template <typename Pairs> nlohmann::ordered_json PairList(const Pairs& pairs)
{
    // Set up as an array so that a request without pairs gives [] and not null; pairs, unlike
    // object keys, also keep repeated names.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto& [name, value] : pairs)
        if (IsSentHeader(name))
            list.push_back({name, value});
    return list;
}

std::string Query(const std::string& target)
{
    // Cuts at the first mark only: "/a?b=1?c" gives "b=1?c".
    const std::size_t mark = target.find('?');
    return mark == std::string::npos ? std::string() : target.substr(mark + 1);
}

} // namespace

std::string Base64(const std::string& bytes)
{
    // fromRawData does not copy, which is fine because the encoding finishes while bytes is alive.
    return QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())).toBase64().toStdString();
}

nlohmann::ordered_json Describe(const httplib::Request& request)
{
    nlohmann::ordered_json parts = nlohmann::ordered_json::array();
    for (const auto& [name, part] : request.files)
        parts.push_back({{"name", part.name}, {"filename", part.filename},
            {"content_type", part.content_type}, {"content", Base64(part.content)}});
    return {{"method", request.method}, {"target", request.target}, {"path", request.path},
        {"query", Query(request.target)}, {"headers", PairList(request.headers)},
        {"params", PairList(request.params)}, {"body", Base64(request.body)}, {"parts", parts}};
}

} // namespace StandIn
