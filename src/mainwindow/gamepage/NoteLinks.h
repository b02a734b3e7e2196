#pragma once

// Web addresses in the game page's notes: where they lie (in characters of the text, as the text
// area counts them) and the address a click opens.

#include <QList>
#include <QString>

namespace NoteLinks {

struct Link {
    qsizetype start = 0;
    qsizetype length = 0;
    QString url; // as written, without trailing punctuation
};

// Every link of the text in text order; an address whose written host is not the host it reaches
// ("www.a.example@b.example/x") is no link.
QList<Link> Find(const QString& text);

// The address to open for a link: "https://" put in front unless it starts with "http".
QString Openable(const QString& link);

// The link that covers the character position, or empty.
QString At(const QList<Link>& links, qsizetype position);

} // namespace NoteLinks
