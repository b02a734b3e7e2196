#pragma once

// The address of the maker's problem-report form: what the report is about travels in its packed
// query, and the browser opens it. Pure, so that the fields are tested without a window.

#include <QString>

namespace ReportQuery {

struct Fields {
    bool aboutGame = false;
    QString file; // about a game: its configuration folder followed by its file name
    QString name; // about a game: its display name
    QString who; // the signed-in Twitch login; empty: not sent
};

// "app=...&os=...&about=..." with the game's "file" and "name" and the optional "who".
QString Text(const Fields& fields);

// The form's address on the maker's service with the packed query.
QString Address(const Fields& fields);

} // namespace ReportQuery
