#pragma once

// The envelope of a lobby service reply: a refusal, the member key after "create" and "join", and
// the lobby state. A reply over 1 MiB, one that is not JSON (or nests too deep) and one that is not an
// object are "not an answer".

#include <nlohmann/json.hpp>

#include <QByteArray>
#include <QString>

struct LobbyReply {
    bool answer = false; // false: not an answer, nothing else is set
    bool refused = false; // has "error"
    QString error;
    bool tagTaken = false;
    bool gone = false;
    bool hasKey = false;
    QString key;
    QString member;
    bool hasId = false;
    QString id;
    bool hasState = false;
    nlohmann::ordered_json state;
};

namespace LobbyReplyRead {

inline constexpr qint64 kMaxReplyBytes = 1 << 20;

LobbyReply Read(const QByteArray& content);

// The start of a reply for a log line: at most 300 characters, each line end one blank.
QString LogExcerpt(const QByteArray& content);

} // namespace LobbyReplyRead
