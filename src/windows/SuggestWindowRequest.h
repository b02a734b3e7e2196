#pragma once

// The suggestion of catalogue changes as it travels to the maker's service: a compact JSON object,
// packed into a form body, and the words for a refused or failed request.

#include <QByteArray>
#include <QList>
#include <QMap>
#include <QString>

#include <string>

namespace SuggestRequest {

struct Content {
    QString file; // the configuration's folder and file name, joined
    QString name; // the game's name as stored
    QString note;
    QMap<qint64, QList<qint64>> changes;
    QMap<qint64, QString> textChanges;
};

// The program's version as the suggestion names it.
QString AppText();

// The JSON text: "file", "name", "note", "app", "changes" (value changes, then text changes).
std::string Json(const Content& content);

// The form body: "p=" and the packed JSON text.
QByteArray Body(const Content& content);

// Why a request with this status and reply was not accepted: the reply's "error" text when it is a
// JSON object with one, else "<domain> could not be reached (<status>).".
QString Failure(int status, const QByteArray& reply, const QString& domain);

} // namespace SuggestRequest
