/*
 * Unpacks the service's reply into flags and cleaned texts. Read tests size and form first and
 * sets `answer` only when both hold; after that, missing members merely leave fields empty. The
 * state is handed on as raw JSON, unchecked. LogExcerpt works on the raw bytes, so it also serves
 * replies that Read turns down.
 */
#include "mainwindow/lobby/LobbyReply.h"

#include "core/JsonRead.h"
#include "mainwindow/lobby/LobbyText.h"

#include <QRegularExpression>

namespace LobbyReplyRead {

namespace {

using Json = nlohmann::ordered_json;

QString TextOf(const Json& reply, const char* key, int limit)
{
    const auto it = reply.find(key);
    if (it == reply.end())
        return {};
    if (it->is_string())
        return LobbyText::Clean(QString::fromStdString(it->get<std::string>()), limit);
    // A value of another type is kept as its JSON text: 42 becomes "42", null becomes "null".
    return LobbyText::Clean(QString::fromStdString(it->dump()), limit);
}

bool FlagOf(const Json& reply, const char* key)
{
    const auto it = reply.find(key);
    return it != reply.end() && it->is_number() && it->get<double>() == 1;
}

} // namespace

LobbyReply Read(const QByteArray& content)
{
    LobbyReply reply;
    if (content.size() > kMaxReplyBytes)
        return reply;
    Json json = JsonRead::Parse(content.toStdString());
    if (json.is_discarded() || !json.is_object())
        return reply;
    reply.answer = true;
    // The member's presence alone makes a refusal, even with null as its value. The members below
    // are still read.
    if (json.contains("error")) {
        reply.refused = true;
        reply.error = TextOf(json, "error", LobbyText::kMessageMax);
        reply.tagTaken = FlagOf(json, "tag_taken");
        reply.gone = FlagOf(json, "gone");
    }
    // TextOf gives an empty text for a missing and for an empty key; this flag tells them apart.
    reply.hasKey = json.contains("key");
    reply.key = TextOf(json, "key", LobbyText::kTitleMax);
    reply.member = TextOf(json, "member", LobbyText::kNameMax);
    reply.hasId = json.contains("id");
    reply.id = TextOf(json, "id", LobbyText::kNameMax);
    const auto state = json.find("state");
    if (state != json.end()) {
        reply.hasState = true;
        // The move empties the member inside `json`, so nothing may read the state from there
        // afterwards.
        reply.state = std::move(*state);
    }
    return reply;
}

QString LogExcerpt(const QByteArray& content)
{
    // The pair comes first in the pattern, so "\r\n" becomes one blank and not two.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    // A UTF-8 character has at most 4 bytes, so 1200 bytes are enough for 300 characters, and a
    // character split at the byte cut falls behind the second cut.
    QString text = QString::fromUtf8(content.left(4 * 300)).left(300);
    return text.replace(lineEnd, QStringLiteral(" "));
}

} // namespace LobbyReplyRead
