#include "mainwindow/gamepage/NoteLinks.h"

#include <QRegularExpression>

namespace NoteLinks {

namespace {

const QRegularExpression& Pattern()
{
    // Not inside a word, a path or an e-mail address; http(s), www. or a known game site; then up to
    // white space, "<", ">" or a double quote.
    static const QRegularExpression pattern(
        QStringLiteral(
            R"re((?<![\w./@-])(?:https?://|www\.|lemonamiga\.com|hol\.abime\.net|eab\.abime\.net)[^\s<>"]+)re"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString WithoutTrailing(QString link)
{
    static const QString trailing = QStringLiteral(".,;:!?)]}'");
    while (!link.isEmpty() && trailing.contains(link.back()))
        link.chop(1);
    return link;
}

} // namespace

QList<Link> Find(const QString& text)
{
    QList<Link> links;
    auto matches = Pattern().globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const QString link = WithoutTrailing(match.captured(0));
        if (link.size() < 5)
            continue;
        links.append({match.capturedStart(0), link.size(), link});
    }
    return links;
}

QString Openable(const QString& link)
{
    if (link.left(4).toLower() != QLatin1String("http"))
        return QStringLiteral("https://") + link;
    return link;
}

QString At(const QList<Link>& links, qsizetype position)
{
    for (const Link& link : links) {
        if (link.start <= position && position < link.start + link.length)
            return link.url;
    }
    return {};
}

} // namespace NoteLinks
